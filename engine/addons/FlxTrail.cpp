/*
 * Makes a trail from a fixed set of sprite copies, created in the constructor, and a list of
 * recorded target states. Every delay updates a new record goes to the front and each copy shows
 * the record at its own index, so states move down the trail while the copies stay in place.
 */
#include "engine/addons/FlxTrail.h"

#include "engine/graphics/FlxGraphic.h"

FlxTrail::FlxTrail(std::shared_ptr<FlxSprite> target, std::shared_ptr<FlxGraphic> graphic, int length, int delay,
                   double alpha, double diff)
    : delay(delay), target_(std::move(target)), graphic_(std::move(graphic)), nextAlpha_(alpha), diff_(diff) {
  increaseLength(length);
}

void FlxTrail::increaseLength(int amount) {
  for (int i = 0; i < amount; ++i) {
    auto copy = std::make_shared<FlxSprite>();
    if (graphic_)
      copy->loadGraphic(graphic_);
    else if (target_)
      copy->setFrames(target_->frames());
    add(copy);
    if (target_) {  // after add, which hands the group's own scroll factor down
      copy->scrollFactor = target_->scrollFactor;
      copy->antialiasing = target_->antialiasing;
      copy->origin = target_->origin;
      if (!target_->cameras.empty()) copy->cameras = target_->cameras;
    }
    copy->exists = false;  // until it has a recorded place to show
    copy->active = false;
    copy->setAlpha(nextAlpha_);
    // With alpha 0.4 and diff 0.25 the copies get 0.4, 0.15 and -0.1, and the third is killed.
    nextAlpha_ -= diff_;
    if (copy->alpha() <= 0) copy->kill();
  }
}

FlxTrail::Record FlxTrail::recordTarget() const {
  Record r;
  // The offset is taken off here because the copies do not take it over from the target.
  r.x = target_->x - target_->offset.x;
  r.y = target_->y - target_->offset.y;
  r.angle = target_->angle;
  r.scaleX = target_->scale.x;
  r.scaleY = target_->scale.y;
  r.frame = target_->animation.frameIndex();
  r.flipX = target_->flipX;
  r.flipY = target_->flipY;
  return r;
}

void FlxTrail::show(FlxSprite& copy, const Record& r) const {
  if (xEnabled) copy.x = r.x;
  if (yEnabled) copy.y = r.y;
  if (rotationsEnabled) copy.angle = r.angle;
  if (scalesEnabled) copy.scale.set(r.scaleX, r.scaleY);
  // With an own graphic, the target's frame numbers would not refer to the copies' image.
  if (framesEnabled && !graphic_) copy.animation.setFrameIndex(r.frame);
  copy.flipX = r.flipX;
  copy.flipY = r.flipY;
  // Keeps fully faded copies hidden even when a record reaches them.
  copy.exists = copy.alpha() > 0;
}

void FlxTrail::update(double elapsed) {
  ++counter_;
  auto& copies = group.members;
  if (target_ && counter_ >= delay && !copies.empty()) {
    counter_ = 0;
    records_.insert(records_.begin(), recordTarget());
    // One record is added at a time, so dropping one is enough to keep at most one per copy.
    if (records_.size() > copies.size()) records_.pop_back();
    for (size_t i = 0; i < records_.size(); ++i)
      if (copies[i]) show(*copies[i], records_[i]);
  }
  FlxSpriteGroup::update(elapsed);
}

void FlxTrail::resetTrail() {
  // Without the old records, copies reappear one by one as new states are recorded.
  records_.clear();
  counter_ = 0;
  for (auto& copy : group.members)
    if (copy) copy->exists = false;
}
