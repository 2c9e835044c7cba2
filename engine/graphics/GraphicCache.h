#pragma once
// Images by asset id or file path, loaded once. Persistent entries survive clearUnused().
#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/FlxFrame.h"
#include "engine/graphics/FlxGraphic.h"

class GraphicCache {
 public:
  // Resolves the id through the asset libraries (falling back to a plain path); null and a
  // trace line when the image cannot be loaded.
  static std::shared_ptr<FlxGraphic> get(const std::string& idOrPath);
  static bool has(const std::string& key);
  static void add(const std::string& key, std::shared_ptr<FlxGraphic> graphic);
  // Atlas frames under a key (the image and atlas ids), parsed once and shared: every note
  // of a song uses the same sheet. Dropped at the screen switch once nobody holds them.
  static std::shared_ptr<FlxFramesCollection> atlas(
      const std::string& key, const std::function<std::shared_ptr<FlxFramesCollection>()>& make);
  // Forgets every parsed atlas, for sheets that were written again.
  static void forgetAtlases();
  // Drops entries nobody else holds unless they persist (screen switch).
  static void clearUnused();
  static void clear();
};
