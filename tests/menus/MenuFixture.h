#pragma once
// Menus run headless against the generated run tree, on a null audio device and a fake
// clock, with keys held for whole frames.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/Highscore.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxTransitionableState.h"
#include "engine/input/FlxKey.h"
#include "engine/tween/FlxTimer.h"
#include "play/PlaySupport.h"
#include "play/PlayState.h"
#include "support/GameHarness.h"

namespace menutest {

constexpr double kFrame = 1.0 / 120;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!playtest::RunTreeSession::available()) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
    session = std::make_unique<playtest::RunTreeSession>();
    clock = std::make_shared<FakeClock>(100.0);
    Clock::setCurrent(clock);
    Mixer::shared().openNullDevice(64);
    Highscore::songScores.clear();
    PlayState::loadRep = false;
    // Screen changes without transitions unless a test asks for them.
    FlxTransitionableState::defaultTransIn = nullptr;
    FlxTransitionableState::defaultTransOut = nullptr;
  }
  void TearDown() override {
    harness.reset();
    FlxTransitionableState::defaultTransIn = nullptr;
    FlxTransitionableState::defaultTransOut = nullptr;
    Clock::setCurrent(nullptr);
    session.reset();
  }

 public:
  template <typename Screen, typename... Args>
  Screen& start(Args... args) {
    harness = playtest::startOnTestSlot([=] { return std::make_shared<Screen>(args...); });
    frames(1);
    return screen<Screen>();
  }
  template <typename Screen>
  Screen& screen() {
    auto* s = dynamic_cast<Screen*>(FlxG::state().get());
    if (!s) throw std::runtime_error("the current screen is not the one expected");
    return *s;
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock->advance(kFrame);
      harness->runFrames(1, kFrame);
    }
  }
  void seconds(double s) { frames(static_cast<int>(s * 120 + 0.5)); }
  // Keys down for one frame, up for the next.
  void tap(std::initializer_list<FlxKey> keys) {
    for (FlxKey k : keys) harness->press(k);
    frames(1);
    for (FlxKey k : keys) harness->release(k);
    frames(1);
  }
  template <typename Screen>
  bool pending() const {
    return dynamic_cast<Screen*>(harness->game().pendingState().get()) != nullptr;
  }
  // Runs until the screen changes (or the time is up); false when it never did.
  bool untilSwitch(double maxSeconds) {
    auto before = FlxG::state();
    for (int i = 0; i < maxSeconds * 120 && FlxG::state() == before; ++i) frames(1);
    return FlxG::state() != before;
  }

  std::unique_ptr<playtest::RunTreeSession> session;
  std::shared_ptr<FakeClock> clock;
  std::unique_ptr<GameHarness> harness;
};

inline int soundsNamed(const std::string& part) {
  int n = 0;
  for (const auto& s : FlxG::sound.list)
    if (s && !s->isDestroyed() && s->assetId().find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace menutest
