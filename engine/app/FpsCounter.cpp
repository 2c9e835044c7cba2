/*
 * Measures the drawn-frame rate over windows of at least one second and draws it as text. Each
 * tick adds a frame, and the tick that closes a window publishes the rate that text() formats.
 * Drawing reuses a cached texture until the wording or colour changes.
 */
#include "engine/app/FpsCounter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/text/FontRegistry.h"
#include "engine/graphics/RenderStats.h"

FpsCounter::~FpsCounter() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void FpsCounter::setColor(uint32_t argb) { color_ = argb; }

void FpsCounter::tick(double now) {
  if (windowStart_ < 0) windowStart_ = now;
  ++framesInWindow_;
  double span = now - windowStart_;
  if (span >= 1.0) {
    // Dividing by the real span corrects for a window that ran long: 90 frames over 1.5 s give 60.
    currentFPS_ = std::round(framesInWindow_ / span);
    framesInWindow_ = 0;
    windowStart_ = now;
  }
}

std::string FpsCounter::text() const { return "FPS: " + std::to_string(static_cast<int>(currentFPS_)); }

void FpsCounter::draw(SDL_Renderer* renderer) {
  if (!visible || !renderer) return;
  std::string wanted = text();
  if (!texture_ || wanted != renderedText_ || renderedColor_ != color_) {
    if (!font_) font_ = FontRegistry::open("", 12);
    if (!font_) return;
    // The top byte of the ARGB colour is ignored; alpha is fixed at 255.
    SDL_Color c{Uint8(color_ >> 16), Uint8(color_ >> 8), Uint8(color_), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, wanted.c_str(), c);
    if (!surface) return;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    renderedText_ = wanted;
    renderedColor_ = color_;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h);
  SDL_FRect dst{std::floor(static_cast<float>(x)), std::floor(static_cast<float>(y)), float(w), float(h)};
  RenderStats::copy(renderer, texture_, nullptr, &dst);
}
