#pragma once
// Opens the chart editor headless on the generated run tree, with helpers that click
// the grid in world coordinates.
#include <gtest/gtest.h>

#include <memory>

#include "core/Song.h"
#include "editor/ChartingState.h"
#include "engine/camera/FlxCamera.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUITabMenu.h"
#include "engine/game/FlxG.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"

class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!playtest::RunTreeSession::available()) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
    session_ = std::make_unique<playtest::RunTreeSession>();
    ChartingState::lastSection = 0;
    PlayState::SONG = nullptr;
  }
  void TearDown() override {
    harness_.reset();
    session_.reset();
    PlayState::SONG = nullptr;
    PlayState::loadRep = false;
    PlayState::isStoryMode = false;
    PlayState::storyPlaylist.clear();
    ChartingState::lastSection = 0;
  }

  static std::shared_ptr<SongData> chart(const std::string& song) {
    return std::make_shared<SongData>(Song::loadFromJson(song, song));
  }
  // A harness whose first screen is the editor on `song` (null: no chart loaded).
  ChartingState& open(std::shared_ptr<SongData> song) {
    harness_.reset();
    PlayState::SONG = std::move(song);
    harness_ = std::make_unique<GameHarness>([] { return std::make_shared<ChartingState>(); });
    harness_->setDrawing(false);
    harness_->runFrames(1);
    return editor();
  }
  static ChartingState& editor() {
    auto* screen = dynamic_cast<ChartingState*>(FlxG::state().get());
    if (!screen) throw std::runtime_error("the editor is not the current screen");
    return *screen;
  }
  // Points at a world position (the camera follows the play-head), lets the cursor square
  // follow for a frame, then clicks.
  void clickWorld(double x, double y) {
    const FlxPoint scroll = FlxG::camera->scroll;
    FlxG::mouse.onMove(x - scroll.x, y - scroll.y);
    harness_->runFrames(1);
    harness_->click(x - scroll.x, y - scroll.y);
  }

  // Opens the Song tab and clicks into the title box.
  void focusTitle(ChartingState& e) {
    e.UI_box->setSelectedTab(2);
    harness_->runFrames(1);
    harness_->click(640 + 10 + 30, 20 + 20 + 10 + 4);
    ASSERT_TRUE(e.typingShit->hasFocus());
  }

  std::unique_ptr<playtest::RunTreeSession> session_;
  std::unique_ptr<GameHarness> harness_;
};
