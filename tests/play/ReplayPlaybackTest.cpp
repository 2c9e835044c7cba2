#include <gtest/gtest.h>

#include <map>
#include <ostream>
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

using Lanes = std::array<bool, 4>;

// One playback frame hands out every recorded frame due by its clock, each whole and
// at its own time; a slow frame carries several, a lane pressed twice included.
TEST(ReplayInputTest, HandsOutEachDueRecordedFrameWholeAndInOrder) {
  const ReplayData data = record({{"up", 100}, {"left", 100}, {"left", 108}, {"down", 300}, {"jump", 301}},
                                 {{"left", 104}, {"up", 108}, {"left", 200}, {"down", 400}});
  struct Expected {
    double time;
    Lanes pressed, released;
  };
  struct Step {
    double clock;
    std::vector<Expected> moments;
    int presses, releases;
  };
  const Step steps[] = {
      {98.5, {}, 0, 0},  // 1 ms early is not yet due
      {99, {{100, {true, false, true, false}, {}}}, 2, 0},
      {150,
       {{104, {}, {true, false, false, false}}, {108, {true, false, false, false}, {false, false, true, false}}},
       3,
       2},
      {299.5, {{200, {}, {true, false, false, false}}, {300, {false, true, false, false}, {}}}, 4, 3},
      {360, {{301, {}, {}}}, 5, 3},  // an unknown lane still moves the cursor on
      {500, {{400, {}, {false, true, false, false}}}, 5, 4},
  };
  int presses = 0, releases = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.clock);
    const auto moments = ReplayInput::dueMoments(data, presses, releases, s.clock);
    ASSERT_EQ(moments.size(), s.moments.size());
    for (size_t i = 0; i < moments.size(); ++i) {
      EXPECT_EQ(moments[i].time, s.moments[i].time);
      EXPECT_EQ(moments[i].pressed, s.moments[i].pressed);
      EXPECT_EQ(moments[i].released, s.moments[i].released);
    }
    EXPECT_EQ(presses, s.presses);
    EXPECT_EQ(releases, s.releases);
  }
  EXPECT_TRUE(ReplayInput::exhausted(data, presses, releases));
}

// A scripted live session: frame number -> lanes going down, lanes coming up.
struct ScriptedKeys {
  std::set<int> down, up;
};

struct Outcome {
  int score = 0, scoreDef = 0, misses = 0, combo = 0, played = 0;
  int sicks = 0, goods = 0, bads = 0, shits = 0;
  double health = 0, totalNotesHit = 0, accuracy = 0;
  std::string ranking;
  std::vector<double> remaining;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "score " << o.score << " (" << o.scoreDef << ") misses " << o.misses << " combo " << o.combo
            << " played " << o.played << " sick/good/bad/shit " << o.sicks << "/" << o.goods << "/" << o.bads << "/"
            << o.shits << " health " << o.health << " hit " << o.totalNotesHit << " accuracy " << o.accuracy << " "
            << o.ranking << " remaining " << o.remaining.size();
}

Outcome outcomeOf(const PlayState& play, std::vector<double> remaining) {
  return {play.songScore,   play.songScoreDef, PlayState::misses, play.combo,     play.totalPlayed,
          PlayState::sicks, PlayState::goods,  PlayState::bads,   PlayState::shits, play.health,
          play.totalNotesHit, play.accuracy,   play.generateRanking(), std::move(remaining)};
}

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
    PlayState::misses = PlayState::sicks = PlayState::goods = PlayState::bads = PlayState::shits = 0;
    for (int f = 0; f <= 170; ++f) {
      Conductor::songPosition = startClock + f * frameMs;
      auto it = script.find(f);
      play->updateNotes();
      if (it != script.end()) frame(it->second.down, it->second.up);
      else frame();
    }
    return outcomeOf(*play, remainingTimes());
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

// Presses recorded on a 120 fps grid near the rating lines (45, 90 and 135 ms), a chord,
// a held trail released before its last piece, an unpressed note, one a script moved and
// a mash, played back on other grids: each replayed press is judged at its recorded time,
// each miss at the moment its note scrolled out of view.
class ReplayGridTest : public JudgeFixture {
 protected:
  static constexpr double recordStart = 800, recordStep = 1000.0 / 120;
  static double at(int frame) { return recordStart + frame * recordStep; }

