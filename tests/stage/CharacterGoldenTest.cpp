// The character table against its golden copy, written out by hand for every key: sheet,
// rows in order (name, prefix, indices, rate, loop, offset) and how the entry leaves the
// character (flip, smoothing).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "stage/Character.h"
#include "stage/CharacterTable.h"
#include "stage/StageFixture.h"

namespace {

using Offset = std::optional<std::pair<double, double>>;

// One expected animation. The fields with defaults come last, so a plain row can stop after its
// offset.
struct GoldenRow {
  std::string name, prefix;
  bool looped;
  // nullopt means the row records no offset at all, which does not compare equal to a recorded {0,
  // 0}.
  Offset offset;
  // Empty means the row takes the frames of its prefix without an index list; otherwise these are
  // the frame numbers in playing order, which may repeat or jump.
  std::vector<int> indices = {};
  // Only the two dance rows of spooky override this, with 12.
  double rate = 24;
};

// One expected table entry, filled by position, so reordering these fields would silently shift
// the two trailing flags or fail to compile. The first test reads everything but those flags; the
// second reads the flags and uses the rest to build a matching sheet.
struct Golden {
  std::string path;
  // nullopt is itself an expected value, as for gf and vireel, and must match exactly.
  std::optional<std::string> library;
  // Chooses the sheet format the second test registers; only spirit sets it.
  bool packer;
  std::vector<GoldenRow> rows;
  // The flip as it stands on an opponent-side character: true for the bf keys and vex, false for
  // the others.
  bool flipX;
  // False for the entries whose path lies under retro/, true for the rest.
  bool smooth;
};

// Both ends are included, so span(0, 12) gives 13 numbers; a start above the end gives an empty
// list.
std::vector<int> span(int from, int to) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

// Sixteen numbers: 30, then 0 to 14. The left dance thus opens on the last frame of the beat and
// wraps to its start, and span(15, 29) carries on from there for the right dance.
std::vector<int> thirtyThenToFourteen() {
  std::vector<int> out{30};
  for (int i = 0; i <= 14; ++i) out.push_back(i);
  return out;
}

// The nine common rows come first and the optional ones are appended, because rows are compared by
// position. bf asks for both groups and gets 14 rows, bf-christmas gets 10 with hey, and bf-car
// gets the nine alone.
std::vector<GoldenRow> bfRows(bool hey, bool deaths) {
  // The 0 closing a sing prefix is part of the match: "BF NOTE UP" alone would also begin the
  // frames of "BF NOTE UP MISS", while "BF NOTE UP0" fits only numbered frames such as "BF NOTE
  // UP0000".
  std::vector<GoldenRow> rows = {
      {"idle", "BF idle dance", false, {{-5, 0}}},
      {"singUP", "BF NOTE UP0", false, {{-29, 27}}},
      {"singLEFT", "BF NOTE LEFT0", false, {{12, -6}}},
      {"singRIGHT", "BF NOTE RIGHT0", false, {{-38, -7}}},
      {"singDOWN", "BF NOTE DOWN0", false, {{-10, -50}}},
      {"singUPmiss", "BF NOTE UP MISS", false, {{-29, 27}}},
      {"singLEFTmiss", "BF NOTE LEFT MISS", false, {{12, 24}}},
      {"singRIGHTmiss", "BF NOTE RIGHT MISS", false, {{-30, 21}}},
      {"singDOWNmiss", "BF NOTE DOWN MISS", false, {{-11, -19}}},
  };
  if (hey) rows.push_back({"hey", "BF HEY", false, {{7, 4}}});
  // The death rows and scared travel together; of these, deathLoop and scared are the looping
  // ones.
  if (deaths) {
    rows.push_back({"firstDeath", "BF dies", false, {{37, 11}}});
    rows.push_back({"deathLoop", "BF Dead Loop", true, {{37, 5}}});
    rows.push_back({"deathConfirm", "BF Dead confirm", false, {{37, 69}}});
    rows.push_back({"scared", "BF idle shaking", true, {{-4, 0}}});
  }
  return rows;
}

// Shared by gf and gf-christmas, which differ only in sheet and library, so an edit here changes
// what both keys expect. danceLeft and danceRight cut one prefix into two halves by index.
const std::vector<GoldenRow> kGfRows = {
    {"cheer", "GF Cheer", false, {{0, 0}}},
    {"singLEFT", "GF left note", false, {{0, -19}}},
    {"singRIGHT", "GF Right Note", false, {{0, -20}}},
    {"singUP", "GF Up Note", false, {{0, 4}}},
    {"singDOWN", "GF Down Note", false, {{0, -20}}},
    {"sad", "gf sad", false, {{-2, -2}}, span(0, 12)},
    {"danceLeft", "GF Dancing Beat", false, {{0, -9}}, thirtyThenToFourteen()},
    {"danceRight", "GF Dancing Beat", false, {{0, -9}}, span(15, 29)},
    {"hairBlow", "GF Dancing Beat Hair blowing", true, {{45, -8}}, span(0, 3)},
    {"hairFall", "GF Dancing Beat Hair Landing", false, {{0, -9}}, span(0, 11)},
    {"scared", "GF FEAR", true, {{-2, -17}}},
};

// The short girlfriend sheets have one prefix for everything. singUP is a single still frame with
// no offset, number 0 for gf-car and 2 for gf-pixel, while both dances do record an offset of {0,
// 0}.
std::vector<GoldenRow> smallGfRows(const std::string& prefix, int singUpIndex) {
  return {{"singUP", prefix, false, std::nullopt, {singUpIndex}},
          {"danceLeft", prefix, false, {{0, 0}}, thirtyThenToFourteen()},
          {"danceRight", prefix, false, {{0, 0}}, span(15, 29)}};
}

// Shared by mom and mom-car. "Mom Left Pose" and "Mom Pose Left" are two different prefixes, the
// first for singLEFT and the second for singRIGHT, so the word order must be kept.
const std::vector<GoldenRow> kMomRows = {
    {"idle", "Mom Idle", false, {{0, 0}}},           {"singUP", "Mom Up Pose", false, {{14, 71}}},
    {"singDOWN", "MOM DOWN POSE", false, {{20, -160}}}, {"singLEFT", "Mom Left Pose", false, {{250, -23}}},
    {"singRIGHT", "Mom Pose Left", false, {{10, -60}}},
};

// The two monster keys differ in their rows only by the singDOWN offset, {-30, -40} against {-40,
// -94}. The prefixes mix "monster" and "Monster", and the comparison is case-sensitive.
std::vector<GoldenRow> monsterRows(Offset down) {
  return {{"idle", "monster idle", false, {{0, 0}}},
          {"singUP", "monster up note", false, {{-20, 50}}},
          {"singDOWN", "monster down", false, down},
          {"singLEFT", "Monster left note", false, {{-30, 0}}},
          {"singRIGHT", "Monster Right note", false, {{-51, 0}}}};
}

// The player flag swaps the left and right prefixes, misses included, while names, order and
// offsets stay put. singLEFT keeps {65, 9} whether it reads "Vex NOTE LEFT0" for the player or
// "Vex Note Right0" for the opponent. These are the rows as the table gives them, before a
// Character does any mirroring of its own.
std::vector<GoldenRow> vexRows(bool player) {
  return {{"idle", "Vex Idle Dance", true, {{0, 0}}},
          {"singUP", "vex Up note0", false, {{-29, 27}}},
          {"singDOWN", "Vex Down Note0", false, {{200, -70}}},
          {"singLEFT", player ? "Vex NOTE LEFT0" : "Vex Note Right0", false, {{65, 9}}},
          {"singRIGHT", player ? "Vex Note Right0" : "Vex NOTE LEFT0", false, {{-68, -7}}},
          {"singRIGHTmiss", player ? "Vex Note Right Miss" : "Vex NOTE LEFT miss", false, {{-60, 41}}},
          {"singLEFTmiss", player ? "Vex NOTE LEFT miss" : "Vex Note Right Miss", false, {{62, 64}}},
          {"singUPmiss", "vex Up note miss", true, {{-19, 67}}},
          {"singDOWNmiss", "Vex Down Note MISS", true, {{210, -28}}}};
}

// p must end in a space, since the note name is glued straight on: "KOHAI " + "UP NOTE" gives
// "KOHAI UP NOTE". The idle prefix is passed whole because its casing differs from that of the
// notes.
std::vector<GoldenRow> kohaiRows(const std::string& idle, const std::string& p) {
  return {{"idle", idle, false, {{0, 0}}},
          {"singUP", p + "UP NOTE", false, {{5, 37}}},
          {"singLEFT", p + "LEFT NOTE", false, {{40, 0}}},
          {"singRIGHT", p + "RIGHT NOTE", false, {{0, 0}}},
          {"singDOWN", p + "DOWN NOTE", false, {{14, 0}}}};
}

// Key (with the player flag where it changes the rows) -> golden entry.
std::map<std::pair<std::string, bool>, Golden> golden() {
  // The same nine names in the same order as the common bf rows, each with a recorded offset of
  // {0, 0}. No closing 0 is needed here, as "NOTE" and "MISS" already tell the prefixes apart.
  const std::vector<GoldenRow> pixelBf = {
      {"idle", "BF IDLE", false, {{0, 0}}},           {"singUP", "BF UP NOTE", false, {{0, 0}}},
      {"singLEFT", "BF LEFT NOTE", false, {{0, 0}}},  {"singRIGHT", "BF RIGHT NOTE", false, {{0, 0}}},
      {"singDOWN", "BF DOWN NOTE", false, {{0, 0}}},  {"singUPmiss", "BF UP MISS", false, {{0, 0}}},
      {"singLEFTmiss", "BF LEFT MISS", false, {{0, 0}}}, {"singRIGHTmiss", "BF RIGHT MISS", false, {{0, 0}}},
      {"singDOWNmiss", "BF DOWN MISS", false, {{0, 0}}},
  };
  // vex is the only key with an entry under true, so a lookup for any other player must fall back
  // to false. Two rows may share a prefix, as singUP and firstDeath of bf-pixel-dead do, and two
  // keys may share a sheet, as kohai and kohai-angry do.
  std::map<std::pair<std::string, bool>, Golden> table = {
      {{"bf", false}, {"BOYFRIEND", "shared", false, bfRows(true, true), true, true}},
      {{"bf-car", false}, {"bfCar", "week4", false, bfRows(false, false), true, true}},
      {{"bf-christmas", false}, {"christmas/bfChristmas", "week5", false, bfRows(true, false), true, true}},
      {{"bf-pixel", false}, {"retro/bfPixel", "week6", false, pixelBf, true, false}},
      {{"bf-pixel-dead", false},
       {"retro/bfPixelsDEAD", "week6", false,
        {{"singUP", "BF Dies pixel", false, std::nullopt},
         {"firstDeath", "BF Dies pixel", false, {{0, 0}}},
         {"deathLoop", "Retry Loop", true, {{-37, 0}}},
         {"deathConfirm", "RETRY CONFIRM", false, {{-37, 0}}}},
        true, false}},
      {{"dad", false},
       {"SIRE_ASSETS", "shared", false,
        {{"idle", "Dad idle dance", true, {{0, 0}}},
         {"singUP", "Dad Sing Note UP", true, {{-6, 50}}},
         {"singRIGHT", "Dad Sing Note RIGHT", true, {{0, 27}}},
         {"singDOWN", "Dad Sing Note DOWN", true, {{0, -30}}},
         {"singLEFT", "Dad Sing Note LEFT", true, {{-10, 10}}}},
        false, true}},
      {{"vireel", false},
       {"Vireel/Vireel_Assest", std::nullopt, false,
        {{"idle", "vireel idle", false, {{0, 0}}},
         {"singUP", "vireel UP", false, {{0, 50}}},
         {"singRIGHT", "vireel RIGHT", false, {{0, 0}}},
         {"singLEFT", "vireel LEFT", false, {{0, 0}}},
         {"singDOWN", "vireel DOWN", false, {{20, -70}}}},
        false, true}},
      {{"gf", false}, {"GF_assets", std::nullopt, false, kGfRows, false, true}},
      {{"gf-christmas", false}, {"christmas/gfChristmas", "week5", false, kGfRows, false, true}},
      {{"gf-car", false}, {"gfCar", "week4", false, smallGfRows("GF Dancing Beat Hair blowing CAR", 0), false, true}},
      {{"gf-pixel", false}, {"retro/gfPixel", "week6", false, smallGfRows("GF IDLE", 2), false, false}},
      {{"mom", false}, {"Mom_Assets", "week4", false, kMomRows, false, true}},
      {{"mom-car", false}, {"momCar", "week4", false, kMomRows, false, true}},
      {{"monster", false}, {"Monster_Assets", "week2", false, monsterRows({{-30, -40}}), false, true}},
      {{"monster-christmas", false},
       {"christmas/monsterChristmas", "week5", false, monsterRows({{-40, -94}}), false, true}},
      {{"parents-christmas", false},
       {"christmas/mom_dad_christmas_assets", "week5", false,
        {{"idle", "Parent Christmas Idle", false, {{0, 0}}},
         {"singUP", "Parent Up Note Dad", false, {{-47, 24}}},
         {"singDOWN", "Parent Down Note Dad", false, {{-31, -29}}},
         {"singLEFT", "Parent Left Note Dad", false, {{-30, 16}}},
         {"singRIGHT", "Parent Right Note Dad", false, {{-1, -23}}},
         {"singUP-alt", "Parent Up Note Mom", false, {{-47, 24}}},
         {"singDOWN-alt", "Parent Down Note Mom", false, {{-30, -27}}},
         {"singLEFT-alt", "Parent Left Note Mom", false, {{-30, 15}}},
         {"singRIGHT-alt", "Parent Right Note Mom", false, {{-1, -24}}}},
        false, true}},
      {{"vex", false}, {"Vex_Zorbit_assetss", "week3", false, vexRows(false), true, true}},
      {{"vex", true}, {"Vex_Zorbit_assetss", "week3", false, vexRows(true), true, true}},
      {{"kohai", false}, {"retro/kohai", "week6", false, kohaiRows("Kohai Idle", "KOHAI "), false, false}},
      {{"kohai-angry", false},
       {"retro/kohai", "week6", false, kohaiRows("Angry Kohai Idle", "Angry Kohai "), false, false}},
      {{"spirit", false},
       {"retro/spirit", "week6", true,
        {{"idle", "idle spirit_", false, {{-220, -280}}},
         {"singUP", "up_", false, {{-220, -240}}},
         {"singRIGHT", "right_", false, {{-220, -280}}},
         {"singLEFT", "left_", false, {{-200, -280}}},
         {"singDOWN", "spirit down_", false, {{170, 110}}}},
        false, false}},
      {{"spooky", false},
       {"spooky_kids_assets", "week2", false,
        {{"singUP", "spooky UP NOTE", false, {{-20, 26}}},
         {"singDOWN", "spooky DOWN note", false, {{-50, -130}}},
         {"singLEFT", "note sing left", false, {{130, -10}}},
         {"singRIGHT", "spooky sing right", false, {{-130, -14}}},
         {"danceLeft", "spooky dance idle", false, {{0, 0}}, {0, 2, 6}, 12},
         {"danceRight", "spooky dance idle", false, {{0, 0}}, {8, 10, 12, 14}, 12}},
        false, true}},
  };
  return table;
}

}  // namespace

