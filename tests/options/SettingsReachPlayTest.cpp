// Settings changed on the options screen take effect in the next song.
#include <gtest/gtest.h>

#include "core/Conductor.h"
#include "core/Main.h"
#include "engine/display/FlxSprite.h"
#include "engine/text/FlxText.h"
#include "options/OptionsMenu.h"
#include "options/ScreenFixture.h"
#include "play/PlayState.h"
#include "stage/Note.h"

namespace {

using optionstest::ScreenFixture;
using SettingsReachPlay = ScreenFixture;

TEST_F(SettingsReachPlay, ValuesAndTogglesSetOnTheOptionsScreenShapeTheNextSong) {
  open<OptionsMenu>();
  auto taps = [this](FlxKey key, int count) {
    for (int i = 0; i < count; ++i) tap(key);
  };
  tap(FlxKey::ENTER);  // Gameplay
  tap(FlxKey::DOWN);   // Safe Frames
  tap(FlxKey::RIGHT);
  // Two rows down from Safe Frames, past FPS Cap, since Scroll Speed is row 3 of the category.
  taps(FlxKey::DOWN, 2);  // Scroll Speed
  taps(FlxKey::RIGHT, 10);
  tap(FlxKey::ESCAPE);
  // ESCAPE has put the cursor back on row 0, so the moves to a category are counted from Gameplay:
  // one here, two for Misc further down.
  tap(FlxKey::DOWN);
  tap(FlxKey::ENTER);  // Appearence
  tap(FlxKey::DOWN);
  tap(FlxKey::ENTER);  // Downscroll
  taps(FlxKey::DOWN, 3);
  tap(FlxKey::ENTER);  // NPS Display
  tap(FlxKey::ESCAPE);
  taps(FlxKey::DOWN, 2);
  tap(FlxKey::ENTER);  // Misc
  taps(FlxKey::DOWN, 2);
  tap(FlxKey::ENTER);  // Watermarks

  playtest::fillFreeplayParameters("tutorial", 1);
  FlxG::switchState(std::make_shared<PlayState>());
  harness_->runFrames(2);
  PlayState* play = playtest::currentPlay();
  ASSERT_NE(play, nullptr);
  // Eleven frames at 60 a second last 11 / 60 * 1000 = 183.3 ms, of which the whole part is kept.
  EXPECT_EQ(Conductor::safeZoneOffset, 183) << "11 safe frames";
  EXPECT_EQ(Note::scrollSpeedInUse(), 2);
  EXPECT_EQ(play->strumLine->y, FlxG::height - 165) << "downscroll";
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // "NPS: ".
  EXPECT_EQ(play->scoreTxt->text().rfind("NPS: ", 0), 0u) << play->scoreTxt->text();
  EXPECT_FALSE(Main::watermarks);
  EXPECT_EQ(play->tyvoEngineWatermark->text().find(" - TE "), std::string::npos);
  // This static outlives the test, so it is turned on again for tests that follow in the same
  // process.
  Main::watermarks = true;
}

}  // namespace
