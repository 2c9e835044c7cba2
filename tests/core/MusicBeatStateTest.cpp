/*
 * Sets Conductor::songPosition by hand, updates a screen or overlay and compares the steps and
 * beats it reaches with those its hooks recorded. The fixture puts the static Conductor at 100
 * BPM, with no tempo changes and position 0, before and after each test; a beat then lasts 60000 /
 * 100 = 600 ms and a step 150 ms. Further tests cover the rainbow colour, the frame cap and the
 * controls.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <memory>

#include "CoreTestSupport.h"
#include "core/Conductor.h"
#include "core/Main.h"
#include "core/MusicBeatState.h"
#include "core/MusicBeatSubstate.h"
#include "core/PlayerSettings.h"
#include "engine/core/Error.h"
#include "support/GameHarness.h"

namespace {

class RecordingScreen : public MusicBeatState {
 public:
  void stepHit() override {
    steps.push_back(curStep);
    // The base call keeps the base step handling running, whereas beatHit is replaced outright and
    // just records.
    MusicBeatState::stepHit();
  }
  void beatHit() override { beats.push_back(curBeat); }
  std::vector<int> steps, beats;
};

class RecordingOverlay : public MusicBeatSubstate {
 public:
  void beatHit() override { beats.push_back(curBeat); }
  std::vector<int> beats;
};

class ScreenBase : public coretest::SaveSlotTest {
 protected:
  void SetUp() override {
    SaveSlotTest::SetUp();
    Conductor::changeBPM(100);
    Conductor::bpmChangeMap.clear();
    Conductor::songPosition = 0;
  }
  void TearDown() override {
    Conductor::bpmChangeMap.clear();
    Conductor::songPosition = 0;
    Conductor::changeBPM(100);
    SaveSlotTest::TearDown();
  }
  template <typename Screen>
  static void at(Screen& screen, double position) {
    Conductor::songPosition = position;
    screen.update(1.0 / 120);
  }
};

TEST_F(ScreenBase, StepsAndBeatsFromTheSongPosition) {
  RecordingScreen screen;
  std::vector<int> stepsSeen, beatsSeen;
  // Walks through steps -4 to 4, one per update. Beats round down, so step -3 lies in beat -1, not
  // 0.
  for (double pos = -600; pos <= 600; pos += 150) {
    at(screen, pos);
    stepsSeen.push_back(screen.curStep);
    beatsSeen.push_back(screen.curBeat);
  }
  EXPECT_EQ(stepsSeen, (std::vector<int>{-4, -3, -2, -1, 0, 1, 2, 3, 4}));
  EXPECT_EQ(beatsSeen, (std::vector<int>{-1, -1, -1, -1, 0, 0, 0, 0, 1}));
  EXPECT_EQ(screen.steps, (std::vector<int>{1, 2, 3, 4})) << "step 0 and negative steps never fire";
  EXPECT_EQ(screen.beats, (std::vector<int>{1}));
  // By now curStep is 4 and curBeat is 1, so the expected value matches the step, not the beat.
  EXPECT_EQ(screen.lastBeat, 4);
}

TEST_F(ScreenBase, JumpsFireOnceForTheStepReached) {
  RecordingScreen screen;
  // Going from 0 straight to 5 passes over step 4, and beat 1 with it, since skipped steps are not
  // replayed. The beat is recorded at the end, when the position moves back to 600 and step 4 is
  // reached.
  at(screen, 750);   // step 5
  at(screen, 1350);  // step 9
  at(screen, 1399);  // still 9
  at(screen, 600);   // back to 4
  EXPECT_EQ(screen.steps, (std::vector<int>{5, 9, 4}));
  EXPECT_EQ(screen.beats, (std::vector<int>{1}));
}

TEST_F(ScreenBase, ScreenReachesAnEventAtItsTimeOverlayOnlyAfter) {
  Conductor::bpmChangeMap = {{32, 4800, 200}};
  Conductor::changeBPM(200);
  RecordingScreen screen;
  RecordingOverlay overlay;
  // At 200 BPM a step is 75 ms. At exactly 4800 the screen already counts from the event, 32 + 0 =
  // 32, while the overlay still divides the whole position, 4800 / 75 = 64. At 5100 both use the
  // event: 32 + 300 / 75 = 36.
  const std::tuple<double, int, int> cases[] = {{4800, 32, 64}, {4875, 33, 33}, {4799, 63, 63}, {5100, 36, 36}};
  for (const auto& [pos, screenStep, overlayStep] : cases) {
    at(screen, pos);
    at(overlay, pos);
    EXPECT_EQ(screen.curStep, screenStep) << pos;
    EXPECT_EQ(overlay.curStep, overlayStep) << pos;
  }
  EXPECT_EQ(overlay.beats, (std::vector<int>{16, 9})) << "overlay beats on new multiples of 4 above 0";
}

TEST_F(ScreenBase, RainbowChangesEverySeventhUpdateAcrossScreens) {
  FlxG::save.set(SaveData::fpsRain, true);
  MusicBeatState::currentColor = 0;
  auto first = std::make_unique<RecordingScreen>();
  std::vector<int> changedOn;
  for (int update = 1; update <= 21; ++update) {
    const int before = MusicBeatState::currentColor;
    // An elapsed time of 0 still moves the colour on, so updates are counted, not seconds.
    first->update(0);
    if (MusicBeatState::currentColor != before) changedOn.push_back(update);
  }
  EXPECT_EQ(changedOn, (std::vector<int>{7, 14, 21}));
  // The colour is static, so a new screen carries on from whatever value it holds.
  MusicBeatState::currentColor = 7;  // red was the last shown
  RecordingScreen second;
  for (int i = 0; i < 7; ++i) second.update(0);
  EXPECT_EQ(MusicBeatState::currentColor, 1) << "wraps to violet, then points at indigo";

  FlxG::save.set(SaveData::fpsRain, false);
  for (int i = 0; i < 20; ++i) second.update(0);
  EXPECT_EQ(MusicBeatState::currentColor, 1);
  FlxG::save.set(SaveData::fpsRain, true);
  second.update(0);
  EXPECT_EQ(MusicBeatState::currentColor, 2) << "the count kept rising while off";
  MusicBeatState::currentColor = 0;
}

TEST_F(ScreenBase, SavedCapIsAppliedOnCreateAndRestoredEachUpdate) {
  // The cap belongs to the whole program, so the test puts the old value back at the end.
  const double savedCap = Main::getFPSCap();
  RecordingScreen screen;
  screen.create();
  EXPECT_EQ(Main::getFPSCap(), 0) << "a missing cap reads 0";
  FlxG::save.set(SaveData::fpsCap, 60);
  screen.create();
  EXPECT_EQ(Main::getFPSCap(), 60);
  Main::setFPSCap(120);  // the engine's own focus handling
  screen.update(0);
  EXPECT_EQ(Main::getFPSCap(), 60);
  Main::setFPSCap(savedCap);
}

// Window focus events pushed into the loop: away, the stage runs at 10 frames a second;
// back, the engine's draw rate returns and the screen's next update re-applies the cap.
TEST_F(ScreenBase, FocusLossDropsTheFrameRateToTenAndRegainRestoresTheSavedCap) {
  std::shared_ptr<RecordingScreen> screen;
  GameHarness harness([&] {
    FlxG::save.bind(SaveData::slotName, SaveData::companyPath);  // the game bound its own slot
    FlxG::save.set(SaveData::fpsCap, 60);
    return screen = std::make_shared<RecordingScreen>();
  });
  // ASSERT_EQ needs a function returning void, as this lambda does; a failure leaves the lambda,
  // not the test. SDL_PushEvent returns 1 when the event was queued.
  const auto focus = [&](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(harness.app().window());
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  };
  harness.runFrames(2);
  EXPECT_EQ(harness.app().frameRate(), 60);

  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  harness.runFrames(3);
  EXPECT_TRUE(harness.game().paused());
  EXPECT_EQ(harness.app().frameRate(), 10);
  EXPECT_EQ(Main::getFPSCap(), 10);

  focus(SDL_WINDOWEVENT_FOCUS_GAINED);
  harness.runFrames(1);
  EXPECT_FALSE(harness.game().paused());
  EXPECT_EQ(harness.app().frameRate(), 60) << "the saved cap, not the engine's draw rate";

  FlxG::autoPause = false;  // a game that plays on in the background keeps its rate
  focus(SDL_WINDOWEVENT_FOCUS_LOST);
  harness.runFrames(1);
  EXPECT_EQ(harness.app().frameRate(), 60);
  FlxG::autoPause = true;
}

TEST_F(ScreenBase, ControlsArePlayerOnesSet) {
  RecordingScreen screen;
  RecordingOverlay overlay;
  // Without a player 1 the accessor throws. After init() both classes hand out the same object,
  // compared by address, and the last reset leaves no players to later tests.
  PlayerSettings::reset();
  EXPECT_THROW(screen.controls(), EngineError);
  PlayerSettings::init();
  EXPECT_EQ(&screen.controls(), PlayerSettings::player1->controls.get());
  EXPECT_EQ(&overlay.controls(), PlayerSettings::player1->controls.get());
  PlayerSettings::reset();
}

}  // namespace
