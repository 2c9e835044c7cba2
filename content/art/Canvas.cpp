/*
 * Owns a cairo image surface with its drawing context, and encodes, measures, copies and hashes
 * its pixels. Methods that read pixel memory flush the surface first, so that pending drawing has
 * reached it. Cropping and loading both paint into a fresh canvas, which leaves the source
 * unchanged.
 */
#include "art/Canvas.h"

#include <cstring>
#include <stdexcept>
#include <utility>

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
    throw std::runtime_error("canvas size out of range: " + std::to_string(width) + "x" + std::to_string(height));
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

// The source gives up its handles, so its destructor releases nothing.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
  other.surface_ = nullptr;
  other.cr_ = nullptr;
}

// After the swap the other canvas holds the old handles and frees them when it is destroyed.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
  std::swap(width_, other.width_);
  std::swap(height_, other.height_);
  std::swap(surface_, other.surface_);
  std::swap(cr_, other.cr_);
  return *this;
}

// Cairo delivers the PNG in pieces, so each call appends to the vector passed as the closure.
static cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> Canvas::png() const {
  cairo_surface_flush(surface_);
  std::vector<uint8_t> bytes;
  if (cairo_surface_write_to_png_stream(surface_, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("PNG encoding failed");
  return bytes;
}

PixelRect Canvas::opaqueBounds() const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  // The bounds start inside out, so the first visible pixel sets them all, and maxX still at -1
  // means none was found.
  int minX = width_, minY = height_, maxX = -1, maxY = -1;
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width_; ++x) {
      // ARGB32 pixels are native-endian 32-bit words with alpha in the top byte.
      if ((row[x] >> 24) == 0) continue;
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      maxY = y;
    }
  }
  if (maxX < 0) return {0, 0, 1, 1};
  // Both ends are inclusive: columns 3 to 7 give a width of 5.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Canvas Canvas::crop(const PixelRect& r) const {
  Canvas out(r.w, r.h);
  // The negative offset moves the rectangle's corner to the origin: with r.x at 10, source column
  // 10 lands in column 0.
  cairo_set_source_surface(out.cr(), surface_, -r.x, -r.y);
  // SOURCE copies colour and alpha as they are; OVER is put back for later drawing on the result.
  cairo_set_operator(out.cr(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(out.cr());
  cairo_set_operator(out.cr(), CAIRO_OPERATOR_OVER);
  return out;
}

void Canvas::drawOnto(cairo_t* target, double x, double y) const {
  cairo_save(target);
  cairo_set_source_surface(target, surface_, x, y);
  // Nearest filtering keeps pixels hard-edged when the target is scaled, and the save and restore
  // keep the source setting from leaking to the caller.
  cairo_pattern_set_filter(cairo_get_source(target), CAIRO_FILTER_NEAREST);
  cairo_paint(target);
  cairo_restore(target);
}

// FNV-1a over the visible bytes of each row, without stride padding. The size is mixed into the
// seed, so blank canvases of 2x8 and 4x4 start from different values.
uint64_t Canvas::pixelHash() const {
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  uint64_t h = 1469598103934665603ull ^ (static_cast<uint64_t>(width_) << 32 | static_cast<uint32_t>(height_));
  for (int y = 0; y < height_; ++y) {
    const unsigned char* row = data + static_cast<size_t>(y) * stride;
    for (int i = 0; i < width_ * 4; ++i) h = (h ^ row[i]) * 1099511628211ull;
  }
  return h;
}

Canvas loadPng(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // Cairo reports failure through an error surface rather than null, and that surface is destroyed
  // here too.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    throw std::runtime_error("cannot read PNG " + path);
  }
  Canvas out(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
  cairo_set_source_surface(out.cr(), s, 0, 0);
  cairo_paint(out.cr());
  cairo_surface_destroy(s);
  return out;
}
