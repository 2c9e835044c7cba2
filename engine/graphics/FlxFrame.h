#pragma once
// Frames cut from an image: atlas sub-textures (possibly trimmed or rotated) or grid cells.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/addons/FlxPoint.h"
#include "engine/graphics/FlxGraphic.h"

struct FlxFrame {
  std::string name;
  FlxRect frame;          // the rectangle on the sheet (as stored; rotated frames are stored turned)
  bool rotated = false;   // stored turned 90 degrees clockwise... drawn back upright
  FlxPoint offset;        // where the trimmed rectangle sits inside sourceSize
  FlxPoint sourceSize;    // the untrimmed size (frameWidth/frameHeight)
  // Drawing cache: the parts of `frame` with visible pixels, relative to its corner.
  mutable std::shared_ptr<const std::vector<FlxRect>> visiblePieces;
  // Drawing cache: the largest fully opaque rectangle of `frame`, relative to its corner.
  mutable std::optional<FlxRect> opaqueCore;
};

class FlxFramesCollection {
 public:
  std::shared_ptr<FlxGraphic> parent;
  std::vector<FlxFrame> frames;

  const FlxFrame* getByName(const std::string& name) const;
  int indexOf(const std::string& name) const;
  void addFrame(FlxFrame frame);
  size_t size() const { return frames.size(); }

 private:
  std::unordered_map<std::string, int> byName_;
};

namespace FlxAtlasFrames {
// Sparrow XML: <TextureAtlas><SubTexture name x y width height [frameX frameY frameWidth frameHeight] [rotated]/>
std::shared_ptr<FlxFramesCollection> fromSparrow(std::shared_ptr<FlxGraphic> graphic, const std::string& xmlText);
// Packer text: one line per frame, "name = x y w h".
std::shared_ptr<FlxFramesCollection> fromSpriteSheetPacker(std::shared_ptr<FlxGraphic> graphic,
                                                            const std::string& text);
}  // namespace FlxAtlasFrames

namespace FlxTileFrames {
// Cells of frameWidth by frameHeight numbered from 0 in reading order.
std::shared_ptr<FlxFramesCollection> fromGraphic(std::shared_ptr<FlxGraphic> graphic, int frameWidth,
                                                 int frameHeight);
}  // namespace FlxTileFrames