TEST(CharacterGolden, EveryKeyMatchesItsGoldenEntry) {
  const auto table = golden();
  std::set<std::string> goldenKeys;
  // Drops the player flag, so the two vex entries count as one key.
  for (const auto& [id, entry] : table) goldenKeys.insert(id.first);
  const auto& keys = CharacterTable::keys();
  // Set equality works both ways: a key added to the table without a golden entry fails, and so
  // does a golden entry whose key has gone.
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), goldenKeys);

  for (const auto& key : keys) {
    for (bool player : {false, true}) {
      SCOPED_TRACE(key + (player ? " (player)" : ""));
      auto it = table.find({key, player});
      // Falling back to the opponent's entry also checks that the player flag changes nothing for
      // keys other than vex.
      if (it == table.end()) it = table.find({key, false});
      const Golden& want = it->second;
      const auto got = CharacterTable::find(key, player);
      // Has to stop the test on failure, because the result is dereferenced from here on.
      ASSERT_TRUE(got);
      EXPECT_EQ(got->path, want.path);
      EXPECT_EQ(got->library, want.library);
      EXPECT_EQ(got->packer, want.packer);
      // Also fatal: the loop below indexes both lists by the golden size.
      ASSERT_EQ(got->rows.size(), want.rows.size());
      // Compared position by position, so the same rows in another order fail.
      for (size_t i = 0; i < want.rows.size(); ++i) {
        const auto& g = got->rows[i];
        const auto& w = want.rows[i];
        EXPECT_EQ(g.name, w.name) << i;
        EXPECT_EQ(g.prefix, w.prefix) << w.name;
        EXPECT_EQ(g.indices, w.indices) << w.name;
        EXPECT_EQ(g.frameRate, w.rate) << w.name;
        EXPECT_EQ(g.looped, w.looped) << w.name;
        EXPECT_EQ(g.offset, w.offset) << w.name;
      }
    }
  }
}

