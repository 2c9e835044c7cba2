// Atlas descriptions (Sparrow XML, packer text) and grid cutting.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Trace.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxState.h"
#include "engine/graphics/FlxFrame.h"
#include "engine/graphics/XmlTags.h"
#include "support/GameHarness.h"

namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(ZV_TEST_DATA_DIR) + "/atlas/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_FALSE(text.str().empty()) << name;
  return text.str();
}

// Trace lines are expected from malformed input; keep them out of the test output.
class QuietTrace {
 public:
  QuietTrace() : previous_(trace::setSink([this](const std::string& line) { lines.push_back(line); })) {}
  ~QuietTrace() { trace::setSink(previous_); }
  std::vector<std::string> lines;

 private:
  trace::Sink previous_;
};

}  // namespace

TEST(AtlasSparrow, RectsOffsetsAndSourceSizes) {
  auto frames = FlxAtlasFrames::fromSparrow(FlxGraphic::fromColor(64, 32, FlxColors::WHITE), fixture("sheet.xml"));
  ASSERT_EQ(frames->size(), 5u) << "the commented-out SubTexture must not count";
  struct Expected {
    const char* name;
    FlxRect frame;
    bool rotated;
    FlxPoint offset, sourceSize;
  };
  const Expected expected[] = {
      {"plain0000", {0, 0, 10, 20}, false, {0, 0}, {10, 20}},
      {"trimmed0000", {10, 0, 8, 6}, false, {3, 2}, {14, 12}},
      {"rotated0000", {20, 0, 5, 9}, true, {0, 0}, {9, 5}},  // untrimmed: the upright size
      {"rotated trimmed0000", {30, 0, 4, 7}, true, {1, 2}, {10, 6}},
      {"left & right <1>", {40, 1, 3, 3}, false, {0, 0}, {3, 3}},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    const FlxFrame& f = frames->frames[i];
    EXPECT_EQ(f.name, e.name);
    EXPECT_EQ(f.frame, e.frame) << e.name;
    EXPECT_EQ(f.rotated, e.rotated) << e.name;
    EXPECT_EQ(f.offset, e.offset) << e.name;
    EXPECT_EQ(f.sourceSize, e.sourceSize) << e.name;
    EXPECT_EQ(frames->indexOf(e.name), static_cast<int>(i));
    EXPECT_EQ(frames->getByName(e.name), &f);
  }
  EXPECT_EQ(frames->getByName("plain"), nullptr);
  EXPECT_EQ(frames->indexOf("missing"), -1);
}

TEST(AtlasSparrow, FramesSurviveAMissingImageAndBrokenText) {
  QuietTrace quiet;
  // No image (its loader already traced that): the names still drive animations headless.
  auto frames = FlxAtlasFrames::fromSparrow(nullptr, fixture("shuffled.xml"));
  EXPECT_EQ(frames->size(), 7u);
  EXPECT_EQ(frames->parent, nullptr);

  // Truncated text, an unquoted value and a repeated name: no crash, the first name wins.
  auto broken = FlxAtlasFrames::fromSparrow(
      nullptr, "<TextureAtlas><SubTexture name=a x=1 y=2 width=3 height=4/>"
               "<SubTexture name=\"a\" x=\"9\"/><SubTexture name=\"cut");
  ASSERT_EQ(broken->size(), 3u);
  EXPECT_EQ(broken->frames[0].frame, FlxRect(1, 2, 3, 4));
  EXPECT_EQ(broken->getByName("a"), &broken->frames[0]);
  EXPECT_EQ(broken->frames[2].name, "cut");

  EXPECT_EQ(FlxAtlasFrames::fromSparrow(nullptr, "not xml at all")->size(), 0u);
  EXPECT_EQ(quiet.lines.size(), 1u) << "an atlas without frames says so";
}

