/*
 * Flips the live flag and copies it to the save before relabelling, because the label is read from
 * the live flag.
 */
#include "options/WatermarkOption.h"

#include "core/Main.h"
#include "core/SaveData.h"
#include "engine/game/FlxG.h"

bool WatermarkOption::press() {
  Main::watermarks = !Main::watermarks;
  FlxG::save.set(SaveData::watermark, Main::watermarks);
  relabel();
  return true;
}

std::string WatermarkOption::updateDisplay() const { return std::string("Watermarks ") + (Main::watermarks ? "on" : "off"); }
