#pragma once
// Collects named frames and packs them into one image with a Sparrow XML or packer text atlas.
// Identical frames share one region of the image.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "art/Canvas.h"

class ContentTree;

class Sheet {
 public:
  enum class Format { Sparrow, Packer };
  explicit Sheet(Format format = Format::Sparrow) : format_(format) {}

  // Stores a drawn frame (trimmed for Sparrow) and returns its id; identical pixels reuse one id.
  int addImage(const Canvas& frame, bool trim = true);
  void addFrame(const std::string& name, int imageId);
  // Frames prefix0000 .. prefix(count-1), each drawn by draw(index).
  void addAnimation(const std::string& prefix, int count, const std::function<Canvas(int)>& draw);

  // Packs (shelf layout) and writes images/<key>.png with its atlas.
  void write(ContentTree& tree, const std::string& library, const std::string& key);

  struct Placed {
    std::string name;
    PixelRect rect;           // on the sheet
    int frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
  };
  // Packs and returns the sheet image and frame table (exposed for the contact sheet and tests).
  Canvas pack(std::vector<Placed>& placed) const;
  std::string atlasText(const std::string& key, const std::vector<Placed>& placed) const;

 private:
  struct Image {
    Canvas pixels;
    int trimX, trimY, fullW, fullH;
  };
  Format format_;
  std::vector<Image> images_;
  std::multimap<uint64_t, int> byHash_;
  std::vector<std::pair<std::string, int>> frames_;
};

std::string xmlEscape(const std::string& s);
// Writes a single image images/<key>.png.
void writeImage(ContentTree& tree, const std::string& library, const std::string& key, const Canvas& c);
