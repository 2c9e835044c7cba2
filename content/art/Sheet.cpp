/*
 * Turns drawn frames into one packed image plus a text atlas that says where each name lies.
 * Frames enter through addImage, which stores distinct pictures and hands back an index, and
 * addFrame ties names to those indexes. At write time pack lays out the stored pictures and fills
 * a table in naming order, and atlasText turns that table into text. Indexes stay valid because
 * pictures are only ever appended.
 */
#include "art/Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "ContentTree.h"

// Sizes are compared first so both buffers have the same extent. The flushes finish pending cairo
// drawing before the raw bytes are read.
static bool samePixels(const Canvas& a, const Canvas& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  cairo_surface_flush(a.surface());
  cairo_surface_flush(b.surface());
  const int stride = cairo_image_surface_get_stride(a.surface());
  return std::memcmp(cairo_image_surface_get_data(a.surface()), cairo_image_surface_get_data(b.surface()),
                     static_cast<size_t>(stride) * a.height()) == 0;
}

int Sheet::addImage(const Canvas& frame, bool trim) {
  PixelRect r{0, 0, frame.width(), frame.height()};
  // Packer lines have no fields for a trim offset, so only Sparrow frames may be cut down.
  if (trim && format_ == Format::Sparrow) r = frame.opaqueBounds();
  Image img{frame.crop(r), r.x, r.y, frame.width(), frame.height()};
  // Offsets and full size are mixed into the hash because they belong to a picture's identity:
  // equal pixels trimmed from different positions need separate entries.
  const uint64_t h = img.pixels.pixelHash() ^ (static_cast<uint64_t>(r.x) << 40) ^ (static_cast<uint64_t>(r.y) << 20) ^
                     (static_cast<uint64_t>(img.fullW) << 8) ^ static_cast<uint64_t>(img.fullH);
  auto [lo, hi] = byHash_.equal_range(h);
  // A matching hash only nominates candidates; the field and pixel comparison decides, so a
  // collision cannot merge two different frames.
  for (auto it = lo; it != hi; ++it) {
    const Image& other = images_[it->second];
    if (other.trimX == img.trimX && other.trimY == img.trimY && other.fullW == img.fullW &&
        other.fullH == img.fullH && samePixels(other.pixels, img.pixels))
      return it->second;
  }
  images_.push_back(std::move(img));
  const int id = static_cast<int>(images_.size()) - 1;
  byHash_.emplace(h, id);
  return id;
}

// imageId must come from addImage on this same sheet, since pack uses it directly as an index.
// Several names may share one id.
void Sheet::addFrame(const std::string& name, int imageId) { frames_.emplace_back(name, imageId); }

void Sheet::addAnimation(const std::string& prefix, int count, const std::function<Canvas(int)>& draw) {
  for (int i = 0; i < count; ++i) {
    char num[16];
    std::snprintf(num, sizeof num, "%04d", i);
    addFrame(prefix + num, addImage(draw(i)));
  }
}

