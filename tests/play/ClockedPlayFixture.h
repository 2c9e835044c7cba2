#pragma once
// Play screens on the run tree whose music runs on a null device with a fake clock that
// moves with the frames, so a song takes as many frames as its length and no wall time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "play/ModchartBridge.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"

namespace playtest {

class ClockedPlayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RunTreeSession::available()) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
    session_ = std::make_unique<RunTreeSession>();
    clock_ = std::make_shared<FakeClock>(100.0);
    Clock::setCurrent(clock_);
    PlayState::songOffset = 0;
    Mixer::shared().openNullDevice(64);
  }
  void TearDown() override {
    harness_.reset();
    ModchartBridge::closeState();
    PlayState::isStoryMode = false;
    Clock::setCurrent(nullptr);
    session_.reset();
  }
  // A new harness on the song (the last one goes first), playing `playback` back when
  // given; null when no play screen came.
  PlayState* startClocked(const std::string& song, int difficulty = 1, std::shared_ptr<Replay> playback = nullptr) {
    harness_.reset();
    Mixer::shared().openNullDevice(64);
    harness_ = startPlay(song, difficulty, -1, std::move(playback));
    Mixer::shared().openNullDevice(64);
    return currentPlay();
  }
  void frame(double elapsed = 1.0 / 120) {
    clock_->advance(elapsed);
    harness_->runFrames(1, elapsed);
  }

  std::unique_ptr<RunTreeSession> session_;
  std::shared_ptr<FakeClock> clock_;
  std::unique_ptr<GameHarness> harness_;
};

}  // namespace playtest
