// The alternate pause screen: its two buttons, the left/right swap and where accept goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "menus/MainMenuState.h"
#include "play/AlternatePause.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"
#include "support/TestOutput.h"

namespace {

using namespace playtest;
using K = FlxKey;
namespace fs = std::filesystem;

class AlternatePauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RunTreeSession::available()) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
    session_ = std::make_unique<RunTreeSession>();
    // The screen takes its song from the static play parameters, so they are filled before open()
    // builds it. The accept test later expects this difficulty, 2, to be unchanged.
    fillFreeplayParameters("tutorial", 2);
  }
  void TearDown() override {
    harness_.reset();
    session_.reset();
  }
  AlternatePause& open() {
    // The old game is destroyed first. The assignment alone would build the new one while the old
    // one was still alive.
    harness_.reset();
    harness_ = std::make_unique<GameHarness>([] { return std::make_shared<AlternatePause>(); });
    harness_->runFrames(1);
    auto* screen = dynamic_cast<AlternatePause*>(FlxG::state().get());
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // Each entry is one frame: the keys go down in it and come up in the next.
  void play(const std::vector<std::vector<K>>& frames, int holdFrames = 1) {
    for (const auto& keys : frames) {
      for (K k : keys) harness_->press(k);
      harness_->runFrames(holdFrames);
      for (K k : keys) harness_->release(k);
      // The frame after the release lets the same key count as a new press in the next entry. It
      // is left out once a switch is pending, because running it would carry out the switch and
      // the caller could no longer look at pendingState().
      if (!harness_->game().switchPending()) harness_->runFrames(1);
    }
  }

  std::unique_ptr<RunTreeSession> session_;
  std::unique_ptr<GameHarness> harness_;
};

TEST_F(AlternatePauseTest, LeftOrRightSwapsTheSelectionOncePerPress) {
  struct Case {
    const char* name;
    std::vector<std::vector<K>> frames;
    int hold;
    bool replaySelected;
  };
  // Each counted press flips the selection, starting from replay: one flip ends on cancel, two end
  // on replay again. Both keys in the same frame make one flip, and so does a key held for 30
  // frames.
  const Case cases[] = {{"opens on replay", {}, 1, true},
                        {"left", {{K::LEFT}}, 1, false},
                        {"left and right together count once", {{K::LEFT, K::RIGHT}}, 1, false},
                        {"left then right", {{K::LEFT}, {K::RIGHT}}, 1, true},
                        {"left held does not repeat", {{K::LEFT}}, 30, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AlternatePause& screen = open();
    play(c.frames, c.hold);
    EXPECT_EQ(screen.replaySelect, c.replaySelected);
    // Frame 1 is the selected look and frame 0 the plain one, so the two buttons must show
    // opposite frames.
    EXPECT_EQ(screen.replayButton->animation.curFrame(), c.replaySelected ? 1 : 0) << "yellow when selected";
    EXPECT_EQ(screen.cancelButton->animation.curFrame(), c.replaySelected ? 0 : 1);
    EXPECT_FALSE(harness_->game().switchPending());
  }
}

TEST_F(AlternatePauseTest, AcceptReplaysTheSameSongOrGoesToTheMainMenu) {
  // The pointer is kept so that the check below can tell the same song object from a reloaded copy
  // with equal contents.
  const auto song = PlayState::SONG;
  open();
  harness_->runFrames(1);
  const fs::path dir = testOutputDir("play-shots");
  fs::create_directories(dir);
  harness_->screenshot((dir / "alternate-pause.png").string());
  play({{K::ENTER}});
  // The next state is looked at while still pending, so the test learns where accept leads without
  // running the song.
  auto next = harness_->game().pendingState();
  EXPECT_NE(std::dynamic_pointer_cast<PlayState>(next), nullptr);
  EXPECT_EQ(PlayState::SONG, song) << "the play parameters are unchanged";
  EXPECT_EQ(PlayState::storyDifficulty, 2);
  EXPECT_FALSE(PlayState::isStoryMode);

  // A new screen starts with replay selected again, so a single RIGHT is enough to reach cancel.
  open();
  play({{K::RIGHT}, {K::ENTER}});
  EXPECT_NE(std::dynamic_pointer_cast<MainMenuState>(harness_->game().pendingState()), nullptr);
}

}  // namespace
