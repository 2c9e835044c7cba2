#pragma once
// The school crowd swaying left and right on each beat; can turn frightened.
#include "engine/display/FlxSprite.h"

class BackgroundGirls : public FlxSprite {
 public:
  BackgroundGirls(double x, double y);

  bool danceDir = false;

  void getScared();
  void dance();

 private:
  void addDances(const std::string& prefix);
};
