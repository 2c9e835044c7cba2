#pragma once
// Ordered members that update and draw in slot order.
//
// add() takes the first empty slot, else appends. remove(obj) empties the slot;
// remove(obj, true) closes the gap. forEachAlive walks by index, re-reading the count
// after each call and never stepping back, so a member that moves into a removed one's
// slot is visited on the next walk, not this one.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/camera/DefaultCameraScope.h"
#include "engine/display/FlxBasic.h"

template <typename T>
class FlxTypedGroup : public FlxBasic {
 public:
  explicit FlxTypedGroup(int maxSize = 0) : maxSize_(maxSize) {}

  std::vector<std::shared_ptr<T>> members;

  int length() const {
    return static_cast<int>(std::count_if(members.begin(), members.end(), [](auto& m) { return m != nullptr; }));
  }

  std::shared_ptr<T> add(std::shared_ptr<T> object) {
    if (!object) return object;
    if (std::find(members.begin(), members.end(), object) != members.end()) return object;
    auto empty = std::find(members.begin(), members.end(), nullptr);
    if (empty != members.end()) {
      *empty = object;
    } else {
      if (maxSize_ > 0 && static_cast<int>(members.size()) >= maxSize_) return object;
      members.push_back(object);
    }
    onMemberAdded(*object);
    return object;
  }

  // Removing something that is not a member does nothing.
  std::shared_ptr<T> remove(const std::shared_ptr<T>& object, bool splice = false) {
    auto it = std::find(members.begin(), members.end(), object);
    if (!object || it == members.end()) return object;
    auto held = object;
    if (splice) members.erase(it);
    else *it = nullptr;
    return held;
  }

  bool contains(const std::shared_ptr<T>& object) const {
    return object && std::find(members.begin(), members.end(), object) != members.end();
  }

  int indexOf(const std::shared_ptr<T>& object) const {
    auto it = std::find(members.begin(), members.end(), object);
    return it == members.end() ? -1 : static_cast<int>(it - members.begin());
  }

  void clear() { members.clear(); }

  void forEach(const std::function<void(const std::shared_ptr<T>&)>& fn) {
    for (size_t i = 0; i < members.size(); ++i) {
      auto member = members[i];
      if (member) fn(member);
    }
  }

  void forEachAlive(const std::function<void(const std::shared_ptr<T>&)>& fn) {
    for (size_t i = 0; i < members.size(); ++i) {
      auto member = members[i];
      if (member && member->exists && member->alive) fn(member);
    }
  }

  // Stable, so equal keys keep their slot order.
  void sort(const std::function<bool(const std::shared_ptr<T>&, const std::shared_ptr<T>&)>& less) {
    std::stable_sort(members.begin(), members.end(), [&](const auto& a, const auto& b) {
      if (!a || !b) return a != nullptr && b == nullptr;
      return less(a, b);
    });
  }

  void update(double elapsed) override {
    for (size_t i = 0; i < members.size(); ++i) {
      auto member = members[i];
      if (member && member->exists && member->active) member->update(elapsed);
    }
  }

  void draw() override {
    DefaultCameraScope scope(cameras);
    for (size_t i = 0; i < members.size(); ++i) {
      auto member = members[i];
      if (member && member->exists && member->visible) member->draw();
    }
  }

  void kill() override {
    for (auto& m : members)
      if (m && m->exists) m->kill();
    FlxBasic::kill();
  }

  void revive() override { FlxBasic::revive(); }

 protected:
  virtual void onMemberAdded(T& member) {}

  void onDestroy() override {
    auto old = std::move(members);
    members.clear();
    for (auto& m : old)
      if (m) m->destroy();
  }

 private:
  int maxSize_;
};

using FlxGroup = FlxTypedGroup<FlxBasic>;

namespace FlxSort {
constexpr int ASCENDING = -1;
constexpr int DESCENDING = 1;
// Compares by y the way sort callbacks expect: order < 0 keeps a before b.
template <typename A, typename B>
int byY(int order, const A& a, const B& b) {
  return a->y < b->y ? order : (a->y > b->y ? -order : 0);
}
}  // namespace FlxSort
