#include "menus/MainMenuState.h"

void MainMenuState::create() { MusicBeatState::create(); }
