#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "play/JudgeFixture.h"
#include "play/ReplayInput.h"

namespace {

using playtest::JudgeFixture;

ReplayData record(std::vector<KeyEvent> presses, std::vector<KeyEvent> releases) {
  ReplayData data;
  data.keyPresses = std::move(presses);
  data.keyReleases = std::move(releases);
  return data;
}

TEST(ReplayInputTest, ReplaysEveryDueEventInOrderAndAdvancesBothCursors) {
  const ReplayData data = record({{"up", 100}, {"left", 100}, {"left", 108}, {"down", 300}, {"jump", 301}},
                                 {{"up", 150}, {"left", 200}, {"down", 400}});
  struct Step {
    double clock;
    std::array<bool, 4> pressed, released, held;
    int presses, releases;
  };
  const Step steps[] = {
      {98.5, {}, {}, {}, 0, 0},                                          // 1 ms early is not yet due
      {99, {true, false, true, false}, {}, {true, false, true, false}, 2, 0},  // both presses of the frame
      {108, {true, false, false, false}, {}, {true, false, true, false}, 3, 0},
      {160, {}, {false, false, true, false}, {true, false, false, false}, 3, 1},
      {180, {}, {}, {true, false, false, false}, 3, 1},  // held between press and release
      {350, {false, true, false, false}, {true, false, false, false}, {false, true, false, false}, 5, 2},
      {500, {}, {false, true, false, false}, {}, 5, 3},
  };
  int presses = 0, releases = 0;
  std::array<bool, 4> held{};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.clock);
    const LaneFlags frame = ReplayInput::advance(data, presses, releases, s.clock, held);
    EXPECT_EQ(frame.pressed, s.pressed);
    EXPECT_EQ(frame.released, s.released);
    EXPECT_EQ(frame.held, s.held);
    EXPECT_EQ(presses, s.presses);
    EXPECT_EQ(releases, s.releases);
  }
  EXPECT_TRUE(ReplayInput::exhausted(data, presses, releases));
}

TEST(ReplayInputTest, ASecondPressOfALaneWaitsForTheNextFrame) {
  const ReplayData data = record({{"left", 100}, {"left", 104}, {"right", 105}}, {{"left", 102}});
  int presses = 0, releases = 0;
  std::array<bool, 4> held{};
  LaneFlags frame = ReplayInput::advance(data, presses, releases, 110, held);
  EXPECT_EQ(frame.pressed, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_TRUE(frame.released[0]);
  EXPECT_EQ(presses, 1);
  frame = ReplayInput::advance(data, presses, releases, 110, held);
  EXPECT_EQ(frame.pressed, (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(frame.pressTime[0], 104);
  EXPECT_EQ(presses, 3);
}

// A scripted live session: frame number -> lanes going down, lanes coming up.
struct ScriptedKeys {
  std::set<int> down, up;
};

struct Outcome {
  int score = 0, misses = 0, combo = 0, played = 0;
  double health = 0, totalNotesHit = 0;
  std::vector<double> remaining;
  bool operator==(const Outcome&) const = default;
};

class ReplayPlaybackTest : public JudgeFixture {
 protected:
  static constexpr double startClock = 800;
  static constexpr double frameMs = 1000.0 / 120;

  void chart() {
    Conductor::songPosition = startClock;
    addNote(1000, 0);
    addNote(1100, 1);
    addNote(1100, 2);
    addNote(1300, 3);
    for (double t : {1310.0, 1320.0, 1330.0}) addNote(t, 3, true);
    addNote(1500, 0);  // never pressed: scrolls out as a miss
    addNote(1700, 0);  // pressed with two more lanes: a mash
  }

  Outcome run(const std::map<int, ScriptedKeys>& script) {
    PlayState::misses = 0;
    for (int f = 0; f <= 170; ++f) {
      Conductor::songPosition = startClock + f * frameMs;
      auto it = script.find(f);
      play->updateNotes();
      if (it != script.end()) frame(it->second.down, it->second.up);
      else frame();
    }
    Outcome out{play->songScore, PlayState::misses, play->combo, play->totalPlayed, play->health,
                play->totalNotesHit, remainingTimes()};
    return out;
  }
};

TEST_F(ReplayPlaybackTest, PlaybackReproducesTheRecordedSession) {
  const std::map<int, ScriptedKeys> script = {
      {24, {{0}, {}}},     {30, {{}, {0}}},     {36, {{1, 2}, {}}}, {40, {{}, {1, 2}}},
      {60, {{3}, {}}},     {66, {{}, {3}}},     {108, {{0, 2, 3}, {}}}, {112, {{}, {0, 2, 3}}},
  };
  chart();
  const Outcome live = run(script);
  EXPECT_EQ(live.misses, 2) << "the unpressed note and the mashed one";
  EXPECT_EQ(live.combo, 0);
  EXPECT_GT(live.score, 0);
  const ReplayData recorded = PlayState::rep->replay;
  ASSERT_EQ(recorded.keyPresses.size(), 7u);
  ASSERT_EQ(recorded.keyReleases.size(), 7u);
  EXPECT_EQ(recorded.keyPresses[1].key, "up") << "a frame's presses are recorded up, right, down, left";

  play = makeScreen();
  FlxG::keys.reset();
  PlayState::loadRep = true;
  PlayState::rep = std::make_shared<Replay>("na");
  PlayState::rep->replay = recorded;
  PlayState::repPresses = PlayState::repReleases = 0;
  chart();
  const Outcome replayed = run({});
  EXPECT_EQ(replayed, live);
  EXPECT_EQ(PlayState::repPresses, 7);
  EXPECT_EQ(PlayState::repReleases, 7);
  EXPECT_EQ(PlayState::rep->replay.keyPresses.size(), 7u) << "playback records nothing";
}

TEST_F(ReplayPlaybackTest, PlaybackIgnoresLiveKeysWhileTheRecordLasts) {
  PlayState::loadRep = true;
  PlayState::rep->replay = record({{"right", 5000}}, {});
  addNote(1000, 0);
  frame({0});
  EXPECT_EQ(remainingTimes(), std::vector<double>{1000});
  EXPECT_EQ(play->playerStrums->members[0]->animation.name(), "static") << "no receptor press in playback";
}

}  // namespace
