#pragma once
// The bumping logo and the dancing character that the title and the loading screen share.
#include <memory>

class FlxSprite;

class TitleSprites {
 public:
  static std::shared_ptr<FlxSprite> makeLogo();
  static std::shared_ptr<FlxSprite> makeDancer();
  // One beat: the logo bumps, the dancer turns the other way. Returns the new danceLeft.
  static bool onBeat(FlxSprite& logo, FlxSprite& dancer, bool danceLeft);
};
