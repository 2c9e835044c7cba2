#pragma once
// Fading copies of a sprite that lag behind it: every `delay` updates the target's
// place, frame, angle, scale and flip are recorded, newest first, and shown by the
// copies; copy i starts at alpha - i * diff.
#include <memory>
#include <vector>

#include "engine/group/FlxSpriteGroup.h"

class FlxGraphic;

class FlxTrail : public FlxSpriteGroup {
 public:
  // graphic: the copies show this image instead of the target's frames.
  FlxTrail(std::shared_ptr<FlxSprite> target, std::shared_ptr<FlxGraphic> graphic = nullptr, int length = 10,
           int delay = 3, double alpha = 0.4, double diff = 0.05);

  std::shared_ptr<FlxSprite> target() const { return target_; }
  int delay;
  bool xEnabled = true, yEnabled = true, rotationsEnabled = true, scalesEnabled = true, framesEnabled = true;

  int trailLength() const { return static_cast<int>(group.members.size()); }
  // The copies showing a recorded place, newest first.
  int shownCopies() const { return static_cast<int>(records_.size()); }
  void resetTrail();

  void update(double elapsed) override;

 private:
  struct Record {
    double x = 0, y = 0, angle = 0, scaleX = 1, scaleY = 1;
    int frame = 0;
    bool flipX = false, flipY = false;
  };
  void increaseLength(int amount);
  Record recordTarget() const;
  void show(FlxSprite& copy, const Record& record) const;

  std::shared_ptr<FlxSprite> target_;
  std::shared_ptr<FlxGraphic> graphic_;
  std::vector<Record> records_;  // newest first, at most one per copy
  int counter_ = 0;
  double nextAlpha_;
  double diff_;
};
