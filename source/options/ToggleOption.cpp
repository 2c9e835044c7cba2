/*
 * Stores the flipped flag before the effect and the relabelling, so both see the new value.
 */
#include "options/ToggleOption.h"

#include "engine/core/Dynamic.h"
#include "engine/game/FlxG.h"

bool ToggleOption::isOn() const { return dyn::toBool(FlxG::save.get(key_)); }

bool ToggleOption::press() {
  const bool now = !isOn();
  FlxG::save.set(key_, now);
  applyEffect(now);
  relabel();
  return true;
}
