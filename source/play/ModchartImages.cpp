#include "play/ModchartImages.h"

#include <algorithm>

#include <SDL.h>

#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/GraphicScale.h"
#include "engine/lua/LuaState.h"

namespace {
long pixelsOf(const FlxGraphic& image) { return static_cast<long>(image.width()) * image.height(); }
}  // namespace

ModchartImages::ModchartImages(int width, int height)
    : width_(width), height_(height), budget_(kScreensOfPixels * width * height) {}

std::shared_ptr<FlxGraphic> ModchartImages::fitted(const std::string& path) {
  auto found = images_.find(path);
  if (found == images_.end()) {
    Image image = load(path);
    if (image.graphic) {
      makeRoom(pixelsOf(*image.graphic));
      pixels_ += pixelsOf(*image.graphic);
    }
    found = images_.emplace(path, std::move(image)).first;
  }
  if (!found->second.graphic) throw LuaScriptError("makeSprite: cannot read " + path + found->second.error);
  return found->second.graphic;
}

// Through the engine's one image loader, so an image whose header claims too many pixels is
// refused before it is decoded; the decoded copy is dropped once it is fitted.
ModchartImages::Image ModchartImages::load(const std::string& path) const {
  auto source = FlxGraphic::fromFile(path);
  if (!source) {
    const std::string reason = SDL_GetError();
    return {nullptr, reason.empty() ? "" : ": " + reason};
  }
  // Shrunk to fit the screen, never enlarged.
  const double fit = std::min({static_cast<double>(width_) / source->width(),
                               static_cast<double>(height_) / source->height(), 1.0});
  const int width = static_cast<int>(source->width() * fit), height = static_cast<int>(source->height() * fit);
  if (width == source->width() && height == source->height()) return {source, ""};
  auto fitted = GraphicScale::smooth(*source, std::max(width, 1), std::max(height, 1));
  return {fitted, fitted ? "" : ": it cannot be fitted to the screen"};
}

void ModchartImages::makeRoom(long pixels) {
  for (auto it = images_.begin(); it != images_.end() && pixels_ + pixels > budget_;) {
    // Held here alone: no sprite shows it.
    if (it->second.graphic && it->second.graphic.use_count() == 1) {
      pixels_ -= pixelsOf(*it->second.graphic);
      it = images_.erase(it);
    } else {
      ++it;
    }
  }
  if (pixels_ + pixels > budget_)
    throw LuaScriptError("makeSprite: the script's images would pass " + std::to_string(budget_ / 1000000) +
                         " million pixels");
}
