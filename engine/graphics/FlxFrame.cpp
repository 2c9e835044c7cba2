/*
 * Turns atlas descriptions and plain grids into collections of frames that can be found by name or
 * by index. The two text readers build each frame from untrusted numbers, pass it through
 * fitToSheet and then hand it to addFrame; grid cells are computed from the image size and skip
 * the fitting. addFrame is what keeps the name index in step with the vector, so a frame pushed
 * straight into the vector is not found by name.
 */
#include "engine/graphics/FlxFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Trace.h"
#include "engine/graphics/XmlTags.h"

// The pointer leads into the vector, so a later addFrame may leave it dangling; an index from
// indexOf stays good.
const FlxFrame* FlxFramesCollection::getByName(const std::string& name) const {
  int index = indexOf(name);
  return index < 0 ? nullptr : &frames[index];
}

int FlxFramesCollection::indexOf(const std::string& name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? -1 : found->second;
}

void FlxFramesCollection::addFrame(FlxFrame frame) {
  // A repeated name keeps pointing at its first frame.
  byName_.emplace(frame.name, static_cast<int>(frames.size()));
  // Pushed last: the index stored above is the size before the push, and the name has to be read
  // before the frame is moved away.
  frames.push_back(std::move(frame));
}

namespace {

// A leading number is enough, so "12px" reads as 12. Missing, empty or non-numeric text gives the
// fallback and leaves `present` false. strtod also takes "nan" and "inf", which fitToSheet later
// turns to 0.
double number(const XmlAttributes& attributes, std::string_view name, double fallback, bool* present = nullptr) {
  const std::string* text = attributes.find(name);
  if (present) *present = false;
  if (!text || text->empty()) return fallback;
  char* end = nullptr;
  double value = std::strtod(text->c_str(), &end);
  if (end == text->c_str()) return fallback;
  if (present) *present = true;
  return value;
}

FlxFrame sparrowFrame(const XmlAttributes& a) {
  FlxFrame frame;
  if (const std::string* name = a.find("name")) frame.name = *name;
  frame.frame = FlxRect(number(a, "x", 0), number(a, "y", 0), number(a, "width", 0), number(a, "height", 0));
  const std::string* rotated = a.find("rotated");
  frame.rotated = rotated && *rotated == "true";
  // Upright size of the stored rectangle.
  double uprightW = frame.rotated ? frame.frame.height : frame.frame.width;
  // A rotated frame stored as 30 x 50 is 50 x 30 upright.
  double uprightH = frame.rotated ? frame.frame.width : frame.frame.height;
  bool hasW = false, hasH = false;
  double sourceW = number(a, "frameWidth", 0, &hasW);
  double sourceH = number(a, "frameHeight", 0, &hasH);
  // Both untrimmed sizes must be there and positive; otherwise the frame counts as untrimmed and
  // frameX and frameY are ignored.
  bool trimmed = hasW && hasH && sourceW > 0 && sourceH > 0;
  frame.sourceSize = trimmed ? FlxPoint(sourceW, sourceH) : FlxPoint(uprightW, uprightH);
  // The sign flips: frameX="-5" puts the rectangle 5 pixels into the untrimmed size.
  frame.offset = trimmed ? FlxPoint(-number(a, "frameX", 0), -number(a, "frameY", 0)) : FlxPoint(0, 0);
  return frame;
}

// No texture is larger: a bigger untrimmed size or offset can only be a broken description.
constexpr double kMaxExtent = 16384;

// Needed before a clamp, which would let NaN through because its comparisons are all false.
double finiteOr0(double value) { return std::isfinite(value) ? value : 0; }

// Descriptions come from mods: a frame keeps its place (animations count frames) but its
// rectangle is cut to the sheet, and every size is finite, non-negative and bounded, so
// whatever reads it as whole pixels gets a number that fits.
void fitToSheet(FlxFrame& frame, const FlxGraphic* sheet) {
  const FlxFrame before = frame;
  FlxRect& r = frame.frame;
  const double sheetW = sheet ? sheet->width() : kMaxExtent, sheetH = sheet ? sheet->height() : kMaxExtent;
  // The corner goes first because it bounds the size: on a sheet 100 wide, x 90 with width 20
  // keeps width 10, and x 120 becomes 100 with width 0. The upper bound thus never falls below 0,
  // as std::clamp requires.
  r.x = std::clamp(finiteOr0(r.x), 0.0, sheetW);
  r.y = std::clamp(finiteOr0(r.y), 0.0, sheetH);
  r.width = std::clamp(finiteOr0(r.width), 0.0, sheetW - r.x);
  r.height = std::clamp(finiteOr0(r.height), 0.0, sheetH - r.y);
  frame.sourceSize.x = std::clamp(finiteOr0(frame.sourceSize.x), 0.0, kMaxExtent);
  frame.sourceSize.y = std::clamp(finiteOr0(frame.sourceSize.y), 0.0, kMaxExtent);
  frame.offset.x = std::clamp(finiteOr0(frame.offset.x), -kMaxExtent, kMaxExtent);
  frame.offset.y = std::clamp(finiteOr0(frame.offset.y), -kMaxExtent, kMaxExtent);
  if (frame.frame != before.frame || frame.sourceSize != before.sourceSize || frame.offset != before.offset)
    ZV_TRACE("Atlas frame \"" + frame.name + "\" does not fit its sheet; cut to fit");
}

std::string trimmed(const std::string& s) {
  size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  size_t last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

}  // namespace

std::shared_ptr<FlxFramesCollection> FlxAtlasFrames::fromSparrow(std::shared_ptr<FlxGraphic> graphic,
                                                                  const std::string& xmlText) {
  auto collection = std::make_shared<FlxFramesCollection>();
  collection->parent = std::move(graphic);
  XmlTags::forEach(xmlText, "SubTexture", [&](const XmlAttributes& attributes) {
    FlxFrame frame = sparrowFrame(attributes);
    // The graphic was moved into the collection, so it is read from there; when null, kMaxExtent
    // stands in for the sheet's size.
    fitToSheet(frame, collection->parent.get());
    collection->addFrame(std::move(frame));
  });
  if (collection->frames.empty()) ZV_TRACE("The atlas description holds no SubTexture");
  return collection;
}

std::shared_ptr<FlxFramesCollection> FlxAtlasFrames::fromSpriteSheetPacker(std::shared_ptr<FlxGraphic> graphic,
                                                                            const std::string& text) {
  auto collection = std::make_shared<FlxFramesCollection>();
  collection->parent = std::move(graphic);
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    line = trimmed(line);
    if (line.empty()) continue;
    // The last '=' splits the line, so a name may contain one: "a=b = 0 0 8 8" is named "a=b".
    size_t equals = line.rfind('=');
    // Without an '=' the stream is empty, so the read below fails and the line is traced and
    // skipped.
    std::istringstream numbers(equals == std::string::npos ? "" : line.substr(equals + 1));
    double x, y, w, h;
    if (!(numbers >> x >> y >> w >> h)) {
      ZV_TRACE("Packer atlas line " + std::to_string(lineNumber) + " is not \"name = x y w h\": " + line);
      continue;
    }
    FlxFrame frame;
    frame.name = trimmed(line.substr(0, equals));
    frame.frame = FlxRect(x, y, w, h);
    frame.sourceSize = FlxPoint(w, h);
    fitToSheet(frame, collection->parent.get());
    collection->addFrame(std::move(frame));
  }
  return collection;
}

std::shared_ptr<FlxFramesCollection> FlxTileFrames::fromGraphic(std::shared_ptr<FlxGraphic> graphic, int frameWidth,
                                                                int frameHeight) {
  if (!graphic) return nullptr;
  auto collection = std::make_shared<FlxFramesCollection>();
  // Zero or less means the whole side of the image, and a larger cell is cut to it.
  int w = frameWidth > 0 ? std::min(frameWidth, graphic->width()) : graphic->width();
  int h = frameHeight > 0 ? std::min(frameHeight, graphic->height()) : graphic->height();
  collection->parent = std::move(graphic);
  // Also keeps the divisions below from dividing by zero.
  if (w <= 0 || h <= 0) return collection;
  // Only whole cells count: 100 pixels at 30 a cell give 3 columns, and the last 10 are left out.
  int columns = collection->parent->width() / w;
  int rows = collection->parent->height() / h;
  collection->frames.reserve(static_cast<size_t>(columns) * rows);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      FlxFrame frame;
      frame.name = std::to_string(row * columns + column);
      frame.frame = FlxRect(column * w, row * h, w, h);
      frame.sourceSize = FlxPoint(w, h);
      collection->addFrame(std::move(frame));
    }
  }
  return collection;
}
