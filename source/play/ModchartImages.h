#pragma once
// The images a song's script shows, each decoded once and fitted to the screen, kept for as
// long as the script lives: every sprite made from a file shares that one copy. All of them
// together stay within a pixel budget; an image no sprite uses any more makes room first.
#include <map>
#include <memory>
#include <string>

class FlxGraphic;

class ModchartImages {
 public:
  // Eight screenfuls: far more than a chart shows at once.
  static constexpr long kScreensOfPixels = 8;

  // Images are fitted within width by height, and the budget is kScreensOfPixels of them.
  ModchartImages(int width, int height);

  // The fitted image of the file. Throws LuaScriptError when the file cannot be read as an
  // image (asked again, it is not read again) or when the budget has no room for it.
  std::shared_ptr<FlxGraphic> fitted(const std::string& path);

  long pixelsKept() const { return pixels_; }

 private:
  struct Image {
    std::shared_ptr<FlxGraphic> graphic;  // null: the file could not be read, for `error`
    std::string error;
  };
  Image load(const std::string& path) const;
  void makeRoom(long pixels);

  int width_, height_;
  long budget_;
  long pixels_ = 0;
  std::map<std::string, Image> images_;
};
