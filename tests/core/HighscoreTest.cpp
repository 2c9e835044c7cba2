/*
 * Checks Highscore's static score table against what reaches the save slot. The table outlives a
 * test while the slot is new for each one, so the fixture empties the table before and after.
 * Tests call Highscore, then compare songScores in memory with scoresOnDisk(), which closes and
 * reopens the slot to read the written record.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestSupport.h"
#include "core/Highscore.h"

namespace {

class HighScores : public coretest::SaveSlotTest {
 protected:
  void SetUp() override {
    SaveSlotTest::SetUp();
    Highscore::songScores.clear();
  }
  void TearDown() override {
    Highscore::songScores.clear();
    SaveSlotTest::TearDown();
  }
  // The table as the next run reads it.
  Dynamic scoresOnDisk() { return recordOnDisk()[SaveData::songScores]; }
};

TEST_F(HighScores, KeysCarryTheDifficultySuffix) {
  // Only 0 and 2 add a suffix here; 1 and numbers outside the range, such as 5 or -1, give the
  // bare name with its capitals and spaces kept.
  const std::tuple<const char*, int, const char*> cases[] = {{"hopbeat", 0, "hopbeat-easy"},
                                                             {"hopbeat", 1, "hopbeat"},
                                                             {"hopbeat", 2, "hopbeat-hard"},
                                                             {"hopbeat", 5, "hopbeat"},
                                                             {"Hop Beat", -1, "Hop Beat"}};
  for (const auto& [song, diff, key] : cases) EXPECT_EQ(Highscore::formatSong(song, diff), key);
}

TEST_F(HighScores, ReadingAMissingScoreStoresZeroAndFlushes) {
  // A read also writes: the missing key gets 0 in the table and on disk. Week scores share that
  // table under names such as "week3-easy".
  EXPECT_EQ(Highscore::getScore("hopbeat", 2), 0);
  EXPECT_EQ(Highscore::songScores.at("hopbeat-hard"), 0);
  EXPECT_EQ(scoresOnDisk(), Dynamic::parse(R"({"hopbeat-hard":0})"));
  EXPECT_EQ(Highscore::getWeekScore(3, 0), 0);
  EXPECT_EQ(scoresOnDisk(), Dynamic::parse(R"({"hopbeat-hard":0,"week3-easy":0})"));
}

TEST_F(HighScores, OnlyAStrictlyHigherScoreReplacesTheStoredOne) {
  struct Save {
    int score;
    int stored;
  };
  // The rows build on each other: 400 and -3 are tried against a best that is already higher, and
  // 501 beats 500 by the smallest margin.
  const Save sequence[] = {{500, 500}, {400, 500}, {500, 500}, {501, 501}, {-3, 501}};
  for (const auto& s : sequence) {
    Highscore::saveScore("hopbeat", s.score, 1);
    EXPECT_EQ(Highscore::getScore("hopbeat", 1), s.stored) << s.score;
    EXPECT_EQ(scoresOnDisk()["hopbeat"], s.stored) << s.score;
  }
  Highscore::saveScore("fresh", -3, 2);
  EXPECT_EQ(Highscore::songScores.at("fresh-hard"), -3) << "a new key takes any score";
}

TEST_F(HighScores, DefaultsAndCaseSensitiveNames) {
  // The difficulty defaults to 0, hence the "-easy" key, and a week save without arguments stores
  // 0 for week 1.
  Highscore::saveScore("hopbeat", 500);
  Highscore::saveWeekScore(3, 12000, 0);
  Highscore::saveWeekScore();
  Highscore::saveScore("Hopbeat", 100, 0);
  EXPECT_EQ(scoresOnDisk(),
            Dynamic::parse(R"({"Hopbeat-easy":100,"hopbeat-easy":500,"week1-easy":0,"week3-easy":12000})"));
}

TEST_F(HighScores, LoadTreatsNullsAndJunkAsMissing) {
  FlxG::save.set(SaveData::songScores, Dynamic::parse(R"({"hopbeat":null,"duel":700,"bad":"x","half":2.9})"));
  Highscore::load();
  EXPECT_EQ(Highscore::songScores, (std::map<std::string, int>{{"duel", 700}, {"half", 2}}));
  Highscore::saveScore("hopbeat", 100, 1);
  EXPECT_EQ(Highscore::getScore("hopbeat", 1), 100) << "a stored null does not block the key";

  // On the first pass the table still holds duel, half and hopbeat, so the empty check shows that
  // a stored value of the wrong kind discards the old scores. When nothing is stored, load() keeps
  // them.
  for (const char* junk : {"[1,2]", "\"scores\"", "42"}) {
    FlxG::save.set(SaveData::songScores, Dynamic::parse(junk));
    Highscore::load();
    EXPECT_TRUE(Highscore::songScores.empty()) << junk;
    Highscore::saveScore("hopbeat", 10, 2);
    EXPECT_EQ(scoresOnDisk(), Dynamic::parse(R"({"hopbeat-hard":10})")) << junk;
    Highscore::songScores.clear();
  }
}

TEST_F(HighScores, LoadReadsAScoreNoIntHoldsAsMissing) {
  Dynamic table = Dynamic::object();
  table["kept"] = 700;
  // Numbers beyond a 32-bit int, such as 3e9 against a maximum of 2147483647, and NaN are dropped,
  // not clamped.
  const Dynamic bad[] = {3e9, 1e30, -1e30, std::nan(""), 3000000000u, -3000000000LL};
  for (size_t i = 0; i < std::size(bad); ++i) table["bad" + std::to_string(i)] = bad[i];
  FlxG::save.set(SaveData::songScores, table);
  Highscore::load();
  EXPECT_EQ(Highscore::songScores, (std::map<std::string, int>{{"kept", 700}}));
  EXPECT_EQ(Highscore::getScore("bad0", 1), 0);
}

TEST_F(HighScores, LoadWithoutAStoredTableKeepsTheCurrentOne) {
  Highscore::songScores["kept"] = 9;
  Highscore::load();
  EXPECT_EQ(Highscore::songScores.at("kept"), 9);
}

}  // namespace