  struct Press {
    int frame;
    std::vector<int> lanes;
    double late;  // press time minus the note's time
  };
  static const std::vector<Press>& presses() {
    static const std::vector<Press> list = {
        {30, {0}, 44.7},    // sick, just inside
        {66, {1}, -45.3},   // good, early
        {102, {2}, 89.6},   // good, just inside
        {138, {3}, 90.4},   // bad
        {174, {0}, 134.7},  // bad, just inside
        {210, {1}, 135.6},  // shit
        {246, {2, 3}, -20}, // a chord, both sick
        {282, {0}, 44.9},   // a held trail's head
        {372, {0, 2, 3}, 0} // three lanes for one note: a mash, nothing hit
    };
    return list;
  }

  void chart() {
    Conductor::songPosition = recordStart;
    // Fast enough that a note scrolls out while a late miss still weighs less the later it is.
    PlayState::SONG->speed = 2.5;
    for (const auto& p : presses())
      for (size_t i = 0; i < (p.lanes.size() == 2 ? 2 : 1); ++i) {
        const double head = at(p.frame) - p.late;
        addNote(head, p.lanes[i]);
        if (p.frame == 282)
          for (double piece : {35.0, 75.0, 115.0, 155.0, 315.0}) addNote(head + piece, 0, true);
      }
    addNote(3600, 1);  // never pressed
    // Moved by a script, never pressed: it scrolls out when any other note would.
    auto moved = addNote(3700, 2);
    moved->modifiedByLua = true;
    moved->x += 40;
  }

  static ReplayData recording() {
    ReplayData data;
    for (const auto& p : presses()) {
      for (int lane : p.lanes) data.keyPresses.push_back({ReplayInput::laneName(lane), at(p.frame)});
      const int upFrame = p.frame == 282 ? 300 : p.frame + 4;  // the trail is let go before its last piece
      for (int lane : p.lanes) data.keyReleases.push_back({ReplayInput::laneName(lane), at(upFrame)});
    }
    return data;
  }

  // Plays the record back with frames at start, start + first, then every `step` ms.
  Outcome playBack(double start, double first, double step) {
    play = makeScreen();
    PlayState::loadRep = true;
    PlayState::rep = std::make_shared<Replay>("na");
    PlayState::rep->replay = recording();
    PlayState::repPresses = PlayState::repReleases = 0;
    PlayState::misses = PlayState::sicks = PlayState::goods = PlayState::bads = PlayState::shits = 0;
    chart();
    for (double clock = start; clock < 4600; clock += (clock == start ? first : step)) {
      Conductor::songPosition = clock;
      if (play->health > 2) play->health = 2;  // as the frame update does
      play->updateNotes();
      frame();
    }
    return outcomeOf(*play, remainingTimes());
  }
};

// In both accuracy rules: rating weights, and the curve values of hits and misses.
TEST_F(ReplayGridTest, EveryPlaybackGridGivesTheRecordedResult) {
  for (int accuracyMod : {0, 1}) {
    SCOPED_TRACE(accuracyMod);
    FlxG::save.set(SaveData::accuracyMod, accuracyMod);
    const Outcome own = playBack(recordStart, recordStep, recordStep);
    SCOPED_TRACE(::testing::PrintToString(own));
    EXPECT_EQ(own.sicks, 4);
    EXPECT_EQ(own.goods, 2);
    EXPECT_EQ(own.bads, 2);
    EXPECT_EQ(own.shits, 1);
    EXPECT_EQ(own.misses, 5) << "the shit, the unpressed and the moved note, the mashed note and the trail's last piece";
    EXPECT_TRUE(own.remaining.empty());
    EXPECT_EQ(PlayState::repPresses, 12);
    EXPECT_EQ(PlayState::repReleases, 12);

    struct Grid {
      const char* what;
      double start, first, step;
    };
    const Grid grids[] = {
        {"shifted 2 ms", recordStart + 2, recordStep, recordStep},
        {"shifted 4 ms", recordStart + 4, recordStep, recordStep},
        {"shifted 7 ms", recordStart + 7, recordStep, recordStep},
        {"60 fps", recordStart, 1000.0 / 60, 1000.0 / 60},
        {"144 fps", recordStart, 1000.0 / 144, 1000.0 / 144},
        {"first frame cut short", recordStart, 3, recordStep},
    };
    for (const auto& g : grids) EXPECT_EQ(playBack(g.start, g.first, g.step), own) << g.what;
  }
}

}  // namespace
