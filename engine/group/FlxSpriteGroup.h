#pragma once
// A sprite made of member sprites. Members are placed relative to the group when
// added; moving the group (or changing its alpha, scroll factor, cameras or
// antialiasing) reaches them before they update and before they draw. Members keep
// their own antialiasing until the group's first changes; from then on the group's
// holds for every member, also for those added later. The group's width and height are
// its members' bounding box, kept as members come, go, update and draw.
#include <algorithm>
#include <memory>

#include "engine/display/FlxSprite.h"
#include "engine/group/FlxGroup.h"

template <typename T = FlxSprite>
class FlxTypedSpriteGroup : public FlxSprite {
 public:
  FlxTypedSpriteGroup(double x = 0, double y = 0) : FlxSprite(x, y), lastX_(x), lastY_(y) {}

  FlxTypedGroup<T> group;
  std::vector<std::shared_ptr<T>>& members() {
    sync();
    return group.members;
  }

  std::shared_ptr<T> add(std::shared_ptr<T> sprite) {
    if (!sprite) return sprite;
    sync();
    sprite->x += x;
    sprite->y += y;
    sprite->setAlpha(sprite->alpha() * alpha());
    sprite->scrollFactor = scrollFactor;
    if (!cameras.empty()) sprite->cameras = cameras;
    if (antialiasingShared_) sprite->antialiasing = antialiasing;
    group.add(sprite);
    refreshBounds();
    return sprite;
  }
  std::shared_ptr<T> remove(const std::shared_ptr<T>& sprite, bool splice = false) {
    auto removed = group.remove(sprite, splice);
    refreshBounds();
    return removed;
  }
  int length() const { return group.length(); }
  void clear() {
    group.clear();
    refreshBounds();
  }
  void forEach(const std::function<void(const std::shared_ptr<T>&)>& fn) {
    sync();
    group.forEach(fn);
  }
  void forEachAlive(const std::function<void(const std::shared_ptr<T>&)>& fn) {
    sync();
    group.forEachAlive(fn);
  }

  // The members' bounding width and height.
  double groupWidth() {
    sync();
    return extent([](const T& s) { return s.x; }, [](const T& s) { return s.x + s.width; });
  }
  double groupHeight() {
    sync();
    return extent([](const T& s) { return s.y; }, [](const T& s) { return s.y + s.height; });
  }

  void setAlpha(double value) {
    FlxSprite::setAlpha(value);
    for (auto& m : group.members)
      if (m) m->setAlpha(alpha());
  }
  void setScrollFactor(double sx, double sy) {
    scrollFactor.set(sx, sy);
    for (auto& m : group.members)
      if (m) m->scrollFactor.set(sx, sy);
  }
  void setCameras(const std::vector<std::shared_ptr<FlxCamera>>& list) {
    cameras = list;
    for (auto& m : group.members)
      if (m) m->cameras = list;
  }

  // Brings members up to the group: moves them by the change of the group's position since
  // the last sync and hands them a changed antialiasing.
  void sync() {
    syncAntialiasing();
    syncPosition();
  }

  void update(double elapsed) override {
    sync();
    double beforeX = x, beforeY = y;
    FlxObject::update(elapsed);  // the group's own motion, no sheet of its own
    if (x != beforeX || y != beforeY) sync();
    group.update(elapsed);
    refreshBounds();
  }
  void draw() override {
    sync();
    refreshBounds();
    DefaultCameraScope scope(cameras);
    group.draw();
  }
  void kill() override {
    group.kill();
    FlxSprite::kill();
  }
  bool setProperty(const std::string& name, double value) override {
    if (name == "alpha") {
      setAlpha(value);
      return true;
    }
    return FlxSprite::setProperty(name, value);
  }

 protected:
  void onDestroy() override {
    group.destroy();
    FlxSprite::onDestroy();
  }

 private:
  void syncPosition() {
    const double dx = x - lastX_, dy = y - lastY_;
    if (dx == 0 && dy == 0) return;
    for (auto& m : group.members)
      if (m) {
        m->x += dx;
        m->y += dy;
      }
    lastX_ = x;
    lastY_ = y;
  }
  void syncAntialiasing() {
    if (antialiasing == lastAntialiasing_) return;
    for (auto& m : group.members)
      if (m) m->antialiasing = antialiasing;
    lastAntialiasing_ = antialiasing;
    antialiasingShared_ = true;
  }
  void refreshBounds() {
    width = extent([](const T& s) { return s.x; }, [](const T& s) { return s.x + s.width; });
    height = extent([](const T& s) { return s.y; }, [](const T& s) { return s.y + s.height; });
  }
  template <typename Lo, typename Hi>
  double extent(Lo lo, Hi hi) const {
    bool any = false;
    double minV = 0, maxV = 0;
    for (auto& m : group.members) {
      if (!m) continue;
      minV = any ? std::min(minV, lo(*m)) : lo(*m);
      maxV = any ? std::max(maxV, hi(*m)) : hi(*m);
      any = true;
    }
    return any ? maxV - minV : 0;
  }
  double lastX_, lastY_;
  bool lastAntialiasing_ = false;
  bool antialiasingShared_ = false;
};

using FlxSpriteGroup = FlxTypedSpriteGroup<FlxSprite>;
