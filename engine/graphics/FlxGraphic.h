#pragma once
// An image in memory. Pixels live in an SDL surface; the texture for the current
// renderer is made on first draw, so logic tests need no window. An image loaded from a
// file lets its pixels go once its texture exists and reads the file again if they are
// asked for, so a stage's images are not held twice.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/addons/FlxColor.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
class VisibleRegions;

class FlxGraphic {
 public:
  ~FlxGraphic();
  FlxGraphic(const FlxGraphic&) = delete;
  FlxGraphic& operator=(const FlxGraphic&) = delete;

  // Images are refused past these before they are decoded, their size read from the
  // header: a tiny file may claim any size. Both are far above the largest sheet the game
  // ships (3602 x 3004), and the side is one that renderers' textures commonly take.
  static constexpr int kLargestSide = 16384;
  static constexpr long long kMostPixels = 8192LL * 8192;

  // Loads a PNG from a file path (relative to the working directory); null when it fails,
  // which is traced with the reason (also left in SDL's error).
  static std::shared_ptr<FlxGraphic> fromFile(const std::string& path);
  // A solid-colour image.
  static std::shared_ptr<FlxGraphic> fromColor(int width, int height, FlxColor color);
  // Takes ownership of the surface (converted to ARGB8888).
  static std::shared_ptr<FlxGraphic> fromSurface(SDL_Surface* surface, const std::string& key = "");

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& key() const { return key_; }
  SDL_Surface* surface() const { return ensureSurface(); }
  FlxColor getPixel(int x, int y) const;
  void setPixel(int x, int y, FlxColor color);

  // Texture for the given renderer, made (or remade after a pixel change) on demand.
  SDL_Texture* texture(SDL_Renderer* renderer);
  void markDirty() { dirty_ = true; }
  // Where the image is not fully transparent, for images loaded from a file (their pixels
  // never change); null for the others. Made on first use.
  const VisibleRegions* visibleRegions();
  // Sets the texture's filtering; flushes the renderer's batch when it changes, because
  // queued copies of this texture would otherwise draw with the new mode.
  void useScaleMode(SDL_Renderer* renderer, bool smooth);
  // Destroys every texture made for the renderer; call it before destroying the renderer,
  // which would otherwise leave graphics holding textures it already freed.
  static void forgetRenderer(SDL_Renderer* renderer);

  bool persist = false;
  bool destroyOnNoUse = true;

 private:
  FlxGraphic() = default;
  void releaseTexture();
  SDL_Surface* ensureSurface() const;

  mutable SDL_Surface* surface_ = nullptr;
  std::string sourcePath_;  // set while the pixels are exactly the file's
  std::unique_ptr<VisibleRegions> visible_;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* textureOwner_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool dirty_ = true;
  bool textureFailed_ = false;
  int scaleMode_ = -1;
  std::string key_;
};
