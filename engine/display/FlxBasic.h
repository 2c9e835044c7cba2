#pragma once
// The root of everything the engine updates and draws.
//
// Objects are shared: a screen, a group and a script may all hold one. destroy()
// releases resources and clears `exists`, but the object stays safe to read until
// its last owner lets go; calling it twice does nothing the second time.
#include <memory>
#include <string>
#include <vector>

class FlxCamera;

class FlxBasic : public std::enable_shared_from_this<FlxBasic> {
 public:
  FlxBasic() = default;
  virtual ~FlxBasic() = default;
  FlxBasic(const FlxBasic&) = delete;
  FlxBasic& operator=(const FlxBasic&) = delete;

  int ID = -1;
  bool exists = true;
  bool alive = true;
  bool active = true;   // false: drawn but not updated
  bool visible = true;

  // Cameras this object draws on; empty means the default cameras.
  std::vector<std::shared_ptr<FlxCamera>> cameras;

  virtual void update(double elapsed) {}
  virtual void draw() {}
  virtual void kill() { alive = false; exists = false; }
  virtual void revive() { alive = true; exists = true; }
  void destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    exists = false;
    onDestroy();
  }
  bool isDestroyed() const { return destroyed_; }

  // Named numeric properties, for tweens and scripts ("x", "alpha", "zoom", ...).
  virtual bool getProperty(const std::string& name, double& out) const { return false; }
  virtual bool setProperty(const std::string& name, double value) { return false; }

  // The cameras actually drawn on: own list, else the default cameras.
  const std::vector<std::shared_ptr<FlxCamera>>& drawCameras() const;

 protected:
  // Subclasses free what they own here; runs once.
  virtual void onDestroy() {}

 private:
  bool destroyed_ = false;
};
