/*
 * Paints the counter opaque white whichever way the flag flips.
 */
#include "options/RainbowFPSOption.h"

#include "core/Main.h"

void RainbowFPSOption::applyEffect(bool) { Main::changeFPSColor(0xFFFFFFFF); }
