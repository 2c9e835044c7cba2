// Fonts, line breaking, rendered text sizes and alignment, the typewriter.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game/FlxState.h"
#include "engine/text/FlxText.h"
#include "engine/text/FlxTypeText.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextLayout.h"
#include "support/GameHarness.h"

namespace {

// Columns of the text's image holding a visible pixel: {first, last}, or {-1, -1}.
std::pair<int, int> inkColumns(FlxText& text) {
  // Renders first, so that the columns belong to the current text and format.
  text.regenGraphic();
  auto g = text.graphic();
  int first = -1, last = -1;
  for (int x = 0; x < g->width(); ++x)
    for (int y = 0; y < g->height(); ++y)
      if (FlxColors::alpha(g->getPixel(x, y)) > 128) {
        // first is set once, while last moves on with each column that has ink; one visible pixel
        // settles a column.
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a font nothing can be rendered. Skipping in SetUp() also keeps the test body from
    // running.
    if (FontRegistry::defaultFont().empty()) GTEST_SKIP() << "no font installed";
  }
};

}  // namespace

TEST(TextLayoutTest, LineFeedsWrappingAndLongWords) {
  // Each byte counts as 10 wide, so results are exact and need no font: a wrap of 70 takes "one
  // two", which is 7 bytes, and "three" goes to the next line.
  auto tenPerByte = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
  struct Case {
    const char* text;
    // 0 turns wrapping off, and then only line feeds break the text.
    int wrap;
    std::vector<std::string> lines;
  };
  // \r\n is one break, and an empty line between breaks is kept. A word wider than the field is
  // cut, "abcdefghij" at 40 into 4, 4 and 2 letters. The two-byte character is 20 wide, so a field
  // of 30 holds one and may not take half of the next. Empty text still gives one line.
  const Case cases[] = {
      {"one two three", 70, {"one two", "three"}},
      {"one two three", 0, {"one two three"}},
      {"a\nb\r\n\nc", 0, {"a", "b", "", "c"}},
      {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"ab abcdefgh c", 40, {"ab", "abcd", "efgh", "c"}},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 30, {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}},  // never inside a character
      {"", 50, {""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (const TextLine& line : TextLayout::lines(c.text, c.wrap, tenPerByte)) {
      got.push_back(line.text);
      if (c.wrap > 0) {
        EXPECT_LE(line.width, c.wrap) << c.text;
      }
    }
    EXPECT_EQ(got, c.lines) << c.text << " at " << c.wrap;
  }
}

TEST_F(TextTest, FontsByFamilyPathAndFallback) {
  const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  if (!std::filesystem::exists(mono)) GTEST_SKIP() << "no second font to register";
  FontRegistry::registerFont(mono, "Test Mono");
  // Registering a file that does not exist raises no error; the family resolves to the default
  // font instead.
  FontRegistry::registerFont("assets/fonts/absent.ttf", "Absent Family");
  EXPECT_EQ(FontRegistry::resolve("Test Mono"), mono);
  EXPECT_EQ(FontRegistry::resolve(mono), mono);
  EXPECT_EQ(FontRegistry::resolve("Absent Family"), FontRegistry::defaultFont());
  EXPECT_EQ(FontRegistry::resolve("Arial"), FontRegistry::defaultFont());
  EXPECT_EQ(FontRegistry::resolve(""), FontRegistry::defaultFont());
  EXPECT_NE(FontRegistry::open("Test Mono", 16), FontRegistry::open("", 16));
  EXPECT_EQ(FontRegistry::open("Test Mono", 16), FontRegistry::open(mono, 16)) << "one font per file and size";
  EXPECT_NE(FontRegistry::open(mono, 16), FontRegistry::open(mono, 16, 2)) << "outlined glyphs are separate";
  // The registry is shared by the whole process, so the families registered here should not stay
  // for later tests.
  FontRegistry::clear();
}

TEST_F(TextTest, SizeFollowsTextFormatAndField) {
  // A field width of 0 lets the width follow the text.
  FlxText text(0, 0, 0, "a", 16);
  double oneChar = text.width;
  EXPECT_GT(oneChar, 0) << "sized at construction";
  text.setText("aaaa");
  text.updateHitbox();
  EXPECT_GT(text.width, 3 * oneChar);
  double plainHeight = text.height;

  text.setSize(32);
  text.regenGraphic();
  // Twice the font size should give about twice the height; 1.5 leaves room for rounding in the
  // font's metrics.
  EXPECT_GT(text.height, 1.5 * plainHeight);

  // Back to size 16, so that the height compares with plainHeight: a border of 2 above and 2 below
  // gives the 4 extra pixels.
  text.setFormat("", 16, FlxColors::WHITE, "left", FlxTextBorderStyle::OUTLINE, FlxColors::BLACK);
  text.setBorderSize(2);
  text.regenGraphic();
  EXPECT_DOUBLE_EQ(text.height, plainHeight + 4) << "the outline adds its size on each side";

  // With a field width above 0 the width stays fixed, and longer text makes the image taller.
  FlxText field(0, 0, 120, "a", 16);
  EXPECT_DOUBLE_EQ(field.width, 120);
  field.setText("many words that cannot fit into one narrow line");
  field.regenGraphic();
  EXPECT_DOUBLE_EQ(field.width, 120);
  EXPECT_GT(field.height, 3 * plainHeight) << "wrapped at the field width";
  field.setText("one\ntwo");
  field.regenGraphic();
  // The limits 1.5 and 2.5 tell two lines from one or three, whatever the exact line spacing.
  EXPECT_GT(field.height, 1.5 * plainHeight);
  EXPECT_LT(field.height, 2.5 * plainHeight);
}

TEST_F(TextTest, AlignmentPlacesTheLineInItsField) {
  struct Case {
    const char* alignment;
    int minFirst, maxFirst, minLast, maxLast;
  };
  // Limits are pixel columns in a field 200 wide, so 199 is the last one. They are ranges because
  // glyph widths depend on the font found. In the centred case they lie evenly around 100: 80 to
  // 95 on the left, 105 to 120 on the right.
  const Case cases[] = {
      {"left", 0, 5, 15, 40},
      {"right", 160, 190, 190, 199},
      {"center", 80, 95, 105, 120},
  };
  for (const Case& c : cases) {
    FlxText text(0, 0, 200, "", 16);
    text.setFormat("", 16, FlxColors::WHITE, c.alignment);
    text.setText("HIH");
    auto [first, last] = inkColumns(text);
    EXPECT_GE(first, c.minFirst) << c.alignment;
    EXPECT_LE(first, c.maxFirst) << c.alignment;
    EXPECT_GE(last, c.minLast) << c.alignment;
    EXPECT_LE(last, c.maxLast) << c.alignment;
  }
}

TEST_F(TextTest, OutlineIsDrawnBehindInTheBorderColour) {
  FlxText text(0, 0, 0, "I", 32);
  text.setFormat("", 32, 0xFFFF0000, "left", FlxTextBorderStyle::OUTLINE, FlxColors::BLUE);
  text.setBorderSize(3);
  text.regenGraphic();
  auto g = text.graphic();
  bool blueEdge = false, redCore = false;
  for (int y = 0; y < g->height(); ++y) {
    for (int x = 0; x < g->width(); ++x) {
      FlxColor p = g->getPixel(x, y);
      // Partly transparent edge pixels are skipped, and the limits 200 and 50 leave out pixels
      // where red and blue mix.
      if (FlxColors::alpha(p) < 250) continue;
      if (FlxColors::blue(p) > 200 && FlxColors::red(p) < 50) blueEdge = true;
      if (FlxColors::red(p) > 200 && FlxColors::blue(p) < 50) redCore = true;
    }
  }
  EXPECT_TRUE(blueEdge);
  EXPECT_TRUE(redCore) << "the text itself stays on top of its outline";
}

TEST_F(TextTest, TypewriterShowsOneMoreCharacterPerDelay) {
  FlxTypeText typed(0, 0, 300, "", 16);
  int completions = 0;
  typed.completeCallback = [&] { ++completions; };
  typed.resetText("Hello");
  EXPECT_EQ(typed.text(), "");
  EXPECT_EQ(typed.finalText(), "Hello");
  typed.start(0.04, true);
  for (int n = 1; n <= 5; ++n) {
    typed.update(0.04);
    EXPECT_EQ(typed.text(), std::string("Hello").substr(0, n)) << "after " << n << " x 0.04 s";
  }
  EXPECT_EQ(completions, 1);
  typed.update(1.0);
  EXPECT_EQ(completions, 1) << "completion comes once";

  // At the fixed step of 1/120 s: 0.04 s is 4.8 steps, so characters land on steps 5, 10, 15...
  typed.resetText("ab\xC3\xA9" "d");
  typed.start(0.04, true);
  // Each pair is a number of updates and the text shown after them. The counts add up to steps 4,
  // 5, 9, 10, 15 and 20, so the text is also checked just before a character is due. The two-byte
  // character takes one delay and is never shown in half.
  const std::pair<int, const char*> steps[] = {{4, ""}, {1, "a"}, {4, "a"}, {1, "ab"}, {5, "ab\xC3\xA9"}, {5, "ab\xC3\xA9" "d"}};
  for (const auto& [count, shown] : steps) {
    for (int i = 0; i < count; ++i) typed.update(1.0 / 120);
    EXPECT_EQ(typed.text(), shown);
  }
  // resetText() made a second completion possible: one for "Hello" and one for this text.
  EXPECT_EQ(completions, 2);
}

TEST_F(TextTest, TypewriterRestartSkipAndWidthGrowth) {
  FlxTypeText typed(0, 0, 0, "abcdef", 16);
  typed.start(0.04);
  typed.update(0.08);
  typed.regenGraphic();
  double twoChars = typed.width;
  typed.update(0.08);
  typed.regenGraphic();
  EXPECT_GT(typed.width, twoChars) << "the image follows the shown text";
  // Four characters are shown after 0.16 s. This start() keeps them, so one more delay gives five.
  typed.start(0.04, false);
  typed.update(0.04);
  EXPECT_EQ(typed.text(), "abcde") << "without a forced restart typing goes on";
  typed.start(0.04, true);
  EXPECT_EQ(typed.text(), "");
  bool done = false;
  typed.start(0.04, true, false, [&] { done = true; });
  // Skipping shows the whole text at once and still calls the callback passed to start().
  typed.skip();
  EXPECT_EQ(typed.text(), "abcdef");
  EXPECT_TRUE(done);
  EXPECT_FALSE(typed.typing());
}

TEST_F(TextTest, DrawingRendersTheLatestTextWithoutAnExplicitRegen) {
  struct Scene : FlxState {
    std::shared_ptr<FlxText> text;
    void create() override {
      text = std::make_shared<FlxText>(50, 50, 0, "", 64);
      add(text);
    }
  };
  // The test keeps its own pointer to the scene, so it can change the text while the harness runs
  // it.
  auto scene = std::make_shared<Scene>();
  GameHarness harness([&] { return scene; }, 640, 480);
  // Counts pixels that are not black in the area around the text. The mask drops the top byte, so
  // opaque black counts as unlit, and pitch is in bytes, hence the division by 4 for 32-bit
  // pixels. -1 tells a failed capture from an empty area.
  auto litPixels = [&] {
    SDL_Surface* shot = harness.app().readGamePixels();
    if (!shot) return -1;
    int lit = 0;
    for (int y = 40; y < 160; ++y)
      for (int x = 40; x < 400; ++x) lit += (static_cast<uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x] & 0xFFFFFF) != 0;
    SDL_FreeSurface(shot);
    return lit;
  };
  harness.runFrames(1);
  EXPECT_EQ(litPixels(), 0);
  scene->text->setText("MMM");
  harness.runFrames(1);
  EXPECT_GT(litPixels(), 1000);
  // A point outside the text stays black, so the lit pixels do not come from a changed background.
  EXPECT_EQ(harness.pixel(20, 20), FlxColors::BLACK);
}
