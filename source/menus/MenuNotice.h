#pragma once
// The line at the bottom of a menu that says why a choice could not be carried out.
#include <memory>

class FlxText;

class MenuNotice {
 public:
  static std::shared_ptr<FlxText> make();
};
