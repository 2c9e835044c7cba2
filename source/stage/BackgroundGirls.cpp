/*
 * Shows a crowd with a left and a right clip, which dance() alternates. getScared() swaps the
 * pictures behind those two names.
 */
#include "stage/BackgroundGirls.h"

#include "core/Paths.h"
#include "stage/DanceIndices.h"

BackgroundGirls::BackgroundGirls(double x, double y) : FlxSprite(x, y) {
  setFrames(Paths::getSparrowAtlas("retro/bgFreaks"));
  addDances("BG girls group");
  animation.play("danceLeft");
}

void BackgroundGirls::addDances(const std::string& prefix) {
  animation.addByIndices("danceLeft", prefix, danceIndices(0, 13), "", 24, false);
  animation.addByIndices("danceRight", prefix, danceIndices(15, 29), "", 24, false);
}

void BackgroundGirls::getScared() {
  // Reuses the names "danceLeft" and "danceRight", so dance() works unchanged; calling it here
  // shows the new pictures at once.
  addDances("BG fangirls dissuaded");
  dance();
}

void BackgroundGirls::dance() {
  danceDir = !danceDir;
  animation.play(danceDir ? "danceRight" : "danceLeft", true);
}