// The steps after the rows, on a character of the opponent's side (no mirroring of its own).
TEST(CharacterGolden, EntriesLeaveTheFlipAndSmoothingOfTheirGoldenEntry) {
  const auto table = golden();
  for (const auto& [id, want] : table) {
    // The characters here are built on the opponent's side, so the player entry of vex does not
    // apply.
    if (id.second) continue;
    SCOPED_TRACE(id.first);
    // Fresh assets for each entry, so a sheet left by one key cannot serve the next; kohai and
    // kohai-angry use the same path with different frames.
    stagetest::StageAssets assets;
    std::vector<stagetest::FrameSpec> frames;
    // Rows with a common prefix, such as the two dances of gf, would ask for the same frames
    // twice; the set lets each name in once. Numbers 0 to 30 reach the highest index used by a
    // row, the 30 that opens danceLeft.
    std::set<std::string> named;
    for (const auto& row : want.rows)
      for (const auto& f : stagetest::numbered(row.prefix, 0, 30, 10, 10))
        if (named.insert(f.name).second) frames.push_back(f);
    // The sheet must be registered in the entry's own format, and before the Character below is
    // built.
    if (want.packer)
      assets.packer(want.path, want.library, frames);
    else
      assets.sparrow(want.path, want.library, frames);
    Character c(0, 0, id.first, false);
    EXPECT_EQ(c.flipX, want.flipX);
    EXPECT_EQ(c.antialiasing, want.smooth);
  }
}
