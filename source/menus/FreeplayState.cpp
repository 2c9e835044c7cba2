#include "menus/FreeplayState.h"

void FreeplayState::create() { MusicBeatState::create(); }
