/*
 * Hands the toggle's new value straight to the counter in Main.
 */
#include "options/FPSOption.h"

#include "core/Main.h"

void FPSOption::applyEffect(bool on) { Main::toggleFPS(on); }
