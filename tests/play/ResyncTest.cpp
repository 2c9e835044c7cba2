/*
 * Checks that resyncIfDrifted compares the song position with the music's time and realigns only
 * beyond 20 ms, in either direction. The fixture loads one generated track as both music and
 * vocals, and a fake clock keeps playback from advancing between the set-up and the checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "engine/AudioOggWriter.h"
#include "engine/audio/AudioBuffer.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "play/JudgeFixture.h"
#include "services/PresenceClient.h"

namespace {

namespace fs = std::filesystem;

// The music and vocals on a null audio device driven by a fake clock, so their
// positions move only when the test says so.
class ResyncTest : public playtest::JudgeFixture {
 protected:
  void SetUp() override {
    JudgeFixture::SetUp();
    // A skip in the base SetUp does not stop this one. Returning here leaves clock_ null, which
    // TearDown uses to tell that there is nothing to undo.
    if (IsSkipped()) return;
    clock_ = std::make_shared<FakeClock>(10.0);
    Clock::setCurrent(clock_);
    Mixer::shared().openNullDevice(64);
    // The process id keeps test processes running in parallel from sharing a track file.
    track_ = fs::temp_directory_path() / ("zv-resync-" + std::to_string(getpid()) + ".ogg");
    audio_fixture::writeSine(track_.string(), 2.0, 440, 44100, 2);
    previousMusic_ = FlxG::sound.music;
    FlxG::sound.music = std::make_shared<FlxSound>();
    FlxG::sound.music->loadEmbedded(track_.string());
    play->vocals->loadEmbedded(track_.string());
  }
  void TearDown() override {
    if (clock_) {
      // The sounds are released and the buffer cache is emptied before the clock is reset and the
      // file deleted.
      FlxG::sound.music = previousMusic_;
      play->vocals.reset();
      AudioBuffer::clearCache();
      Clock::setCurrent(nullptr);
      fs::remove(track_);
    }
    JudgeFixture::TearDown();
  }

  std::shared_ptr<FakeClock> clock_;
  fs::path track_;
  std::shared_ptr<FlxSound> previousMusic_;
};

TEST_F(ResyncTest, OnlyADriftAbove20MsRealigns) {
  struct Case {
    double clock;
    bool resyncs;
  };
  // The music stands at 500, so 480 and 520 are exactly 20 ms off and stay, while 479.999 and
  // 520.001 are 20.001 ms off and resync.
  const Case cases[] = {{480, false}, {520, false}, {479.999, true}, {520.001, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    auto& music = *FlxG::sound.music;
    // Leaves the music started but paused, so finding it playing later proves that the resync
    // resumed it.
    music.play();
    music.pause();
    music.setTime(500);
    play->vocals->pause();
    // The vocals sit 400 ms from the music, which makes a realignment visible and shows that their
    // own drift does not trigger one.
    play->vocals->setTime(100);
    Conductor::songPosition = c.clock;
    const int presences = PresenceClient::updates();
    play->resyncIfDrifted();
    if (c.resyncs) {
      EXPECT_NEAR(Conductor::songPosition, 500, 0.05);
      EXPECT_NEAR(play->vocals->time(), 500, 0.05);
      EXPECT_TRUE(play->vocals->playing());
      EXPECT_TRUE(music.playing());
      EXPECT_EQ(PresenceClient::updates(), presences + 1);
      // rfind with position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(PresenceClient::last().state.rfind("\nAcc: ", 0), 0u);
    } else {
      EXPECT_EQ(Conductor::songPosition, c.clock);
      EXPECT_NEAR(play->vocals->time(), 100, 0.05);
      EXPECT_FALSE(music.playing());
      EXPECT_EQ(PresenceClient::updates(), presences);
    }
  }
}

TEST_F(ResyncTest, NoLoadedMusicMeansNoDriftTest) {
  FlxG::sound.music = std::make_shared<FlxSound>();
  // Far enough from zero that a comparison with a track at its start would count as drift and move
  // the position.
  Conductor::songPosition = 5000;
  play->resyncIfDrifted();
  EXPECT_EQ(Conductor::songPosition, 5000);
}

}  // namespace
