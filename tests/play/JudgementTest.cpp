/*
 * Checks how presses, held lanes and passing notes turn into hits, misses, health and combo. The
 * first tests feed notes straight to HitCandidates, which picks and orders what a press may hit.
 * The rest take a bare PlayState from JudgeFixture, add notes and drive it through frame(),
 * noteMiss or updateNotes. The song clock stands at 1000 unless a test moves it, so a note's time
 * decides whether it is in the window. Rows of a table get a new screen, but statics, saved
 * settings, chart and keys carry over between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "play/HitCandidates.h"
#include "play/JudgeFixture.h"

namespace {

using playtest::JudgeFixture;

// A note in no group and with no predecessor, unlike those of addNote. Its window flags are not
// computed here, since considerAt is given the song time and the zone directly.
std::shared_ptr<Note> playerNote(double time, int lane, bool sustain = false) {
  auto note = std::make_shared<Note>(time, lane, nullptr, sustain);
  note->mustPress = true;
  return note;
}

// Notes need their sheet, which the run tree has.
class HitCandidatesTest : public JudgeFixture {};

TEST_F(HitCandidatesTest, OrderTruncatesTheDifferenceToWholeMilliseconds) {
  struct Case {
    double a, b;
    int expected;
  };
  // Truncation goes toward zero: 2.9 gives 2, -0.9 gives 0 and -1.5 gives -1, where rounding down
  // would give -1 and -2 for the last two.
  const Case cases[] = {{1002.9, 1000, 2}, {1000, 1000.9, 0}, {1000, 1001.5, -1}, {1000, 1000, 0}};
  for (const auto& c : cases) EXPECT_EQ(HitCandidates::order(Note(c.a, 0), Note(c.b, 0)), c.expected) << c.a;
}

TEST_F(HitCandidatesTest, ListIsEarliestFirstAndKeepsMeetingOrderForEqualTimes) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, int>> met;  // (time, lane) in walk order
    std::vector<std::pair<double, int>> expected;
  };
  const Case cases[] = {
      {"ascending from any order", {{1200, 0}, {1000, 1}, {1100, 2}}, {{1000, 1}, {1100, 2}, {1200, 0}}},
      {"a chord keeps member order", {{1000, 3}, {1000, 0}}, {{1000, 3}, {1000, 0}}},
      {"0.6 ms apart counts as equal", {{1000.6, 1}, {1000, 2}}, {{1000.6, 1}, {1000, 2}}},
            // Not transitive: 1000 goes before 1001.2 though each is "equal" to 1000.6.
      {"three notes 0.6 ms apart", {{1001.2, 0}, {1000.6, 1}, {1000, 2}}, {{1000, 2}, {1001.2, 0}, {1000.6, 1}}},
  };
  // In the last row 1000 is met third. It is 0.6 from 1000.6, which truncates to equal, but 1.2
  // from 1001.2, which does not. It must still land in front, so a search from the back that
  // stopped at the first equal note would give the wrong order.
  for (const auto& c : cases) {
    HitCandidates list;
    // With this clock and zone the window runs from 700 to 1300, wide enough for every row, so
    // only the order is tested.
    for (auto [time, lane] : c.met) list.considerAt(playerNote(time, lane), 1100, 400);
    std::vector<std::pair<double, int>> got;
    for (const auto& n : list.list()) got.emplace_back(n->strumTime, n->noteData);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

// At song time 1000 with a 166 ms zone: from 83 ms early to 166 ms late, both open.
TEST_F(HitCandidatesTest, OnlyUnhitPlayerNotesInsideTheWindowSustainsIncluded) {
  struct Case {
    const char* what;
    double time;
    bool player, hit, sustain, candidate;
  };
  const Case cases[] = {
      {"on time", 1000, true, false, false, true},         {"a sustain piece", 1000, true, false, true, true},
      {"the opponent's", 1000, false, false, false, false}, {"already hit", 1000, true, true, false, false},
      {"just inside late", 834.5, true, false, false, true}, {"a zone late", 834, true, false, false, false},
      {"just inside early", 1082.5, true, false, false, true}, {"half a zone early", 1083, true, false, false, false},
  };
  for (const auto& c : cases) {
    auto note = playerNote(c.time, 0, c.sustain);
    note->mustPress = c.player;
    note->wasGoodHit = c.hit;
    HitCandidates list;
    list.considerAt(note, 1000, 166);
    EXPECT_EQ(list.size(), c.candidate ? 1u : 0u) << c.what;
  }
  // A single press is reported as two, while 0, 2 and 3 stay as they are.
  for (auto [count, reported] : std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 2}, {3, 3}})
    EXPECT_EQ(HitCandidates::keyPressCount(count), reported) << count;
}

class JudgementTest : public JudgeFixture {};

TEST_F(JudgementTest, PressTable) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, int>> notes;
    std::set<int> pressed;
    bool stunned;
    std::vector<double> remaining;
    // A new screen starts at 1. Each hit in this table adds 0.1, and the mash takes 0.2 without
    // hitting its note, which gives 0.8.
    double health;
    int combo;
  };
  // Every note but the one at 1500 is inside the window, which closes at 1083. The same-lane pair
  // and the left, down, left row both have 60 ms between their lane 0 notes. What differs is the
  // lane 1 note between them: there one press takes both 970 and 1030 and leaves 1000.
  const Case cases[] = {
      {"nothing hittable", {{1500, 0}}, {0}, false, {1500}, 1, 0},
      {"two lanes on one note hit it", {{1000, 0}}, {0, 3}, false, {}, 1.1, 1},
      {"three lanes on one note mash", {{1000, 0}}, {0, 2, 3}, false, {1000}, 0.8, 0},
      {"partial chord hits the pressed lane", {{1000, 0}, {1000, 3}}, {0}, false, {1000}, 1.1, 1},
      {"same-lane pair judges the earlier only", {{990, 0}, {1050, 0}}, {0}, false, {1050}, 1.1, 1},
      {"left, down, left: both lefts", {{970, 0}, {1000, 1}, {1030, 0}}, {0}, false, {1000}, 1.2, 2},
      {"a stunned player judges nothing", {{1000, 0}}, {0}, true, {1000}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    play = makeScreen();
    // Keys are global and the rows never release theirs, so a lane from the row before would still
    // be down when this row presses it.
    FlxG::keys.reset();
    for (auto [time, lane] : c.notes) addNote(time, lane);
    play->boyfriend->stunned = c.stunned;
    frame(c.pressed);
    EXPECT_EQ(remainingTimes(), c.remaining);
    EXPECT_NEAR(play->health, c.health, 1e-9);
    EXPECT_EQ(play->combo, c.combo);
    // A mash costs health but is not counted as a miss.
    EXPECT_EQ(PlayState::misses, 0);
  }
}

TEST_F(JudgementTest, APressShowsPressedAndAMashSetsEveryReceptorStatic) {
  // Too early to be hit at 1000, so the press shows on the receptor and scores nothing.
  addNote(1500, 0);
  frame({0});
  EXPECT_EQ(play->playerStrums->members[0]->animation.name(), "pressed");
  EXPECT_EQ(play->songScore, 0);
  frame({}, {0});
  EXPECT_EQ(play->playerStrums->members[0]->animation.name(), "static");

  addNote(1000, 1);
  // Receptor 0 is static by now, so without this the check after the mash would pass even if
  // nothing reset it.
  play->playerStrums->members[0]->animation.play("confirm");
  frame({1, 2, 3});
  EXPECT_EQ(play->playerStrums->members[0]->animation.name(), "static") << "not pressed: only the mash resets it";
  EXPECT_NEAR(play->health, 0.8, 1e-9);
  EXPECT_EQ(play->combo, 0);
}

TEST_F(JudgementTest, MissTable) {
  struct Case {
    const char* what;
    int combo;
    bool stunned;
    bool sad;
    double health;
    int misses;
    int score;
  };
  // Sad needs a combo above 5 at the moment of the miss. A miss costs 0.04 health and 10 points.
  const Case cases[] = {
      {"combo 5: no sad", 5, false, false, 0.96, 1, -10},
      {"combo 6: sad", 6, false, true, 0.96, 1, -10},
      {"stunned: nothing", 6, true, false, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    play = makeScreen();
    // Static, so a new screen does not clear it: the second row would otherwise count 2 misses
    // where it expects 1.
    PlayState::misses = 0;
    play->gf->makeGraphic(4, 4);
    play->gf->animation.add("sad", {0});
    play->gf->addOffset("sad");
    play->combo = c.combo;
    play->boyfriend->stunned = c.stunned;
    auto note = addNote(800, 0);
    play->noteMiss(0, note);
    EXPECT_NEAR(play->health, c.health, 1e-9);
    EXPECT_EQ(PlayState::misses, c.misses);
    EXPECT_EQ(play->songScore, c.score);
    EXPECT_EQ(play->gf->animation.name() == "sad", c.sad);
    EXPECT_EQ(play->combo, c.stunned ? c.combo : 0);
    EXPECT_EQ(play->totalPlayed, c.stunned ? 0 : 1);
  }
}

TEST_F(JudgementTest, NotesThatScrollOutCostHealthUnlessAHitPiece) {
  struct Case {
    const char* what;
    bool sustain, hit;
    double health;
    int misses;
  };
  // An unhit note that leaves costs 0.115, more than the 0.04 of a direct noteMiss in MissTable.
  const Case cases[] = {
      {"unhit head", false, false, 1 - 0.115, 1},
      {"unhit sustain piece", true, false, 1 - 0.115, 1},
      {"hit sustain piece", true, true, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    play = makeScreen();
    PlayState::misses = 0;
    auto note = addNote(0, 0, c.sustain);
    note->wasGoodHit = c.hit;
    note->height = 10;
    Conductor::songPosition = 2000;  // 900 px above the line
    play->updateNotes();
    EXPECT_TRUE(remainingTimes().empty());
    EXPECT_NEAR(play->health, c.health, 1e-9);
    EXPECT_EQ(PlayState::misses, c.misses);
    // makeScreen leaves the clock alone, and addNote computes the window flags at the current
    // time, so the next row needs it back at 1000.
    Conductor::songPosition = 1000;
  }
}

TEST_F(JudgementTest, AHeldLaneHitsItsSustainPiecesAndAReleasedOneDoesNot) {
  addNote(1000, 0);
  frame({0});
  // Added after the head was hit, with lane 0 still down because no release was sent.
  auto piece = addNote(1010, 0, true);
  frame();  // held, no new press
  EXPECT_TRUE(piece->wasGoodHit);
  EXPECT_EQ(play->combo, 1) << "pieces add no combo";
  EXPECT_NEAR(play->totalNotesHit, 2, 1e-9) << "a sick head and one piece";
  EXPECT_EQ(play->notesHitArray.size(), 1u) << "pieces are not counted for NPS";
  EXPECT_EQ(play->totalPlayed, 2);

  // Let go before its window opens (from 1017): the piece waits to scroll out.
  auto late = addNote(1100, 0, true);
  // The release arrives while the clock is still at 1000, so no frame sees the lane held and the
  // window open together.
  frame({}, {0});
  Conductor::songPosition = 1050;
  frame();
  EXPECT_FALSE(late->wasGoodHit);
  EXPECT_EQ(remainingTimes(), std::vector<double>{1100});
}

TEST_F(JudgementTest, NotePassScrollsTowardTheLineAndLinesUpWithTheReceptor) {
  struct Case {
    bool downscroll;
    // With the saved speed at 1 the chart's 2 is used: 90 × 2 = 180 px. A saved 2.345 replaces the
    // chart's 3 and is rounded to 2.35, or 211.5 px, so y is 261.5, or -161.5 with downscroll.
    double saveSpeed, chartSpeed, expectedY;
  };
  // A note 200 ms ahead: 90 px per unit of speed from the line at y 50.
  const Case cases[] = {{false, 1, 2, 50 + 180}, {true, 1, 2, 50 - 180}, {false, 2.345, 3, 50 + 90 * 2.35},
                        {true, 2.345, 3, 50 - 90 * 2.35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.downscroll) + " " + std::to_string(c.saveSpeed));
    play = makeScreen();
    FlxG::save.set(SaveData::downscroll, c.downscroll);
    FlxG::save.set(SaveData::scrollSpeed, c.saveSpeed);
    PlayState::SONG->speed = c.chartSpeed;
    auto head = addNote(1200, 2);
    auto piece = addNote(1200, 2, true);
    play->updateNotes();
    EXPECT_NEAR(head->y, c.expectedY, 1e-6);
    const auto& receptor = play->playerStrums->members[2];
    EXPECT_EQ(head->x, receptor->x);
    EXPECT_EQ(piece->x, receptor->x + piece->width * 0.5 + 17);
  }
}

TEST_F(JudgementTest, OpponentNoteReachedSingsBySection) {
  struct Case {
    const char* what;
    std::string song;
    // The chart has one section, which holds step 8 and ends before step 40. Step -8 must not be
    // rounded into it: that section has altAnim set, so plain singLEFT shows that none was chosen.
    int curStep;
    const char* anim;
    bool zooming;
  };
  const Case cases[] = {
      {"alt section", "Judged", 8, "singLEFT-alt", true},
      {"countdown: no section yet", "Judged", -8, "singLEFT", true},
      {"past the last section", "Judged", 40, "singLEFT", true},
      {"Tutorial does not bump", "Tutorial", 8, "singLEFT-alt", false},
  };
  PlayState::SONG->notes[0].altAnim = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayState::SONG->song = c.song;
    play = makeScreen();
    play->dad->makeGraphic(4, 4);
    for (const char* anim : {"idle", "singLEFT", "singLEFT-alt"}) play->dad->animation.add(anim, {0});
    play->dad->animation.play("idle");
    play->curStep = c.curStep;
    auto note = addNote(900, 0);
    // addNote makes a player note, so it is turned into the opponent's and marked as reached by
    // hand.
    note->mustPress = false;
    note->wasGoodHit = true;
    play->updateNotes();
    EXPECT_EQ(play->dad->animation.name(), c.anim);
    EXPECT_EQ(play->camZooming, c.zooming);
    EXPECT_TRUE(remainingTimes().empty());
  }
}

// Each hit closes up the group; no piece may slip through the gap for a frame.
TEST_F(JudgementTest, AHeldLaneHitsEveryPieceInItsWindowInOneFrame) {
  // Pressed before any note exists, so the lane is merely held once the pieces come.
  frame({0});
  auto first = addNote(1000, 0, true);
  auto second = addNote(1008, 0, true);
  auto third = addNote(1016, 0, true);
  // If the walk went on by index after a removal, hitting the first piece would move the second to
  // index 0 and the third to index 1, and the second would be passed over in this frame.
  frame();
  EXPECT_TRUE(first->wasGoodHit);
  EXPECT_TRUE(second->wasGoodHit);
  EXPECT_TRUE(third->wasGoodHit);
  EXPECT_TRUE(remainingTimes().empty());
}

}  // namespace
