/*
 * Plays named lists of frame indices on a sprite. The map owns the animations, and cur_ points
 * into it without owning, so whatever replaces or erases an entry must also correct cur_. Time
 * flows from update through advance, which moves only the position within the list; showCurrent
 * then turns that position into a sheet frame and hands it to the sprite. shownCurFrame_ remembers
 * the last position shown, so update touches the sprite only on a change.
 */
#include "engine/anim/FlxAnimation.h"

#include <algorithm>
#include <cstdio>

#include "engine/display/FlxSprite.h"

namespace {

// Accumulated steps of 1/120 s fall a hair short of a frame's duration; count them as reaching it.
constexpr double kTimeEpsilon = 1e-9;

// The number the name ends with; -1 when it ends with no digit.
long long trailingNumber(const std::string& name) {
  // Reads at most 18 digits from the end, which fits a long long, so stoll cannot overflow.
  // "walk0012" gives 12.
  size_t end = name.size();
  size_t start = end;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9' && end - start < 18) --start;
  if (start == end) return -1;
  return std::stoll(name.substr(start));
}

std::unique_ptr<FlxAnimation> makeAnimation(const std::string& name, std::vector<int> frames, double frameRate,
                                            bool looped, bool flipX, bool flipY) {
  auto anim = std::make_unique<FlxAnimation>();
  anim->name = name;
  anim->frames = std::move(frames);
  // A negative rate becomes 0, which update treats as standing still.
  anim->frameRate = std::max(0.0, frameRate);
  anim->looped = looped;
  anim->flipX = flipX;
  anim->flipY = flipY;
  return anim;
}

}  // namespace

void FlxAnimationController::store(std::unique_ptr<FlxAnimation> anim) {
  auto& slot = anims_[anim->name];
  // Done before the move below destroys the old animation, or cur_ would dangle. The replacement
  // starts with its own fresh position and flags.
  if (slot && cur_ == slot.get()) cur_ = anim.get();
  slot = std::move(anim);
}

void FlxAnimationController::add(const std::string& name, const std::vector<int>& frames, double frameRate,
                                 bool looped, bool flipX, bool flipY) {
  // Indices are checked against the frames the sprite has now, so the sheet must be loaded first.
  // Invalid ones are dropped, which shortens the list.
  int count = sprite_.numFrames();
  std::vector<int> valid;
  for (int index : frames)
    if (index >= 0 && index < count) valid.push_back(index);
  store(makeAnimation(name, std::move(valid), frameRate, looped, flipX, flipY));
}

void FlxAnimationController::addByPrefix(const std::string& name, const std::string& prefix, double frameRate,
                                         bool looped, bool flipX, bool flipY) {
  auto collection = sprite_.frames();
  if (!collection) return;
  struct Match {
    long long number;
    int index;
  };
  std::vector<Match> matches;
  for (int i = 0; i < static_cast<int>(collection->frames.size()); ++i) {
    const std::string& frameName = collection->frames[i].name;
    if (frameName.compare(0, prefix.size(), prefix) == 0) matches.push_back({trailingNumber(frameName), i});
  }
  // Leaves an existing animation of this name in place.
  if (matches.empty()) return;
  // Sorted by number and not by text, so run2 comes before run10. Names without a trailing number
  // count as -1 and come first.
  std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.number < b.number; });
  std::vector<int> frames;
  frames.reserve(matches.size());
  for (const Match& m : matches) frames.push_back(m.index);
  store(makeAnimation(name, std::move(frames), frameRate, looped, flipX, flipY));
}

void FlxAnimationController::addByIndices(const std::string& name, const std::string& prefix,
                                          const std::vector<int>& indices, const std::string& postfix,
                                          double frameRate, bool looped, bool flipX, bool flipY) {
  auto collection = sprite_.frames();
  if (!collection) return;
  std::vector<int> frames;
  char digits[16];
  for (int index : indices) {
    // Pads to at least four digits: prefix "run" and index 7 look up "run0007" plus the postfix.
    std::snprintf(digits, sizeof digits, "%04d", index);
    int found = collection->indexOf(prefix + digits + postfix);
    if (found >= 0) frames.push_back(found);
  }
  // Stored even when no name was found; the animation then has no frames, and play marks it
  // finished at once.
  store(makeAnimation(name, std::move(frames), frameRate, looped, flipX, flipY));
}

void FlxAnimationController::remove(const std::string& name) {
  auto found = anims_.find(name);
  if (found == anims_.end()) return;
  // The sprite keeps the frame it shows, but nothing is current any more.
  if (cur_ == found->second.get()) cur_ = nullptr;
  anims_.erase(found);
}

