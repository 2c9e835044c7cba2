// The generated dialogue boxes of the pixel songs, drawn as the story shows them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/ManifestResources.h"
#include "core/Paths.h"
#include "engine/game/FlxState.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"
#include "stage/DialogueBox.h"
#include "support/GameHarness.h"
#include "support/TestOutput.h"

namespace fs = std::filesystem;
using namespace playtest;

namespace {

class DialogueScreen : public FlxState {
 public:
  // The lines are kept in a member because the box is made later, when the engine calls create().
  explicit DialogueScreen(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  void create() override { add(std::make_shared<DialogueBox>(false, lines_)); }

 private:
  std::vector<std::string> lines_;
};

// Compares the three low colour bytes one by one and ignores alpha. A channel may differ by up to
// 10: 0x6A matches 0x74 but not 0x75.
bool near(FlxColor a, FlxColor b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 10) return false;
  return true;
}

// Rows of the frame that hold a few pixels of the border colour.
std::vector<int> borderRows(GameHarness& harness, FlxColor border) {
  std::vector<int> rows;
  SDL_Surface* frame = harness.app().readGamePixels();
  // Without a frame the list stays empty, which the test reports as a missing border.
  if (!frame) return rows;
  for (int y = 0; y < frame->h; ++y) {
    // SDL gives the pitch in bytes, so it is divided by 4 to step over rows of 32-bit pixels.
    const auto* row = static_cast<const Uint32*>(frame->pixels) + y * (frame->pitch / 4);
    int count = 0;
    // near() adds 0 or 1, and the scan of a row stops at the fourth match, as more would not
    // change the outcome.
    for (int x = 0; x < frame->w && count < 4; ++x) count += near(row[x], border);
    // Rows are added from the top down, so the list is sorted and back() is the lowest border row.
    if (count >= 4) rows.push_back(y);
  }
  SDL_FreeSurface(frame);
  return rows;
}

}  // namespace

TEST(PixelDialogue, TheSettledBoxSitsInsideTheScreen) {
  if (!RunTreeSession::available()) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
  const fs::path shots = testOutputDir("dialogue-shots");
  RunTreeSession session;
  ManifestResources::init(Dynamic());  // the dialogue font, as the game declares it
  struct Case {
    const char* song;
    const char* stage;
    FlxColor border;
  };
  const Case cases[] = {
      {"Kohai", "school", 0xFF6A3A4A},
      {"Roses", "school", 0xFFC0203A},
      {"Thorns", "schoolEvil", 0xFFFF2040},
  };
  for (const auto& c : cases) {
    // The song and stage must be set before the harness is built, because the box is created as
    // its state starts.
    PlayState::SONG = std::make_shared<SongData>();
    PlayState::SONG->song = c.song;
    PlayState::curStage = c.stage;
    Paths::setCurrentLevel("week6");
    GameHarness harness([] { return std::make_shared<DialogueScreen>(std::vector<std::string>{":dad:Hi there."}); });
    // The box is given 120 frames to finish opening before its position is measured.
    harness.runFrames(120);
    harness.screenshot((shots / (std::string(c.song) + ".png")).string());
    const auto rows = borderRows(harness, c.border);
    // The checks below call back(), which is undefined on an empty vector, so the test has to stop
    // here.
    ASSERT_FALSE(rows.empty()) << c.song << ": no border drawn";
    EXPECT_LE(rows.back(), 712) << c.song << ": the lower border runs off the screen";
    EXPECT_GE(rows.back(), 560) << c.song << ": the box holds the text line at 502";
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](int y) { return y > 380 && y < 500; }))
        << c.song << ": the upper border lies above the text line";
  }
  // These statics outlive the test and are cleared so that the last case does not carry over into
  // others.
  PlayState::SONG.reset();
  PlayState::curStage.clear();
}
