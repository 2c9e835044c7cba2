#include "engine/graphics/GraphicCache.h"

#include <SDL_image.h>

#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/core/Trace.h"

namespace {

std::unordered_map<std::string, std::shared_ptr<FlxGraphic>>& entries() {
  static std::unordered_map<std::string, std::shared_ptr<FlxGraphic>> cache;
  return cache;
}

std::string diskPath(const std::string& idOrPath) {
  std::string resolved = Assets::resolve(idOrPath).string();
  return resolved.empty() ? idOrPath : resolved;
}

}  // namespace

std::shared_ptr<FlxGraphic> GraphicCache::get(const std::string& idOrPath) {
  auto found = entries().find(idOrPath);
  if (found != entries().end()) return found->second;
  std::string path = diskPath(idOrPath);
  std::shared_ptr<FlxGraphic> graphic = FlxGraphic::fromFile(path);
  if (!graphic) {
    ZV_TRACE("Could not load the image \"" + idOrPath + "\" (" + path + "): " + IMG_GetError());
    return nullptr;
  }
  entries().emplace(idOrPath, graphic);
  return graphic;
}

void GraphicCache::add(const std::string& key, std::shared_ptr<FlxGraphic> graphic) {
  if (!graphic) return;
  entries()[key] = std::move(graphic);
}

void GraphicCache::clearUnused() {
  for (auto it = entries().begin(); it != entries().end();) {
    const auto& graphic = it->second;
    bool unused = graphic.use_count() == 1;
    if (unused && !graphic->persist && graphic->destroyOnNoUse) it = entries().erase(it);
    else ++it;
  }
}

void GraphicCache::clear() { entries().clear(); }

bool GraphicCache::has(const std::string& key) { return entries().count(key) != 0; }
