/*
 * Builds the logo and the dancer from their sprite sheets and moves both on each beat. The caller
 * keeps the dance side and passes it back in.
 */
#include "menus/TitleSprites.h"

#include <vector>

#include "core/Paths.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"

std::shared_ptr<FlxSprite> TitleSprites::makeLogo() {
  auto logo = std::make_shared<FlxSprite>(-150, -100);
  logo->setFrames(Paths::getSparrowAtlas("logoBumpin"));
  logo->antialiasing = true;
  logo->animation.addByPrefix("bump", "logo bumpin", 24);
  logo->animation.play("bump");
  logo->updateHitbox();
  return logo;
}

std::shared_ptr<FlxSprite> TitleSprites::makeDancer() {
  auto dancer = std::make_shared<FlxSprite>(FlxG::width * 0.4, FlxG::height * 0.07);
  dancer->setFrames(Paths::getSparrowAtlas("gfDanceTitle"));
  // The left half starts on frame 30 and goes on with 0 to 14; the right half takes 15 to 29.
  std::vector<int> left = {30}, right;
  for (int i = 0; i <= 14; ++i) left.push_back(i);
  for (int i = 15; i <= 29; ++i) right.push_back(i);
  // Neither half loops, so the dancer holds the last frame until the next beat.
  dancer->animation.addByIndices("danceLeft", "gfDance", left, "", 24, false);
  dancer->animation.addByIndices("danceRight", "gfDance", right, "", 24, false);
  dancer->antialiasing = true;
  return dancer;
}

bool TitleSprites::onBeat(FlxSprite& logo, FlxSprite& dancer, bool danceLeft) {
  logo.animation.play("bump");
  // Flipped first: false becomes true and plays "danceRight".
  danceLeft = !danceLeft;
  dancer.animation.play(danceLeft ? "danceRight" : "danceLeft");
  return danceLeft;
}
