#pragma once
// The frames-per-second counter drawn in window pixels above everything else.
#include <cstdint>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

class FpsCounter {
 public:
  FpsCounter(double x, double y, uint32_t color) : x(x), y(y), color_(color) {}
  ~FpsCounter();

  double x, y;
  bool visible = true;
  uint32_t color() const { return color_; }
  void setColor(uint32_t argb);
  // Frames counted over the last second.
  double currentFPS() const { return currentFPS_; }

  void tick(double nowSeconds);   // once per drawn frame
  void draw(SDL_Renderer* renderer);
  std::string text() const;

 private:
  uint32_t color_;
  double currentFPS_ = 0;
  double windowStart_ = -1;
  int framesInWindow_ = 0;
  SDL_Texture* texture_ = nullptr;
  std::string renderedText_;
  uint32_t renderedColor_ = 0;
  TTF_Font* font_ = nullptr;
};
