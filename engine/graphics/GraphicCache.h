#pragma once
// Images by asset id or file path, loaded once. Persistent entries survive clearUnused().
#include <memory>
#include <string>

#include "engine/graphics/FlxGraphic.h"

class GraphicCache {
 public:
  // Resolves the id through the asset libraries (falling back to a plain path); null and a
  // trace line when the image cannot be loaded.
  static std::shared_ptr<FlxGraphic> get(const std::string& idOrPath);
  static bool has(const std::string& key);
  static void add(const std::string& key, std::shared_ptr<FlxGraphic> graphic);
  // Drops entries nobody else holds unless they persist (screen switch).
  static void clearUnused();
  static void clear();
};
