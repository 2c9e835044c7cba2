#pragma once
// Sheet animation: named lists of frame indices played at a frame rate.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FlxSprite;

struct FlxAnimation {
  std::string name;
  std::vector<int> frames;  // indices into the sprite's frame collection
  double frameRate = 30;    // 0: never advances by itself
  bool looped = true;
  bool flipX = false;
  bool flipY = false;

  int curFrame = 0;         // position within `frames`
  bool finished = false;
  bool paused = false;
  bool reversed = false;
  double frameTimer = 0;

  int numFrames() const { return static_cast<int>(frames.size()); }
};

class FlxAnimationController {
 public:
  explicit FlxAnimationController(FlxSprite& sprite) : sprite_(sprite) {}

  void add(const std::string& name, const std::vector<int>& frames, double frameRate = 30, bool looped = true,
           bool flipX = false, bool flipY = false);
  // Every frame whose name begins with the prefix, in ascending trailing number (equal
  // numbers in sheet order). Nothing is added when no frame matches.
  void addByPrefix(const std::string& name, const std::string& prefix, double frameRate = 30, bool looped = true,
                   bool flipX = false, bool flipY = false);
  // For each index in order, the frame named prefix + index (four digits) + postfix.
  void addByIndices(const std::string& name, const std::string& prefix, const std::vector<int>& indices,
                    const std::string& postfix, double frameRate = 30, bool looped = true, bool flipX = false,
                    bool flipY = false);
  void remove(const std::string& name);

  // force: restart from `frame` (clamped to the last) even when already playing. Unforced, the
  // current animation goes on unless it has finished, which restarts it. Unknown names keep
  // the current animation. A non-looped animation finishes once its last frame has shown for
  // one frame duration; frame rate 0 never advances.
  void play(const std::string& name, bool force = false, bool reversed = false, int frame = 0);
  void stop();
  void pause();
  void resume();
  void finish();
  void update(double elapsed);

  FlxAnimation* curAnim() { return cur_; }
  const FlxAnimation* curAnim() const { return cur_; }
  FlxAnimation* getByName(const std::string& name);
  bool exists(const std::string& name) const { return anims_.count(name) != 0; }
  std::vector<std::string> getNameList() const;
  std::string name() const { return cur_ ? cur_->name : std::string(); }
  bool finished() const { return cur_ ? cur_->finished : true; }

  // The sheet frame shown; setting it stops at that frame of the sheet.
  int frameIndex() const { return frameIndex_; }
  void setFrameIndex(int index);
  // Position within the current animation.
  int curFrame() const { return cur_ ? cur_->curFrame : 0; }
  void setCurFrame(int frame);

  // Called after a new frame collection replaces the sprite's sheet.
  void destroyAnimations();

 private:
  void showCurrent();
  void store(std::unique_ptr<FlxAnimation> anim);
  void advance(FlxAnimation& anim);

  FlxSprite& sprite_;
  std::map<std::string, std::unique_ptr<FlxAnimation>> anims_;
  FlxAnimation* cur_ = nullptr;
  int frameIndex_ = 0;
  int shownCurFrame_ = -1;  // the curFrame last pushed to the sprite
};
