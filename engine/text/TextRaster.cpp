/*
 * Renders text in one pass: open the font, lay out the lines, size a transparent canvas, then
 * composite each line onto it. The padding chosen for the border decides the canvas size, the text
 * offset and which kind of border is drawn. Line surfaces are temporary and freed once placed; the
 * canvas goes to the caller, who owns it.
 */
#include "engine/text/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/text/FontRegistry.h"
#include "engine/text/TextLayout.h"

namespace {

struct Padding {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// A shadow needs room only to the right and below, both outline styles on every side. render()
// reads the kind of border back from this: left padding means outline, right padding alone means
// shadow.
Padding paddingFor(const TextStyle& style) {
  if (style.border == FlxTextBorderStyle::NONE || FlxColors::alpha(style.borderColor) == 0 || style.borderSize <= 0)
    return {};
  int b = style.borderSize;
  if (style.border == FlxTextBorderStyle::SHADOW) return {0, 0, b, b};
  return {b, b, b, b};
}

SDL_Surface* renderLine(TTF_Font* font, const std::string& text, FlxColor color) {
  if (text.empty() || !font) return nullptr;
  // Drawn fully opaque, so the alpha of the result is glyph coverage alone; the border's own alpha
  // is applied later as opacity.
  SDL_Color c{FlxColors::red(color), FlxColors::green(color), FlxColors::blue(color), 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), c);
  // composite() reads pixels as 32-bit ARGB, so other formats are converted. If that fails the
  // result is null, which place() ignores.
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return argb;
}

// Draws one rendered line and frees it.
void place(SDL_Surface* canvas, SDL_Surface* line, int x, int y, int opacity) {
  if (!line) return;
  TextRaster::composite(canvas, line, x, y, opacity);
  SDL_FreeSurface(line);
}

// JUSTIFY is placed like LEFT. With left 2, inner 100 and a line of 60, RIGHT gives 42 and CENTER
// gives 22.
int lineX(FlxTextAlign align, int left, int inner, int lineWidth) {
  switch (align) {
    case FlxTextAlign::RIGHT: return left + inner - lineWidth;
    case FlxTextAlign::CENTER: return left + (inner - lineWidth) / 2;
    default: return left;
  }
}

uint32_t blend(uint32_t d, uint32_t s, uint32_t sa) {
  uint32_t da = d >> 24;
  if (da == 0 || sa == 255) return (sa << 24) | (s & 0xFFFFFF);
  // The destination counts only as far as the source lets it through. With both alphas at 128,
  // dWeight is 63 and outA is 191, so white over black gives 170 per channel. A source alpha of
  // zero is filtered out by composite(), so outA cannot be zero here.
  uint32_t dWeight = da * (255 - sa) / 255;
  uint32_t outA = sa + dWeight;
  auto channel = [&](int shift) {
    uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    return ((sc * sa + dc * dWeight) / outA) << shift;
  };
  return (outA << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

void TextRaster::composite(SDL_Surface* dst, SDL_Surface* src, int x, int y, int opacity) {
  if (!dst || !src || opacity <= 0) return;
  // Clips to the canvas: with x at -3, drawing starts in column 0 and reads the source from column
  // 3.
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
  if (x0 >= x1 || y0 >= y1) return;
  SDL_LockSurface(dst);
  SDL_LockSurface(src);
  for (int py = y0; py < y1; ++py) {
    auto* drow = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + py * dst->pitch);
    auto* srow = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + (py - y) * src->pitch);
    for (int px = x0; px < x1; ++px) {
      uint32_t s = srow[px - x];
      uint32_t sa = (s >> 24) * static_cast<uint32_t>(std::min(opacity, 255)) / 255;
      if (sa != 0) drow[px] = blend(drow[px], s, sa);
    }
  }
  SDL_UnlockSurface(src);
  SDL_UnlockSurface(dst);
}

SDL_Surface* TextRaster::render(const std::string& text, const TextStyle& style) {
  TTF_Font* font = FontRegistry::open(style.font, style.size);
  if (!font) return nullptr;
  auto measure = [font](const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
  };
  std::vector<TextLine> lines = TextLayout::lines(text, style.fieldWidth, measure);
  int inner = style.fieldWidth;
  // Without a field width the widest line sets the width, and alignment then works within that.
  if (inner <= 0)
    for (const TextLine& line : lines) inner = std::max(inner, line.width);

  Padding pad = paddingFor(style);
  int skip = TTF_FontLineSkip(font);
  int width = std::max(1, inner + pad.left + pad.right);
  // Every line but the last takes a full line skip: three lines with skip 20, font height 18 and a
  // shadow of 2 need 60 pixels.
  int height = std::max(1, (static_cast<int>(lines.size()) - 1) * skip + TTF_FontHeight(font) + pad.top + pad.bottom);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return nullptr;
  SDL_FillRect(canvas, nullptr, 0);

  bool outline = pad.left > 0;
  // If this handle cannot be opened, the text is drawn without its outline but keeps the padding.
  TTF_Font* outlined = outline ? FontRegistry::open(style.font, style.size, style.borderSize) : nullptr;
  int b = style.borderSize, borderAlpha = FlxColors::alpha(style.borderColor);
  for (size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    int x = lineX(style.align, pad.left, inner, line.width);
    int y = pad.top + static_cast<int>(i) * skip;
    if (pad.right > 0 && !outline) place(canvas, renderLine(font, line.text, style.borderColor), x + b, y + b, borderAlpha);
    // An outlined glyph surface is larger by b on each side, so it starts b further up and left to
    // line up with the text.
    if (outlined) place(canvas, renderLine(outlined, line.text, style.borderColor), x - b, y - b, borderAlpha);
    // Drawn last so that the text covers its own border.
    place(canvas, renderLine(font, line.text, style.color), x, y, 255);
  }
  return canvas;
}
