/*
 * Keeps two maps for the life of the program, one of images and one of parsed atlases, both
 * holding shared pointers. The reference counts of those pointers tell clearUnused what is still
 * in use elsewhere.
 */
#include "engine/graphics/GraphicCache.h"

#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/core/Trace.h"

namespace {

std::unordered_map<std::string, std::shared_ptr<FlxGraphic>>& entries() {
  static std::unordered_map<std::string, std::shared_ptr<FlxGraphic>> cache;
  return cache;
}

std::unordered_map<std::string, std::shared_ptr<FlxFramesCollection>>& atlases() {
  static std::unordered_map<std::string, std::shared_ptr<FlxFramesCollection>> cache;
  return cache;
}

}  // namespace

// The key is the text asked for, not the resolved path, so two spellings of one file load it
// twice. Failures are not stored, so the next request tries again.
std::shared_ptr<FlxGraphic> GraphicCache::get(const std::string& idOrPath) {
  auto found = entries().find(idOrPath);
  if (found != entries().end()) return found->second;
  const std::string path = Assets::fileFor(idOrPath);
  if (path.empty()) {
    ZV_TRACE("Could not load the image \"" + idOrPath + "\": not found");
    return nullptr;
  }
  std::shared_ptr<FlxGraphic> graphic = FlxGraphic::fromFile(path);
  if (!graphic) return nullptr;  // traced by the loader
  entries().emplace(idOrPath, graphic);
  return graphic;
}

void GraphicCache::add(const std::string& key, std::shared_ptr<FlxGraphic> graphic) {
  if (!graphic) return;
  entries()[key] = std::move(graphic);
}

// `make` runs only on a miss, and a null result is returned but not stored.
std::shared_ptr<FlxFramesCollection> GraphicCache::atlas(
    const std::string& key, const std::function<std::shared_ptr<FlxFramesCollection>()>& make) {
  auto found = atlases().find(key);
  if (found != atlases().end()) return found->second;
  auto frames = make();
  if (frames) atlases().emplace(key, frames);
  return frames;
}

void GraphicCache::clearUnused() {
  // Atlases first: each holds its image.
  for (auto it = atlases().begin(); it != atlases().end();) {
    if (it->second.use_count() == 1) it = atlases().erase(it);
    else ++it;
  }
  for (auto it = entries().begin(); it != entries().end();) {
    const auto& graphic = it->second;
    // A count of 1 is the map's own hold. `graphic` must stay a reference: a copy would raise the
    // count and nothing would be dropped.
    bool unused = graphic.use_count() == 1;
    if (unused && !graphic->persist && graphic->destroyOnNoUse) it = entries().erase(it);
    else ++it;
  }
}

void GraphicCache::forgetAtlases() { atlases().clear(); }

void GraphicCache::clear() {
  // Unlike clearUnused, this ignores `persist`; whoever still holds an image keeps it alive.
  atlases().clear();
  entries().clear();
}

bool GraphicCache::has(const std::string& key) { return entries().count(key) != 0; }