// Mods ship descriptions by hand: a frame that does not fit keeps its place, cut to the sheet.
TEST(AtlasSparrow, FramesThatDoNotFitTheSheetAreCutToIt) {
  QuietTrace quiet;
  struct Case {
    const char* attributes;
    FlxRect frame;
    FlxPoint offset, sourceSize;
  };
  const Case cases[] = {
      {R"(x="60" y="40" width="10" height="20")", {60, 40, 4, 8}, {0, 0}, {10, 20}},  // past the far edges
      {R"(x="-5" y="-1e9" width="8" height="8")", {0, 0, 8, 8}, {0, 0}, {8, 8}},
      {R"(x="2" y="2" width="-4" height="-0.5")", {2, 2, 0, 0}, {0, 0}, {0, 0}},
      {R"(x="0" y="0" width="1e300" height="inf")", {0, 0, 64, 0}, {0, 0}, {16384, 0}},  // not finite: 0
      {R"(x="nan" y="1" width="3" height="nan")", {0, 1, 3, 0}, {0, 0}, {3, 0}},
      {R"(x="0" y="0" width="4" height="4" frameX="-1e308" frameY="nan" frameWidth="1e12" frameHeight="9")",
       {0, 0, 4, 4}, {16384, 0}, {16384, 9}},
  };
  const auto sheet = FlxGraphic::fromColor(64, 48, FlxColors::WHITE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    quiet.lines.clear();
    auto frames = FlxAtlasFrames::fromSparrow(
        sheet, std::string("<TextureAtlas><SubTexture name=\"f\" ") + c.attributes + "/></TextureAtlas>");
    ASSERT_EQ(frames->size(), 1u);
    const FlxFrame& f = frames->frames[0];
    EXPECT_EQ(f.frame, c.frame);
    EXPECT_EQ(f.offset, c.offset);
    EXPECT_EQ(f.sourceSize, c.sourceSize);
    ASSERT_EQ(quiet.lines.size(), 1u);
    EXPECT_NE(quiet.lines[0].find("\"f\" does not fit its sheet"), std::string::npos) << quiet.lines[0];
  }

  auto packed = FlxAtlasFrames::fromSpriteSheetPacker(sheet, "inside = 1 2 3 4\nwide = 50 0 1e20 8\n");
  ASSERT_EQ(packed->size(), 2u);
  EXPECT_EQ(packed->frames[0].frame, FlxRect(1, 2, 3, 4));
  EXPECT_EQ(packed->frames[1].frame, FlxRect(50, 0, 14, 8));
  EXPECT_EQ(packed->frames[1].sourceSize, FlxPoint(16384, 8));
}

TEST(AtlasXml, EntityUnescaping) {
  const std::pair<const char*, const char*> cases[] = {
      {"a &amp; b", "a & b"},      {"&lt;&gt;&quot;&apos;", "<>\"'"},
      {"&#65;&#x42;", "AB"},       {"&#xE9;", "\xC3\xA9"},
      {"&unknown; &", "&unknown; &"}, {"&#;&#x;", "&#;&#x;"},
  };
  for (const auto& [raw, plain] : cases) EXPECT_EQ(XmlTags::unescape(raw), plain) << raw;
}

TEST(AtlasPacker, NameEqualsRectLines) {
  QuietTrace quiet;
  auto frames = FlxAtlasFrames::fromSpriteSheetPacker(nullptr, fixture("packer.txt"));
  ASSERT_EQ(frames->size(), 3u);
  EXPECT_EQ(frames->frames[0].name, "tree top");
  EXPECT_EQ(frames->frames[0].frame, FlxRect(0, 0, 32, 16));
  EXPECT_EQ(frames->frames[1].name, "trunk");
  EXPECT_EQ(frames->frames[1].sourceSize, FlxPoint(8, 24));
  EXPECT_EQ(frames->frames[2].name, "leaf");
  EXPECT_EQ(frames->frames[2].frame, FlxRect(40, 8, 4, 4));
  EXPECT_EQ(frames->frames[2].offset, FlxPoint(0, 0));
  ASSERT_EQ(quiet.lines.size(), 1u);
  EXPECT_NE(quiet.lines[0].find("line 4"), std::string::npos) << quiet.lines[0];
}

TEST(AtlasGrid, CellsInReadingOrder) {
  struct Case {
    int imageW, imageH, cellW, cellH;
    size_t count;
    int lastX, lastY;
  };
  const Case cases[] = {
      {30, 20, 10, 10, 6, 20, 10},  // 3 columns, 2 rows
      {35, 25, 10, 10, 6, 20, 10},  // partial cells at the edges are dropped
      {30, 20, 0, 0, 1, 0, 0},      // no size: the whole image
      {30, 20, 50, 10, 2, 0, 10},   // a cell wider than the image is clamped to it
  };
  for (const Case& c : cases) {
    auto frames = FlxTileFrames::fromGraphic(FlxGraphic::fromColor(c.imageW, c.imageH, 0), c.cellW, c.cellH);
    ASSERT_EQ(frames->size(), c.count) << c.imageW << "x" << c.imageH << " by " << c.cellW;
    const FlxFrame& last = frames->frames.back();
    EXPECT_EQ(last.frame.x, c.lastX);
    EXPECT_EQ(last.frame.y, c.lastY);
    EXPECT_EQ(last.name, std::to_string(c.count - 1));
  }
  auto grid = FlxTileFrames::fromGraphic(FlxGraphic::fromColor(30, 20, 0), 10, 10);
  EXPECT_EQ(grid->frames[1].frame, FlxRect(10, 0, 10, 10)) << "row first, then the next row";
  EXPECT_EQ(grid->frames[3].frame, FlxRect(0, 10, 10, 10));
  EXPECT_EQ(FlxTileFrames::fromGraphic(nullptr, 10, 10), nullptr);
}

