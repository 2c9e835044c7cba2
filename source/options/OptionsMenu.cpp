#include "options/OptionsMenu.h"

void OptionsMenu::create() { MusicBeatState::create(); }
