// The generated bitmap font as typed rows show it: glyphs on one line, digits in bold rows.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/display/FlxSprite.h"
#include "engine/game/FlxState.h"
#include "play/PlaySupport.h"
#include "stage/Alphabet.h"
#include "support/GameHarness.h"

using namespace playtest;

namespace {

class TypedRows : public FlxState {
 public:
  void create() override {
    auto paper = std::make_shared<FlxSprite>(0, 0);
    paper->makeGraphic(1280, 720, 0xFFFFFFFF);
    add(paper);
    plain = std::make_shared<Alphabet>(20, 100, "ab.?", false, true);
    bold = std::make_shared<Alphabet>(20, 400, "A17", true, true);
    add(plain);
    add(bold);
  }
  std::shared_ptr<Alphabet> plain, bold;
};

// The lowest row above the bold row with ink (a pixel well off white) in the columns of `glyph`.
int inkBottom(SDL_Surface* frame, const FlxSprite& glyph) {
  int bottom = -1;
  for (int y = 0; y < 400; ++y) {
    const auto* row = static_cast<const Uint32*>(frame->pixels) + y * (frame->pitch / 4);
    for (int x = static_cast<int>(glyph.x); x < static_cast<int>(glyph.x + glyph.width) && x < frame->w; ++x)
      if (((row[x] >> 8) & 0xFF) < 160) bottom = y;
  }
  return bottom;
}

}  // namespace

TEST(GeneratedAlphabet, TypedGlyphsShareTheLineAndBoldDigitsAreDigits) {
  if (!RunTreeSession::available()) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
  RunTreeSession session;
  std::shared_ptr<TypedRows> screen;
  GameHarness harness([&] { return screen = std::make_shared<TypedRows>(); });
  harness.runFrames(120);  // every glyph typed
  ASSERT_EQ(screen->plain->members().size(), 4u);
  ASSERT_EQ(screen->bold->members().size(), 3u);
  // Every glyph on the first of its three wobble frames, so the heights compare alike.
  for (const auto& row : {screen->plain, screen->bold})
    for (const auto& glyph : row->members()) {
      glyph->animation.play(glyph->animation.name(), true);
      glyph->animation.pause();
    }
  harness.runFrames(1, 0);

  SDL_Surface* frame = harness.app().readGamePixels();
  ASSERT_NE(frame, nullptr);
  const auto& glyphs = screen->plain->members();
  const int line = inkBottom(frame, *glyphs[0]);  // "a" stands on the line
  EXPECT_NEAR(inkBottom(frame, *glyphs[1]), line, 3) << "b";
  // The game tops the period 5 rows above a letter's bottom: it can reach the line only
  // to within its own height.
  EXPECT_NEAR(inkBottom(frame, *glyphs[2]), line, 7) << "the period";
  EXPECT_NEAR(inkBottom(frame, *glyphs[3]), line, 3) << "the question mark";
  SDL_FreeSurface(frame);

  const char* expected[] = {"A bold", "1 bold", "7 bold"};
  for (size_t i = 0; i < 3; ++i) {
    const FlxFrame* shown = screen->bold->members()[i]->currentFrame();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name.rfind(expected[i], 0), 0u) << shown->name;
  }
}