Canvas Sheet::pack(std::vector<Placed>& placed) const {
  if (images_.empty()) throw std::runtime_error("sheet without frames");
  constexpr int kPad = 2, kMaxSide = 4096;
  long area = 0;
  int widest = 0;
  for (const Image& img : images_) {
    area += static_cast<long>(img.pixels.width() + kPad) * (img.pixels.height() + kPad);
    widest = std::max(widest, img.pixels.width() + kPad);
  }
  // Aims for a roughly square sheet with some slack. Four 100 by 100 images give an area of 4 *
  // 102 * 102, root 204, so width 235 and two images per shelf.
  const int preferred =
      std::min(kMaxSide, std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)) * 1.15))));

  // Tallest first keeps shelves tight; positions are looked up per image id.
  std::vector<int> order(images_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // The stable sort keeps equal heights in id order, so the layout repeats from run to run.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return images_[a].pixels.height() > images_[b].pixels.height(); });
  std::vector<PixelRect> at(images_.size());
  int usedW = 0, sheetH = 0;
  // The full width is tried only if the preferred one makes the sheet too tall.
  for (int shelfWidth : {preferred, kMaxSide}) {
    int x = 0, y = 0, shelfH = 0;
    usedW = 0;
    for (int id : order) {
      const Canvas& p = images_[id].pixels;
      if (x + p.width() > shelfWidth) {
        x = 0;
        y += shelfH + kPad;
        shelfH = 0;
      }
      at[id] = {x, y, p.width(), p.height()};
      x += p.width() + kPad;
      usedW = std::max(usedW, x - kPad);
      shelfH = std::max(shelfH, p.height());
    }
    sheetH = y + shelfH;
    if (sheetH <= kMaxSide) break;
  }
  if (sheetH > kMaxSide) throw std::runtime_error("frames do not fit a " + std::to_string(kMaxSide) + " px sheet");

  Canvas sheet(std::max(1, usedW), std::max(1, sheetH));
  // SOURCE copies pixels with their alpha instead of blending; the rectangle confines each copy to
  // its own region.
  cairo_set_operator(sheet.cr(), CAIRO_OPERATOR_SOURCE);
  for (size_t i = 0; i < images_.size(); ++i) {
    cairo_set_source_surface(sheet.cr(), images_[i].pixels.surface(), at[i].x, at[i].y);
    cairo_rectangle(sheet.cr(), at[i].x, at[i].y, at[i].w, at[i].h);
    cairo_fill(sheet.cr());
  }
  cairo_set_operator(sheet.cr(), CAIRO_OPERATOR_OVER);

  placed.clear();
  for (const auto& [name, id] : frames_) {
    const Image& img = images_[id];
    // Offsets are negated for Sparrow: a frame trimmed 12 px from the left gets frameX -12 and
    // keeps its full width in frameWidth.
    placed.push_back({name, at[id], -img.trimX, -img.trimY, img.fullW, img.fullH});
  }
  return sheet;
}

std::string xmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\'': out += "&apos;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Sheet::atlasText(const std::string& key, const std::vector<Placed>& placed) const {
  std::string out;
  if (format_ == Format::Packer) {
    for (const Placed& p : placed)
      out += p.name + " = " + std::to_string(p.rect.x) + " " + std::to_string(p.rect.y) + " " +
             std::to_string(p.rect.w) + " " + std::to_string(p.rect.h) + "\n";
    return out;
  }
  // "limo/bgLimo" becomes "bgLimo.png". Without a slash, npos + 1 wraps to 0 and the whole key is
  // kept.
  const std::string file = key.substr(key.find_last_of('/') + 1) + ".png";
  out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" + xmlEscape(file) + "\">\n";
  for (const Placed& p : placed) {
    out += "  <SubTexture name=\"" + xmlEscape(p.name) + "\" x=\"" + std::to_string(p.rect.x) + "\" y=\"" +
           std::to_string(p.rect.y) + "\" width=\"" + std::to_string(p.rect.w) + "\" height=\"" +
           std::to_string(p.rect.h) + "\"";
    const bool trimmed = p.frameX != 0 || p.frameY != 0 || p.frameWidth != p.rect.w || p.frameHeight != p.rect.h;
    if (trimmed)
      out += " frameX=\"" + std::to_string(p.frameX) + "\" frameY=\"" + std::to_string(p.frameY) +
             "\" frameWidth=\"" + std::to_string(p.frameWidth) + "\" frameHeight=\"" +
             std::to_string(p.frameHeight) + "\"";
    out += "/>\n";
  }
  out += "</TextureAtlas>\n";
  return out;
}

void Sheet::write(ContentTree& tree, const std::string& library, const std::string& key) {
  std::vector<Placed> placed;
  // Must run before atlasText, which reads the table filled here.
  Canvas image = pack(placed);
  tree.write(library, "images/" + key + ".png", "IMAGE", image.png());
  tree.writeText(library, "images/" + key + (format_ == Format::Packer ? ".txt" : ".xml"), atlasText(key, placed));
}

void writeImage(ContentTree& tree, const std::string& library, const std::string& key, const Canvas& c) {
  tree.write(library, "images/" + key + ".png", "IMAGE", c.png());
}
