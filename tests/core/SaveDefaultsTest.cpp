/*
 * Checks what TyvoEngineData::initSave does to a save slot: it fills in missing fields, replaces
 * an unusable fpsCap, and applies the result to Main and Conductor. The slot comes from
 * SaveSlotTest; the values in Main are static, so the fixture keeps and restores them around each
 * test. Tests set fields first, call initSave, then look at both the slot and the applied state.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Conductor.h"
#include "core/Main.h"
#include "core/TyvoEngineData.h"

namespace {

class SaveDefaults : public coretest::SaveSlotTest {
 protected:
  void SetUp() override {
    SaveSlotTest::SetUp();
    savedCap_ = Main::getFPSCap();
    savedWatermarks_ = Main::watermarks;
  }
  void TearDown() override {
    // Main is restored while the base fixture's slot is still set up, the reverse of the order in
    // SetUp.
    Main::setFPSCap(savedCap_);
    Main::watermarks = savedWatermarks_;
    SaveSlotTest::TearDown();
  }
  double savedCap_ = 0;
  bool savedWatermarks_ = true;
};

TEST_F(SaveDefaults, EmptySlotGetsTheDefaultsInOrderWithTheirKindsAndNoFlush) {
  TyvoEngineData::initSave();
  const Dynamic expected = Dynamic::parse(R"({
    "newInput": true, "downscroll": false, "dfjk": false, "accuracyDisplay": true, "offset": 0,
    "songPosition": false, "fps": false, "changedHitX": -1, "changedHitY": -1, "changedHit": false,
    "fpsRain": false, "fpsCap": 120, "scrollSpeed": 1, "npsDisplay": false, "frames": 10,
    "accuracyMod": 1, "watermark": true})");
  // Compared as text, because JSON equality treats 10 and 10.0 as the same number and would miss a
  // changed kind.
  EXPECT_EQ(FlxG::save.data().dump(), expected.dump()) << "same fields, order and kinds (Int stays Int)";
  EXPECT_FALSE(std::filesystem::exists(slotFile())) << "defaults wait for the next flush";
  EXPECT_EQ(Conductor::safeZoneOffset, 166);
  EXPECT_TRUE(Main::watermarks);
  EXPECT_EQ(Main::getFPSCap(), 120);
}

TEST_F(SaveDefaults, FpsCapOutsideItsRangeBecomes120) {
  struct Case {
    Dynamic stored;
    Dynamic expected;
  };
  // 60 and 285 are the inclusive ends of the range. A usable value keeps its kind, so 144.0 stays
  // a float, while null, text and booleans give way to 120.
  const Case cases[] = {
      {300, 120}, {286, 120}, {285, 285}, {60, 60}, {59, 120}, {144.0, 144.0}, {nullptr, 120}, {"fast", 120},
      {true, 120},
  };
  for (const auto& c : cases) {
    FlxG::save.set(SaveData::fpsCap, c.stored);
    TyvoEngineData::initSave();
    EXPECT_EQ(FlxG::save.get(SaveData::fpsCap).dump(), c.expected.dump()) << c.stored.dump();
    EXPECT_EQ(Main::getFPSCap(), c.expected.get<double>()) << c.stored.dump();
  }
}

TEST_F(SaveDefaults, StoredValuesKeepTheirKindAndAreApplied) {
  FlxG::save.set(SaveData::scrollSpeed, 2.5);
  FlxG::save.set(SaveData::watermark, false);
  FlxG::save.set(SaveData::frames, 5);
  FlxG::save.set(SaveData::changedHit, true);
  FlxG::save.set(SaveData::downscroll, "yes");
  TyvoEngineData::initSave();
  EXPECT_EQ(FlxG::save.get(SaveData::scrollSpeed).dump(), "2.5");
  EXPECT_FALSE(Main::watermarks);
  EXPECT_EQ(Conductor::safeZoneOffset, 83);
  EXPECT_TRUE(FlxG::save.get(SaveData::changedHitX).is_null()) << "coordinates are written only with changedHit";
  EXPECT_EQ(FlxG::save.get(SaveData::downscroll), "yes") << "a value of another kind is not missing";
  // The fixture does not restore Conductor, so its timings are worked out again from 10 frames;
  // otherwise the 83 from 5 frames would carry over into later tests.
  FlxG::save.set(SaveData::frames, 10);
  Conductor::recalculateTimings();
}

TEST_F(SaveDefaults, KindsSurviveAFlushAndARebind) {
  TyvoEngineData::initSave();
  // Puts a fraction beside the whole numbers, so the reread shows both kinds surviving the file.
  FlxG::save.set(SaveData::offset, 0.5);
  const std::string written = FlxG::save.data().dump();
  ASSERT_TRUE(FlxG::save.flush());
  const Dynamic reread = recordOnDisk();
  EXPECT_EQ(reread.dump(), written);
  EXPECT_TRUE(reread["fpsCap"].is_number_integer());
  EXPECT_TRUE(reread["offset"].is_number_float());
}

}  // namespace
