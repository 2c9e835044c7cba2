/*
 * Turns the toggle's new value into a keyboard scheme for the held controls.
 */
#include "options/DFJKOption.h"

#include "core/Controls.h"

void DFJKOption::applyEffect(bool on) {
  controls.setKeyboardScheme(on ? KeyboardScheme::Solo() : KeyboardScheme::Duo(true), true);
}
