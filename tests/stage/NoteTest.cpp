/*
 * Checks how notes choose their animation, size and position when constructed and how their hit
 * flags follow the song position. Note reads the stage, the song and the conductor's timing from
 * statics, so each test sets those before it builds or updates notes. The fixture provides one
 * atlas sheet for the normal look and two plain grids for the pixel look. Hold tails are built in
 * order, each given the note before it, because a new tail changes its predecessor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Conductor.h"
#include "play/PlayState.h"
#include "stage/Note.h"
#include "stage/StageFixture.h"

namespace {

using stagetest::numbered;

class NoteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<stagetest::FrameSpec> frames;
    // Heads go in first so that the first frame of the sheet is 160 wide; the tail centring
    // checked in SheetAndOffsetByStage depends on that.
    for (const char* head : {"purple0", "blue0", "green0", "red0"})
      for (auto f : numbered(head, 0, 1, 160, 160)) frames.push_back(f);
    // The spelling "pruple" is part of the frame name and must stay, since it is the only purple
    // end frame in this sheet.
    for (const char* end : {"pruple end hold", "blue hold end", "green hold end", "red hold end"})
      for (auto f : numbered(end, 0, 0, 50, 64)) frames.push_back(f);
    for (const char* piece : {"purple hold piece", "blue hold piece", "green hold piece", "red hold piece"})
      for (auto f : numbered(piece, 0, 0, 50, 44)) frames.push_back(f);
    assets.sparrow("NOTE_assets", std::nullopt, frames);
    assets.image("retro/pixelUI/arrows-pixels", std::nullopt, 68, 85);
    assets.image("retro/pixelUI/arrowEnds", std::nullopt, 28, 12);
    // TearDown restores by index, so the order here must match it.
    saved_ = {Conductor::songPosition, Conductor::safeZoneOffset, Conductor::stepCrochet};
    PlayState::curStage = "stage";
    PlayState::SONG.reset();
  }
  void TearDown() override {
    Conductor::songPosition = saved_[0];
    Conductor::safeZoneOffset = saved_[1];
    Conductor::stepCrochet = saved_[2];
    PlayState::curStage.clear();
    PlayState::SONG.reset();
  }

  stagetest::StageAssets assets;

 private:
  std::vector<double> saved_;
};

TEST_F(NoteTest, PlayerHitWindowIsHalfZoneEarlyToWholeZoneLate) {
  Conductor::songPosition = 1000;
  Conductor::safeZoneOffset = 166;
  struct Case {
    double time;
    bool canBeHit, tooLate;
  };
  // With the song at 1000 and a zone of 166, a note is hittable strictly between 834 and 1083,
  // that is 1000 - 166 and 1000 + 83. At exactly 834 it is neither hittable nor late; at 833 it is
  // late and fades to 0.3.
  const Case cases[] = {{1082, true, false}, {1083, false, false}, {835, true, false},
                        {834, false, false}, {833, false, true}};
  for (const auto& c : cases) {
    Note note(c.time, 0);
    note.mustPress = true;
    note.update(0);
    EXPECT_EQ(note.canBeHit, c.canBeHit) << c.time;
    EXPECT_EQ(note.tooLate, c.tooLate) << c.time;
    EXPECT_DOUBLE_EQ(note.alpha(), c.tooLate ? 0.3 : 1.0) << c.time;
  }
}

TEST_F(NoteTest, OpponentNoteIsReachedAtItsTimeAndNeverHittable) {
  // Without mustPress the note belongs to the opponent and counts as hit once the song position
  // reaches its time, with no window around it.
  Note note(1000, 2);
  Conductor::songPosition = 999.9;
  note.update(0);
  EXPECT_FALSE(note.wasGoodHit);
  Conductor::songPosition = 1000;
  note.update(0);
  EXPECT_TRUE(note.wasGoodHit);
  EXPECT_FALSE(note.canBeHit);
}

TEST_F(NoteTest, ConstructionClampsTimeAndPlacesByLane) {
  Note early(-20, 3);
  EXPECT_DOUBLE_EQ(early.strumTime, 0);
  EXPECT_DOUBLE_EQ(early.x, 50 + 112 * 3);
  EXPECT_DOUBLE_EQ(early.y, -2000);
  EXPECT_EQ(early.animation.name(), "redScroll");
  EXPECT_EQ(early.prevNote, &early);
  EXPECT_EQ(early.width, 112);  // 160 * 0.7

  // Lane 5 is outside the four lanes, so the note gets no animation and stays at the base x of 50.
  Note outside(0, 5);
  EXPECT_EQ(outside.animation.curAnim(), nullptr);
  EXPECT_DOUBLE_EQ(outside.x, 50);
}

TEST_F(NoteTest, TailChainStretchesEveryPieceButTheLastAtTheNotePassSpeed) {
  Conductor::stepCrochet = 150;
  PlayState::SONG = std::make_shared<SongData>();
  PlayState::SONG->speed = 2.5;
  Note head(0, 1);
  const double headScale = head.scale.y;
  std::vector<std::unique_ptr<Note>> tails;
  Note* prev = &head;
  // Each tail is heap-allocated, so the pointer to the previous one stays valid when the vector
  // grows.
  for (int i = 0; i < 3; ++i) {
    tails.push_back(std::make_unique<Note>(150.0 * (i + 1), 1, prev, true));
    prev = tails.back().get();
  }
  EXPECT_EQ(head.animation.name(), "blueScroll");
  EXPECT_DOUBLE_EQ(head.scale.y, headScale);
  const double base = tails[2]->scale.y;
  EXPECT_EQ(tails[2]->animation.name(), "blueholdend");
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(tails[i]->animation.name(), "bluehold") << i;
    // Adding a tail turns the one before it into a hold piece and stretches it by stepCrochet /
    // 100 * 1.8 * speed, here 1.5 * 1.8 * 2.5 = 6.75. The last tail is never followed, so its
    // scale is the base, and the head keeps its own scale.
    EXPECT_NEAR(tails[i]->scale.y, base * 1.5 * 1.8 * 2.5, 1e-9) << i;
    EXPECT_DOUBLE_EQ(tails[i]->alpha(), 0.6);
  }
}

TEST_F(NoteTest, SheetAndOffsetByStage) {
  struct Case {
    const char* stage;
    bool pixel;
    double extraX;
  };
  // "schoolX" separates the two rules: the 30 pixel shift goes by the start of the name, the pixel
  // sheets only by the exact stage names.
  const Case cases[] = {{"school", true, 30}, {"schoolEvil", true, 30}, {"schoolX", false, 30}, {"stage", false, 0}};
  for (const auto& c : cases) {
    PlayState::curStage = c.stage;
    Note head(0, 0);
    Note tail(0, 0, &head, true);
    // Normal heads are 160 * 0.7 = 112 wide; pixel heads are a quarter of 68, 17, times 6 = 102.
    // Tails follow the same scales: 50 * 0.7 = 35 and 7 * 6 = 42.
    EXPECT_EQ(head.width, c.pixel ? 102 : 112) << c.stage;
    EXPECT_EQ(head.antialiasing, !c.pixel) << c.stage;
    EXPECT_EQ(tail.width, c.pixel ? 42 : 35) << c.stage;
    EXPECT_EQ(tail.animation.name(), "purpleholdend") << c.stage;
    // Centred on the sheet's first frame (the pixel tail sheet is already its own size),
    // then shifted on every stage named like the school.
    const double firstFrameHalf = c.pixel ? tail.width / 2 : head.width / 2;
    // On "stage" the centre is 50 + 56 = 106, so a tail 35 wide has x 88.5. On "school" it is 50 +
    // 21 + 30 = 101, giving x 80.
    EXPECT_DOUBLE_EQ(tail.x + tail.width / 2, 50 + firstFrameHalf + c.extraX) << c.stage;
    if (c.pixel) {
      EXPECT_FALSE(tail.animation.exists("purpleScroll")) << c.stage;
      EXPECT_EQ(tail.animation.getByName("redhold")->frames, std::vector<int>{3});
    }
  }
}

}  // namespace
