#pragma once
// A transparent ARGB drawing surface with PNG encoding and trimming, owned by value.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  std::vector<uint8_t> png() const;
  // Smallest rectangle holding every pixel with any alpha; a 1x1 rectangle when empty.
  PixelRect opaqueBounds() const;
  Canvas crop(const PixelRect& r) const;
  void drawOnto(cairo_t* target, double x, double y) const;
  // A hash of the pixels, for spotting identical frames.
  uint64_t pixelHash() const;

 private:
  int width_ = 0, height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

// Loads a PNG file into a canvas; throws on failure.
Canvas loadPng(const std::string& path);