namespace {

// Upright 4x2: a green marker at the top left, the rest of the top row red, the bottom row
// blue. Turned a quarter clockwise onto the sheet it is a 2x4 column pair at x 0..1.
// Next to it (x 2..3) a 2x2 red square, a trimmed frame in a 6x4 box.
std::shared_ptr<FlxFramesCollection> drawingSheet() {
  auto sheet = FlxGraphic::fromColor(4, 4, FlxColors::BLUE);
  for (int y = 0; y < 4; ++y) sheet->setPixel(1, y, y == 0 ? FlxColors::LIME : FlxColors::RED);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) sheet->setPixel(x, y, FlxColors::RED);
  return FlxAtlasFrames::fromSparrow(
      sheet,
      "<TextureAtlas><SubTexture name=\"turned\" x=\"0\" y=\"0\" width=\"2\" height=\"4\" rotated=\"true\"/>"
      "<SubTexture name=\"trim\" x=\"2\" y=\"0\" width=\"2\" height=\"2\" frameX=\"-3\" frameY=\"-1\" "
      "frameWidth=\"6\" frameHeight=\"4\"/></TextureAtlas>");
}

// Sprites at (100 + 100 i, 100) scaled by 10, each showing one named frame.
struct FramesScene : FlxState {
  struct Shown {
    const char* frame;
    bool flipX;
  };
  std::vector<Shown> shown;
  void create() override {
    auto frames = drawingSheet();
    for (size_t i = 0; i < shown.size(); ++i) {
      auto s = std::make_shared<FlxSprite>(100 + 100.0 * i, 100);
      s->setFrames(frames);
      s->animation.add("show", {frames->indexOf(shown[i].frame)}, 0);
      s->animation.play("show");
      s->flipX = shown[i].flipX;
      s->scale.set(10, 10);
      s->updateHitbox();
      add(s);
    }
  }
};

}  // namespace

TEST(AtlasDrawing, TrimmedFrameSitsAtItsOffset) {
  auto scene = std::make_shared<FramesScene>();
  scene->shown = {{"trim", false}};
  GameHarness harness([&] { return scene; }, 640, 480);
  harness.runFrames(1);
  // The box is (100..160, 100..140); the square sits 3 right and 1 down in it, scaled.
  EXPECT_EQ(harness.pixel(135, 115), FlxColors::RED);
  EXPECT_EQ(harness.pixel(125, 115), FlxColors::BLACK) << "left of the trimmed rectangle";
  EXPECT_EQ(harness.pixel(135, 105), FlxColors::BLACK) << "above the trimmed rectangle";
}

// Disabled until the sprite's draw places rotated frames on their upright box (reported).
TEST(AtlasDrawing, RotatedFrameDrawsUprightAndFlips) {
  auto scene = std::make_shared<FramesScene>();
  scene->shown = {{"turned", false}, {"turned", true}};
  GameHarness harness([&] { return scene; }, 640, 480);
  harness.runFrames(1);
  // Upright boxes: (100..140, 100..120) and, mirrored, (200..240, 100..120).
  EXPECT_EQ(harness.pixel(105, 105), FlxColors::LIME);
  EXPECT_EQ(harness.pixel(125, 105), FlxColors::RED);
  EXPECT_EQ(harness.pixel(125, 115), FlxColors::BLUE);
  EXPECT_EQ(harness.pixel(235, 105), FlxColors::LIME);
  EXPECT_EQ(harness.pixel(205, 105), FlxColors::RED);
  EXPECT_EQ(harness.pixel(215, 115), FlxColors::BLUE);
  EXPECT_EQ(harness.pixel(245, 105), FlxColors::BLACK);
}
