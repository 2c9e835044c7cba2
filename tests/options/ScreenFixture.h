/*
 * Starts a screen on the test slot with drawing off, then lets a test press keys and read the rows
 * that result. The harness exists only once open() has run, or a derived fixture has filled
 * harness_, so tap() and hold() must come after that. Both type the keys into the running game,
 * and current() tells which screen they led to.
 */
#pragma once
// One options-layer screen run headless against the generated run tree, in a scratch
// working directory with a scratch save slot holding the default settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game/FlxG.h"
#include "engine/game/FlxState.h"
#include "play/PlaySupport.h"
#include "stage/Alphabet.h"
#include "support/GameHarness.h"

namespace optionstest {

class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from this SetUp alone, so a derived SetUp must check IsSkipped() before it
    // goes on.
    if (!playtest::RunTreeSession::available()) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
    session_ = std::make_unique<playtest::RunTreeSession>();
  }
  void TearDown() override {
    // The game goes before the session it was started under.
    harness_.reset();
    session_.reset();
  }
  template <class Screen>
  Screen* open() {
    harness_ = playtest::startOnTestSlot([] { return std::make_shared<Screen>(); });
    harness_->setDrawing(false);
    harness_->runFrames(1);
    return current<Screen>();
  }
  template <class Screen>
  static Screen* current() {
    // Gives null when another kind of screen is running.
    return dynamic_cast<Screen*>(FlxG::state().get());
  }
  void tap(FlxKey key) { harness_->tap(key); }
  void hold(FlxKey key, int frames) {
    harness_->press(key);
    harness_->runFrames(frames);
    harness_->release(key);
  }
  template <class Group>
  static std::vector<std::string> rowTexts(const Group& group) {
    std::vector<std::string> texts;
    // An empty slot still gets an entry, so text indices match member indices.
    for (const auto& row : group.members) texts.push_back(row ? row->text : "<gap>");
    return texts;
  }

  std::unique_ptr<playtest::RunTreeSession> session_;
  std::unique_ptr<GameHarness> harness_;
};

}  // namespace optionstest
