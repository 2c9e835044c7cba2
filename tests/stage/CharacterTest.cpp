/*
 * Exercises Character and Boyfriend on made-up sheets: the rows they define, the pose they start
 * in, their size and mirroring, and how singing, missing, dying and dancing follow one another.
 * sheetFor reads the key's table entry and registers just the frames its rows ask for, so it has
 * to run before a character of that key is built. Time moves only through update(), often with 0,
 * after finish() has put an animation at its end. The step length and pixel zoom are process-wide,
 * so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Conductor.h"
#include "play/PlayState.h"
#include "stage/Boyfriend.h"
#include "stage/Character.h"
#include "stage/CharacterTable.h"
#include "stage/StageFixture.h"

namespace {

using stagetest::FrameSpec;
using stagetest::numbered;

// A sheet with the frames every row of the key asks for: 12 per prefix row, one per index.
void sheetFor(stagetest::StageAssets& assets, const std::string& key, bool isPlayer = false) {
  // The flag is passed on because the rows of vex depend on it.
  auto entry = CharacterTable::find(key, isPlayer);
  ASSERT_TRUE(entry) << key;
  std::vector<FrameSpec> frames;
  // Rows can share frames, as the singUP and danceLeft rows of gf-car both use number 0, so each
  // name goes in once.
  std::set<std::string> seen;
  auto addFrame = [&](const FrameSpec& f) {
    if (seen.insert(f.name).second) frames.push_back(f);
  };
  for (const auto& row : entry->rows) {
    // Without indices a row gets numbers 0 to 11, the 12 frames that the row test counts. With
    // indices it gets exactly the numbers listed.
    if (row.indices.empty())
      for (const auto& f : numbered(row.prefix, 0, 11, 100, 100)) addFrame(f);
    else
      for (int i : row.indices) addFrame(numbered(row.prefix, i, i, 100, 100)[0]);
  }
  if (entry->packer)
    assets.packer(entry->path, entry->library, frames);
  else
    assets.sparrow(entry->path, entry->library, frames);
}

// Follows the animation's first entry, an index into the sheet, to the frame's name. A missing or
// empty animation gives "", which fails a check for a non-empty prefix instead of crashing.
std::string firstFrameName(Character& c, const std::string& anim) {
  FlxAnimation* a = c.animation.getByName(anim);
  if (!a || a->frames.empty()) return "";
  return c.frames()->frames[a->frames[0]].name;
}

class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override { savedStep_ = Conductor::stepCrochet; }
  void TearDown() override {
    Conductor::stepCrochet = savedStep_;
    // PixelSizes lowers the zoom to 3, which would otherwise resize pixel characters in later
    // tests.
    PlayState::daPixelZoom = 6;
  }
  stagetest::StageAssets assets;

 private:
  double savedStep_ = 0;
};

TEST_F(CharacterTest, EveryKeyDefinesItsRowsFromItsSheet) {
  for (const auto& key : CharacterTable::keys()) {
    SCOPED_TRACE(key);
    // Registered right before the character because kohai and kohai-angry put different frames
    // under one path.
    sheetFor(assets, key);
    Character c(0, 0, key);
    const auto entry = CharacterTable::find(key, false);
    for (const auto& row : entry->rows) {
      FlxAnimation* anim = c.animation.getByName(row.name);
      ASSERT_NE(anim, nullptr) << row.name;
      EXPECT_EQ(anim->looped, row.looped) << row.name;
      EXPECT_EQ(anim->frameRate, row.frameRate) << row.name;
      EXPECT_EQ(anim->numFrames(), row.indices.empty() ? 12 : static_cast<int>(row.indices.size())) << row.name;
      // A row without an offset must leave no entry at all, not a zero one.
      EXPECT_EQ(c.animOffsets.count(row.name), row.offset ? 1u : 0u) << row.name;
      // rfind with position 0 can match only at the start, so a result of 0 means the name begins
      // with the prefix.
      EXPECT_EQ(firstFrameName(c, row.name).rfind(row.prefix, 0), 0u) << row.name;
    }
  }
}

TEST_F(CharacterTest, TableSpotChecks) {
  // framePrefix may be a whole frame name: "GF IDLE0002" pins the index as well as the prefix.
  // Where hasOffset is false, ox and oy still hold what playing the row must leave, which is 0.
  struct Case {
    std::string key, anim, framePrefix;
    bool hasOffset;
    double ox, oy;
  };
  const Case cases[] = {
      {"mom", "singRIGHT", "Mom Pose Left", true, 10, -60},
      {"monster-christmas", "singDOWN", "monster down", true, -40, -94},
      {"monster", "singDOWN", "monster down", true, -30, -40},
      {"vex", "singLEFT", "Vex Note Right0", true, 65, 9},
      {"gf-car", "singUP", "GF Dancing Beat Hair blowing CAR0000", false, 0, 0},
      {"gf-pixel", "singUP", "GF IDLE0002", false, 0, 0},
      {"bf-pixel-dead", "singUP", "BF Dies pixel", false, 0, 0},
      {"kohai-angry", "singUP", "Angry Kohai UP NOTE", true, 5, 37},
      {"spirit", "singDOWN", "spirit down_", true, 170, 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + " " + c.anim);
    sheetFor(assets, c.key);
    Character character(0, 0, c.key);
    EXPECT_EQ(firstFrameName(character, c.anim).rfind(c.framePrefix, 0), 0u);
    ASSERT_EQ(character.animOffsets.count(c.anim), c.hasOffset ? 1u : 0u);
    character.playAnim(c.anim);
    EXPECT_DOUBLE_EQ(character.offset.x, c.ox);
    EXPECT_DOUBLE_EQ(character.offset.y, c.oy);
  }
}

// Characters that sway start on danceRight with danced set, the others on idle. bf-pixel-dead
// starts on firstDeath although singUP is the first row of its entry.
TEST_F(CharacterTest, FirstAnimationAfterConstruction) {
  struct Case {
    const char* key;
    const char* anim;
    bool danced;
  };
  const Case cases[] = {{"bf", "idle", false},          {"dad", "idle", false},        {"gf", "danceRight", true},
                        {"spooky", "danceRight", true}, {"gf-pixel", "danceRight", true},
                        {"bf-pixel-dead", "firstDeath", false}};
  for (const auto& c : cases) {
    sheetFor(assets, c.key);
    Character character(0, 0, c.key);
    EXPECT_EQ(character.animation.name(), c.anim) << c.key;
    EXPECT_EQ(character.danced, c.danced) << c.key;
  }
}

TEST_F(CharacterTest, PixelSizes) {
  sheetFor(assets, "bf-pixel");
  Character bf(0, 0, "bf-pixel");
  // The frame is 100 wide and high, so the hitbox is 100 short of six times the frame.
  EXPECT_DOUBLE_EQ(bf.width, 500);
  EXPECT_DOUBLE_EQ(bf.height, 500);
  EXPECT_FALSE(bf.antialiasing);

  sheetFor(assets, "gf-pixel");
  // Set before the character is built; 100 * 3 = 300 shows that gf-pixel takes its size from this
  // value.
  PlayState::daPixelZoom = 3;
  Character gf(0, 0, "gf-pixel");
  EXPECT_DOUBLE_EQ(gf.width, 300);
}

TEST_F(CharacterTest, GirlfriendDancedFlagFollowsSingsAndDances) {
  sheetFor(assets, "gf");
  sheetFor(assets, "gf-car");
  struct Case {
    const char* key;
    const char* sing;
    const char* nextDance;
  };
  // Fresh girlfriends have danced true, so a plain dance would give danceLeft.
  const Case cases[] = {{"gf", "singLEFT", "danceLeft"},  {"gf", "singRIGHT", "danceRight"},
                        {"gf", "singUP", "danceRight"},   {"gf", "singDOWN", "danceRight"},
                        {"gf", "cheer", "danceLeft"},     {"gf-car", "singLEFT", "danceLeft"}};
  // A new character for each case, since every sing and dance may change the flag. danceRight
  // after singRIGHT, singUP or singDOWN means the sing left danced false; cheer leaves it true.
  for (const auto& c : cases) {
    Character gf(0, 0, c.key);
    gf.playAnim(c.sing);
    gf.dance();
    EXPECT_EQ(gf.animation.name(), c.nextDance) << c.key << " " << c.sing;
  }
  Character gf(0, 0, "gf");
  // While the hair blows, dance() must not replace the animation.
  gf.playAnim("hairBlow");
  gf.dance();
  EXPECT_EQ(gf.animation.name(), "hairBlow");
  gf.playAnim("hairFall");
  // Read before the update, to show that the switch from hairFall to danceRight leaves the flag
  // alone.
  const bool danced = gf.danced;
  gf.animation.finish();
  gf.update(0);
  EXPECT_EQ(gf.animation.name(), "danceRight");
  EXPECT_EQ(gf.danced, danced);
}

TEST_F(CharacterTest, OpponentReturnsToDancingAfterTheHoldLimit) {
  Conductor::stepCrochet = 150;
  struct Case {
    const char* key;
    double limit;
  };
  // A step of 150 ms makes the limits 4 steps for mom (4 * 0.15 = 0.6) and 6.1 for dad (6.1 * 0.15
  // = 0.915).
  for (const Case c : {Case{"mom", 0.6}, Case{"dad", 0.915}}) {
    sheetFor(assets, c.key);
    Character opponent(0, 0, c.key);
    opponent.playAnim("singUP");
    // One millisecond short of the limit still sings; the next update reaches it, starts idle and
    // zeroes the timer.
    opponent.update(c.limit - 0.001);
    EXPECT_EQ(opponent.animation.name(), "singUP") << c.key;
    opponent.update(0.001);
    EXPECT_EQ(opponent.animation.name(), "idle") << c.key;
    EXPECT_DOUBLE_EQ(opponent.holdTimer, 0) << c.key;
  }
  // Keys of the player's own drawings never return by themselves.
  sheetFor(assets, "bf");
  Character bf(0, 0, "bf");
  bf.playAnim("singUP");
  bf.update(5);
  EXPECT_EQ(bf.animation.name(), "singUP");
}

TEST_F(CharacterTest, BoyfriendMissReturnsToIdleFromFrameTenAndDeathLoops) {
  sheetFor(assets, "bf");
  Boyfriend bf(0, 0, "bf");
  bf.playAnim("singLEFTmiss");
  bf.holdTimer = 3;
  bf.animation.finish();
  bf.update(0);
  EXPECT_EQ(bf.animation.name(), "idle");
  // The sheet gives idle 12 frames, 0 to 11, so frame 10 exists to start from.
  EXPECT_EQ(bf.animation.curFrame(), 10);
  EXPECT_DOUBLE_EQ(bf.holdTimer, 3);  // the miss still counted as singing in that update
  // Only this second update sees idle from the start, and so clears the timer.
  bf.update(0);
  EXPECT_DOUBLE_EQ(bf.holdTimer, 0);

  bf.playAnim("firstDeath");
  bf.animation.finish();
  bf.update(0);
  EXPECT_EQ(bf.animation.name(), "deathLoop");
  EXPECT_DOUBLE_EQ(bf.offset.x, 37);
}

// A player character gets the opposite flip: bf goes from true to false, dad from false to true.
// Except for bf, its left and right frames are swapped too, so dad's singLEFT shows the RIGHT
// drawings. For vex the player rows are already swapped in the table and the mirroring swaps them
// back, so both sides show "Vex Note Right0".
TEST_F(CharacterTest, PlayerMirroring) {
  struct Case {
    std::string key;
    bool player;
    bool flipX;
    std::string singLeftFrames;  // prefix the frames of singLEFT come from; "" when it has none
  };
  const Case cases[] = {{"bf", false, true, "BF NOTE LEFT0"},
                        {"bf", true, false, "BF NOTE LEFT0"},
                        {"vex", true, false, "Vex Note Right0"},
                        {"vex", false, true, "Vex Note Right0"},
                        {"dad", true, true, "Dad Sing Note RIGHT"},
                        {"gf-car", true, true, ""},
                        {"nobody", true, true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + (c.player ? " player" : " opponent"));
    // An unknown key has no entry to build a sheet from, and sheetFor would fail on it.
    if (CharacterTable::find(c.key, c.player)) sheetFor(assets, c.key, c.player);
    Character character(0, 0, c.key, c.player);
    EXPECT_EQ(character.flipX, c.flipX);
    const std::string frame = firstFrameName(character, "singLEFT");
    // An empty prefix would match whatever name came back, so the cases without singLEFT are
    // compared for equality.
    if (c.singLeftFrames.empty()) {
      EXPECT_EQ(frame, "");
    } else {
      EXPECT_EQ(frame.rfind(c.singLeftFrames, 0), 0u) << frame;
    }
  }
  sheetFor(assets, "vex", true);
  Character vex(0, 0, "vex", true);
  // The misses are swapped as well: the player's table row reads "Vex NOTE LEFT miss".
  EXPECT_EQ(firstFrameName(vex, "singLEFTmiss").rfind("Vex Note Right Miss", 0), 0u);
  vex.playAnim("singLEFT");
  EXPECT_DOUBLE_EQ(vex.offset.x, 65);  // offsets stay with the names
}

TEST_F(CharacterTest, UnknownKeyHasNothingAndNeverSings) {
  Conductor::stepCrochet = 150;
  // Keys match exactly, so a change of case or a trailing space makes "bf" unknown.
  for (const char* key : {"nobody", "BF", "bf "}) {
    Boyfriend ghost(0, 0, key);
    EXPECT_EQ(ghost.animation.curAnim(), nullptr) << key;
    EXPECT_TRUE(ghost.animOffsets.empty()) << key;
    // Playing a name that was never defined must start nothing, so even ten seconds leave the hold
    // timer and offset at 0.
    ghost.playAnim("singUP");
    ghost.update(10);
    EXPECT_DOUBLE_EQ(ghost.holdTimer, 0) << key;
    EXPECT_DOUBLE_EQ(ghost.offset.x, 0) << key;
  }
}

TEST_F(CharacterTest, DebugModeStopsDancingButNotTheHoldReset) {
  Conductor::stepCrochet = 150;
  sheetFor(assets, "mom");
  Character mom(0, 0, "mom");
  mom.debugMode = true;
  mom.playAnim("singUP");
  // 0.7 is past mom's limit of 0.6, so the timer is cleared while singUP stays, as debugMode keeps
  // the dance from starting.
  mom.update(0.7);
  EXPECT_EQ(mom.animation.name(), "singUP");
  EXPECT_DOUBLE_EQ(mom.holdTimer, 0);
}

}  // namespace
