#pragma once
// A play-screen test on the generated run tree with a fake wall clock and a null audio
// device whose clock moves with the frames: songs take frames, not wall time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "play/ModchartBridge.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"

class FakeClockPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!playtest::RunTreeSession::available()) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
    session_ = std::make_unique<playtest::RunTreeSession>();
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
  void frame(double elapsed = 1.0 / 120) {
    clock_->advance(elapsed);
    harness_->runFrames(1, elapsed);
  }

  std::unique_ptr<playtest::RunTreeSession> session_;
  std::shared_ptr<FakeClock> clock_;
  std::unique_ptr<GameHarness> harness_;
};
