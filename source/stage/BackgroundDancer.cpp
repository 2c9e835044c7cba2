/*
 * Splits one sheet animation into two clips and switches between them on each dance() call.
 */
#include "stage/BackgroundDancer.h"

#include "core/Paths.h"
#include "stage/DanceIndices.h"

BackgroundDancer::BackgroundDancer(double x, double y) : FlxSprite(x, y) {
  setFrames(Paths::getSparrowAtlas("limo/limoDancer"));
  animation.addByIndices("danceLeft", "bg dancer sketch PINK", danceIndices(0, 14), "", 24, false);
  animation.addByIndices("danceRight", "bg dancer sketch PINK", danceIndices(15, 29), "", 24, false);
  animation.play("danceLeft");
  antialiasing = true;
}

void BackgroundDancer::dance() {
  // Flipped before playing: danceDir starts false with danceLeft showing, so the first call plays
  // danceRight.
  danceDir = !danceDir;
  animation.play(danceDir ? "danceRight" : "danceLeft", true);
}