void FlxAnimationController::play(const std::string& name, bool force, bool reversed, int frame) {
  auto found = anims_.find(name);
  if (found == anims_.end()) return;
  FlxAnimation* anim = found->second.get();
  // For the animation already running, an unforced call only lifts a pause; reversed and frame are
  // ignored.
  if (anim == cur_ && !force && !anim->finished) {
    anim->paused = false;
    return;
  }
  cur_ = anim;
  anim->paused = false;
  anim->reversed = reversed;
  anim->frameTimer = 0;
  int last = anim->numFrames() - 1;
  anim->finished = last < 0;
  int start = std::clamp(frame, 0, std::max(0, last));
  // The start frame counts from the end when reversed: with 5 frames, frame 1 starts at position
  // 3.
  anim->curFrame = reversed ? last - start : start;
  showCurrent();
}

void FlxAnimationController::stop() {
  if (!cur_) return;
  // Marked finished as well as paused, so a later unforced play restarts it, whereas resume alone
  // does not set it going.
  cur_->finished = true;
  cur_->paused = true;
}

void FlxAnimationController::pause() {
  if (cur_) cur_->paused = true;
}

void FlxAnimationController::resume() {
  if (cur_) cur_->paused = false;
}

void FlxAnimationController::finish() {
  if (!cur_) return;
  // The end of a reversed run is position 0.
  cur_->curFrame = cur_->reversed ? 0 : std::max(0, cur_->numFrames() - 1);
  cur_->finished = true;
  showCurrent();
}

void FlxAnimationController::update(double elapsed) {
  FlxAnimation* anim = cur_;
  if (!anim || anim->frames.empty()) return;
  if (!anim->paused && !anim->finished && anim->frameRate > 0) {
    double duration = 1.0 / anim->frameRate;
    anim->frameTimer += elapsed;
    // One long update can pass several frames. At 10 fps, 0.25 s advances twice and leaves 0.05 s
    // for the next call.
    while (anim->frameTimer + kTimeEpsilon >= duration && !anim->finished) {
      anim->frameTimer -= duration;
      advance(*anim);
    }
  }
  // Also shows a curFrame that code wrote into the animation directly.
  if (anim->curFrame != shownCurFrame_) showCurrent();
}

// One frame duration has passed on the frame shown.
void FlxAnimationController::advance(FlxAnimation& anim) {
  int last = anim.numFrames() - 1;
  int end = anim.reversed ? 0 : last;
  // The second test catches a position beyond a list that has become shorter.
  if (anim.curFrame == end || anim.curFrame > last) {
    if (!anim.looped) {
      anim.finished = true;
      // Drops the time left over, which also ends the loop in update together with the finished
      // flag.
      anim.frameTimer = 0;
      return;
    }
    anim.curFrame = anim.reversed ? last : 0;
    return;
  }
  anim.curFrame += anim.reversed ? -1 : 1;
}

FlxAnimation* FlxAnimationController::getByName(const std::string& name) {
  auto found = anims_.find(name);
  return found == anims_.end() ? nullptr : found->second.get();
}

std::vector<std::string> FlxAnimationController::getNameList() const {
  std::vector<std::string> names;
  for (const auto& [name, anim] : anims_) names.push_back(name);
  return names;
}

void FlxAnimationController::setFrameIndex(int index) {
  int count = sprite_.numFrames();
  if (count <= 0) return;
  // Stops the current animation first, so that the next update does not advance it over the chosen
  // frame.
  stop();
  frameIndex_ = std::clamp(index, 0, count - 1);
  sprite_.setFrameIndex(frameIndex_);
}

void FlxAnimationController::setCurFrame(int frame) {
  if (!cur_ || cur_->frames.empty()) return;
  // Moves the position only; the timer and the finished and paused flags stay as they are.
  cur_->curFrame = std::clamp(frame, 0, cur_->numFrames() - 1);
  showCurrent();
}

void FlxAnimationController::destroyAnimations() {
  anims_.clear();
  cur_ = nullptr;
  frameIndex_ = 0;
  // No valid position equals -1, so the next animation's position counts as not yet shown.
  shownCurFrame_ = -1;
}

void FlxAnimationController::showCurrent() {
  if (!cur_ || cur_->frames.empty()) return;
  // Frame lists may have been swapped under a running animation.
  cur_->curFrame = std::clamp(cur_->curFrame, 0, cur_->numFrames() - 1);
  shownCurFrame_ = cur_->curFrame;
  frameIndex_ = cur_->frames[cur_->curFrame];
  sprite_.setFrameIndex(frameIndex_);
}
