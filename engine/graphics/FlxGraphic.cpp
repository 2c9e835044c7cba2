#include "engine/graphics/FlxGraphic.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <unordered_set>

#include "engine/core/Trace.h"
#include "engine/graphics/VisibleRegions.h"

namespace {

// Every live graphic, so that a renderer about to go away can take its textures back first.
// Never destroyed: graphics held by other statics are freed after it would be.
std::unordered_set<FlxGraphic*>& liveGraphics() {
  static auto* graphics = new std::unordered_set<FlxGraphic*>();
  return *graphics;
}

class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  }
  ~SurfaceLock() {
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

  uint32_t* row(int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
  }

 private:
  SDL_Surface* surface_;
};

}  // namespace

FlxGraphic::~FlxGraphic() {
  liveGraphics().erase(this);
  releaseTexture();
  if (surface_) SDL_FreeSurface(surface_);
}

// RGBA bytes, as PNG decodes with an alpha channel, become ARGB where they lie: a large
// image is then held once while it is converted, not twice. The new surface takes the
// pixels and frees them as the decoded one would have.
static SDL_Surface* reorderedInPlace(SDL_Surface* rgba) {
  if (rgba->format->format != SDL_PIXELFORMAT_RGBA32 || (rgba->flags & SDL_PREALLOC) || SDL_MUSTLOCK(rgba))
    return nullptr;
  SDL_Surface* argb =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba->pixels, rgba->w, rgba->h, 32, rgba->pitch, SDL_PIXELFORMAT_ARGB8888);
  if (!argb) return nullptr;
  for (int y = 0; y < rgba->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) {
      const uint32_t p = row[x];
      row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
  }
  argb->flags = (argb->flags & ~SDL_PREALLOC) | (rgba->flags & SDL_SIMD_ALIGNED);
  rgba->flags |= SDL_PREALLOC;
  SDL_FreeSurface(rgba);
  return argb;
}

// Decoded as ARGB8888 with blending on, as every surface of a graphic is.
static SDL_Surface* toGraphicSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* argb = surface;
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = reorderedInPlace(surface);
    if (!argb) {
      argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
    }
    if (!argb) return nullptr;
  }
  // Blits from this surface must carry its alpha, not overwrite with it.
  SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_BLEND);
  return argb;
}

namespace {

uint32_t bigEndian(const unsigned char* bytes) {
  return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// The PNG at `path` decoded, once its header has shown a size within bounds. Only PNG is
// read: every image of the game and of a song is one, and another format's header would
// go unchecked.
SDL_Surface* decodePng(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return nullptr;
  // Signature, then the header chunk's length and name, then its width and height.
  static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  unsigned char head[24];
  const bool whole = SDL_RWread(file, head, 1, sizeof head) == sizeof head;
  if (!whole || std::memcmp(head, kSignature, sizeof kSignature) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
    SDL_RWclose(file);
    SDL_SetError("not a PNG image");
    return nullptr;
  }
  const uint32_t width = bigEndian(head + 16), height = bigEndian(head + 20);
  if (width > uint32_t(FlxGraphic::kLargestSide) || height > uint32_t(FlxGraphic::kLargestSide) ||
      static_cast<long long>(width) * height > FlxGraphic::kMostPixels) {
    SDL_RWclose(file);
    SDL_SetError("the image claims %u x %u pixels, more than an image may have (%d on a side, %lld in all)", width,
                 height, FlxGraphic::kLargestSide, FlxGraphic::kMostPixels);
    return nullptr;
  }
  SDL_RWseek(file, 0, RW_SEEK_SET);
  SDL_Surface* decoded = IMG_LoadPNG_RW(file);
  SDL_RWclose(file);
  return decoded;
}

}  // namespace

std::shared_ptr<FlxGraphic> FlxGraphic::fromFile(const std::string& path) {
  SDL_Surface* loaded = decodePng(path);
  if (!loaded) {
    // Said here, whoever asked: the caller goes on without the image.
    ZV_TRACE("Could not load the image \"" + path + "\": " + SDL_GetError());
    return nullptr;
  }
  auto graphic = fromSurface(loaded, path);
  if (graphic) graphic->sourcePath_ = path;
  return graphic;
}

SDL_Surface* FlxGraphic::ensureSurface() const {
  if (!surface_ && !sourcePath_.empty()) surface_ = toGraphicSurface(decodePng(sourcePath_));
  return surface_;
}

const VisibleRegions* FlxGraphic::visibleRegions() {
  if (sourcePath_.empty()) return nullptr;
  if (!visible_) {
    SDL_Surface* pixels = ensureSurface();
    if (!pixels) return nullptr;
    SurfaceLock lock(pixels);
    visible_ = std::make_unique<VisibleRegions>(pixels);
  }
  return visible_.get();
}

std::shared_ptr<FlxGraphic> FlxGraphic::fromColor(int width, int height, FlxColor color) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, color);
  return fromSurface(surface);
}

std::shared_ptr<FlxGraphic> FlxGraphic::fromSurface(SDL_Surface* surface, const std::string& key) {
  SDL_Surface* argb = toGraphicSurface(surface);
  if (!argb) return nullptr;
  std::shared_ptr<FlxGraphic> graphic(new FlxGraphic());
  graphic->surface_ = argb;
  graphic->width_ = argb->w;
  graphic->height_ = argb->h;
  graphic->key_ = key;
  liveGraphics().insert(graphic.get());
  return graphic;
}

FlxColor FlxGraphic::getPixel(int x, int y) const {
  if (!ensureSurface() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  SurfaceLock lock(surface_);
  return lock.row(y)[x];
}

void FlxGraphic::setPixel(int x, int y, FlxColor color) {
  if (!ensureSurface() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // No longer the file's pixels: keep them, and drop what was learnt from the file.
  sourcePath_.clear();
  visible_.reset();
  {
    SurfaceLock lock(surface_);
    lock.row(y)[x] = color;
  }
  dirty_ = true;
}

SDL_Texture* FlxGraphic::texture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  if (texture_ && textureOwner_ == renderer && !dirty_) return texture_;
  if (!ensureSurface()) return nullptr;
  releaseTexture();
  texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
  if (!texture_) {
    // The image draws as nothing; said once rather than every frame.
    if (!textureFailed_)
      ZV_TRACE("Cannot make a texture of " + std::to_string(width_) + " x " + std::to_string(height_) +
               " pixels" + (key_.empty() ? "" : " for \"" + key_ + "\"") + ": " + SDL_GetError());
    textureFailed_ = true;
    return nullptr;
  }
  if (!sourcePath_.empty()) {
    // The file can give the pixels back; learn where they are visible first.
    visibleRegions();
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  textureOwner_ = renderer;
  dirty_ = false;
  scaleMode_ = -1;
  return texture_;
}

void FlxGraphic::useScaleMode(SDL_Renderer* renderer, bool smooth) {
  if (!texture_ || textureOwner_ != renderer) return;
  int wanted = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  if (wanted == scaleMode_) return;
  SDL_RenderFlush(renderer);
  SDL_SetTextureScaleMode(texture_, static_cast<SDL_ScaleMode>(wanted));
  scaleMode_ = wanted;
}

void FlxGraphic::forgetRenderer(SDL_Renderer* renderer) {
  for (FlxGraphic* graphic : liveGraphics()) {
    if (graphic->textureOwner_ != renderer) continue;
    graphic->releaseTexture();
  }
}

void FlxGraphic::releaseTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureOwner_ = nullptr;
  dirty_ = true;
}
