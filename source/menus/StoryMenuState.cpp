#include "menus/StoryMenuState.h"

void StoryMenuState::create() { MusicBeatState::create(); }
