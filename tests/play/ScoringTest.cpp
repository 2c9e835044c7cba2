/*
 * Pins down the scoring rules in two layers: the plain functions for rounding, grades and points,
 * and then a real play screen receiving hits and misses. The screen tests go through hitAt, which
 * sets the song position, adds a note and hits it, and then read the score, health, counters and
 * on-screen text. Several counters are static, so a new screen alone does not clear them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/text/FlxText.h"
#include "engine/tween/FlxTween.h"
#include "play/ConvertScore.h"
#include "play/JudgeFixture.h"
#include "play/Ranking.h"

namespace {

using playtest::JudgeFixture;

TEST(RankingTest, TruncateFloatRoundsHalfUp) {
  struct Case {
    double number;
    int precision;
    double expected;
  };
  // Despite the name, the value is rounded, not cut: 97.125 scaled by 100 is 9712.5, which goes up
  // to 9713 and gives 97.13.
  const Case cases[] = {{87.456, 2, 87.46}, {2.345, 2, 2.35}, {-1.005, 2, -1}, {12.3456, 3, 12.346},
                        {97.125, 2, 97.13}, {100, 2, 100}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Ranking::truncateFloat(c.number, c.precision), c.expected) << c.number;
}

TEST(RankingTest, GradeTable) {
  struct Case {
    double accuracy;
    int misses, shits, bads, goods;
    const char* expected;
  };
  // The bracketed part follows the counters and the letter follows the accuracy: 93 with no goods,
  // bads, shits or misses is still MFC but only AA. One miss gives SDCB, ten give Clear, and an
  // accuracy of 0 gives N/A whatever the misses.
  const Case cases[] = {
      {100, 0, 0, 0, 0, "(MFC) AAAAA"},   {99.99, 0, 0, 0, 1, "(GFC) AAAA:"}, {99.9935, 0, 0, 1, 0, "(FC) AAAAA"},
      {60, 1, 1, 0, 0, "(SDCB) C"},       {59.99, 10, 0, 0, 0, "(Clear) D"},  {93, 0, 0, 0, 0, "(MFC) AA"},
      {0, 0, 0, 0, 0, "N/A"},             {0, 3, 0, 0, 0, "N/A"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Ranking::generate(c.accuracy, c.misses, c.shits, c.bads, c.goods), c.expected) << c.accuracy;
}

TEST(RankingTest, ConvertScoreUsesTheDefaultWindow) {
  struct Case {
    double diff;
    int points;
  };
  // The upper edge belongs to the better rating: 45 still earns 350, and 45.1 drops to 200.
  const Case cases[] = {{0, 350}, {45, 350}, {45.1, 200}, {90.1, 0}, {135.1, -300}};
  for (const auto& c : cases) EXPECT_EQ(ConvertScore::convertScore(c.diff), c.points) << c.diff;
}

class ScoringTest : public JudgeFixture {
 protected:
  // A head note hit `late` ms after its time, rated as the key handler would.
  void hitAt(double late) {
    // The note's time is 1000, so the difference judged is exactly `late`; a negative value is an
    // early hit.
    Conductor::songPosition = 1000 + late;
    auto note = addNote(1000, 0);
    play->goodNoteHit(note);
    Conductor::songPosition = 1000;
  }
};

TEST_F(ScoringTest, RatingRowsMoveScoreHealthAndCounters) {
  struct Case {
    const char* what;
    double late, startHealth;
    int score;
    double health;
    int misses, combo;
  };
  // Health moves by +0.1 for a sick, +0.04 for a good, -0.06 for a bad and -0.2 for a shit. The
  // sick's gain depends on health being below 2 beforehand and is not capped, so 1.95 becomes 2.05
  // while 2 stays. The last row ends with a combo of 1 because the reset comes before the hit is
  // counted.
  const Case cases[] = {
      {"sick at 1.95 passes 2", 10, 1.95, 350, 2.05, 0, 1},
      {"sick at 2 gains nothing", 10, 2.0, 350, 2.0, 0, 1},
      {"good", 60, 1, 200, 1.04, 0, 1},
      {"bad at 0.05 dies", 100, 0.05, 0, -0.01, 0, 1},
      {"shit counts a miss and restarts the combo", 140, 1, -300, 0.8, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    play = makeScreen();
    // Static, so it would otherwise carry over from the previous row despite the new screen.
    PlayState::misses = 0;
    play->health = c.startHealth;
    hitAt(c.late);
    EXPECT_EQ(play->songScore, c.score);
    EXPECT_NEAR(play->health, c.health, 1e-9);
    EXPECT_EQ(PlayState::misses, c.misses);
    EXPECT_EQ(play->combo, c.combo);
  }
}

TEST_F(ScoringTest, ComboDigitsShowOnlyAtZeroOrFromTen) {
  struct Case {
    int combo;
    size_t added;  // timing text + rating sprite + digits
  };
  // Two members come with every hit. A combo of 7 adds no digits, 10 and 123 add three each, and 0
  // adds one. The digits use the combo from before this hit is counted, or the 0 case could not
  // occur.
  const Case cases[] = {{7, 2}, {10, 5}, {123, 5}, {0, 3}};
  for (const auto& c : cases) {
    play = makeScreen();
    play->combo = c.combo;
    hitAt(0);
    EXPECT_EQ(play->members.size(), c.added) << c.combo;
  }
  play = makeScreen();
  play->combo = 40;
  hitAt(140);  // a "shit" resets the combo before the digits: one 0
  EXPECT_EQ(play->members.size(), 3u);
}

TEST_F(ScoringTest, TimingTextReadsTheDifferenceInMilliseconds) {
  hitAt(12.345);
  ASSERT_TRUE(play->currentTimingShown);
  EXPECT_EQ(play->currentTimingShown->text(), "12.345ms");
  EXPECT_EQ(play->currentTimingShown->color(), 0xFF00FFFFu);
  hitAt(-50);
  // The sign is dropped, so an early hit reads like a late one.
  EXPECT_EQ(play->currentTimingShown->text(), "50ms");
  // The second hit's text starts its own count from 0.
  EXPECT_EQ(play->timeShown, 0);
}

TEST_F(ScoringTest, AccuracyAndTheScoreLineParts) {
  hitAt(0);
  hitAt(0);
  hitAt(60);  // good: weight 0.75
  EXPECT_EQ(play->totalPlayed, 3);
  // Two sicks and a good weigh 1 + 1 + 0.75 = 2.75, and 2.75 / 3 gives 91.67 percent.
  EXPECT_EQ(fmt::number(PlayState::truncateFloat(play->accuracy, 2)), "91.67");
  EXPECT_EQ(play->generateRanking(), "(GFC) A:");
  auto missed = addNote(800, 1);
  play->noteMiss(1, missed);
  // The miss adds a played note but no weight: 2.75 / 4 is 68.75 percent.
  EXPECT_EQ(fmt::number(PlayState::truncateFloat(play->accuracy, 2)), "68.75");
  EXPECT_EQ(play->generateRanking(), "(SDCB) C");
}

TEST_F(ScoringTest, AccuracyNeverGoesBelowZero) {
  FlxG::save.set(SaveData::accuracyMod, 1);
  auto missed = addNote(0, 0);  // 1000 ms late: hitValue -5.5
  play->noteMiss(0, missed);
  // The running total may go negative; only the accuracy derived from it is held at 0.
  EXPECT_LT(play->totalNotesHit, 0);
  EXPECT_EQ(play->accuracy, 0);
}

TEST_F(ScoringTest, OffsetSuggestionIsTheSignedMeanAndNeedsAHit) {
  PlayState::offsetTesting = true;
  EXPECT_FALSE(play->hasOffsetSuggestion());
  for (double late : {-20.0, 10.0, 40.0}) hitAt(late);
  PlayState::offsetTesting = false;
  EXPECT_TRUE(play->hasOffsetSuggestion());
  // (-20 + 10 + 40) / 3 = 10; averaging without signs would give about 23.3.
  EXPECT_DOUBLE_EQ(play->offsetTest, 10);
}

TEST_F(ScoringTest, TimingTextFadesPerTweenUpdateAndGoesAfterTwenty) {
  hitAt(0);
  // Holding the pointer keeps the text readable after the screen lets go of it.
  auto text = play->currentTimingShown;
  // One beat of delay, then 0.2 s of fade at 120 updates a second: 24 fade updates.
  for (int i = 0; i < 120; ++i) TweenManager::global().update(1.0 / 120);
  EXPECT_EQ(play->currentTimingShown, nullptr);
  // The count reaches 20 before the 24 fade updates are over, so the text is removed while still
  // fading.
  EXPECT_GE(play->timeShown, 20);
  EXPECT_FALSE(play->contains(text)) << "removed from the screen";
  EXPECT_LT(text->alpha(), 0.6);
}

}  // namespace
