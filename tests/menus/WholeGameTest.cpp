#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Conductor.h"
#include "core/Highscore.h"
#include "core/Replay.h"
#include "engine/core/Format.h"
#include "engine/text/FlxText.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuFixture.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "options/LoadReplayState.h"
#include "options/OptionsMenu.h"
#include "services/GlobalVideo.h"
#include "services/VideoState.h"
#include "stage/Note.h"
#include "support/PerfectReplay.h"
#include "support/TestOutput.h"

namespace {

using namespace menutest;
using K = FlxKey;

// The game from a fresh start, by keys alone, the way a player goes through it.
class WholeGameTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    TitleState::initialized = false;
  }
  template <typename Screen>
  Screen* now() {
    return dynamic_cast<Screen*>(FlxG::state().get());
  }
  // Title: the intro skipped, the confirmation, the empty version check: the main menu.
  void throughTheTitle() {
    start<TitleState>();
    seconds(1.2);
    tap({K::ENTER});
    tap({K::ENTER});
    ASSERT_TRUE(untilSwitch(4));
    ASSERT_NE(now<MainMenuState>(), nullptr);
    seconds(1.1);  // the in-transition
  }
  void chooseMainMenuItem(int downs) {
    for (int i = 0; i < downs; ++i) tap({K::DOWN});
    tap({K::ENTER});
    ASSERT_TRUE(untilSwitch(3));
    seconds(1.1);
  }
};

TEST_F(WholeGameTest, FreePlaySongByReplayComesBackWithThePersonalBestUntouched) {
  ASSERT_NO_FATAL_FAILURE(throughTheTitle());
  ASSERT_NO_FATAL_FAILURE(chooseMainMenuItem(1));
  FreeplayState* freeplay = now<FreeplayState>();
  ASSERT_NE(freeplay, nullptr);
  ASSERT_EQ(freeplay->songs[0].songName, "Tutorial");
  EXPECT_EQ(freeplay->scoreText->text(), "PERSONAL BEST:0");

  tap({K::ENTER});
  ASSERT_TRUE(untilSwitch(2));
  PlayState* play = now<PlayState>();
  ASSERT_NE(play, nullptr);
  Mixer::shared().openNullDevice(64);
  harness->setDrawing(false);
  const auto heads = std::count_if(play->unspawnNotes.begin(), play->unspawnNotes.end(),
                                   [](const auto& n) { return n->mustPress && !n->isSustainNote; });
  ASSERT_GT(heads, 0);
  PlayState::loadRep = true;
  PlayState::rep->replay = perfectReplay(play->unspawnNotes);
  for (int i = 0; i < 120 * 600 && now<PlayState>(); ++i) frames(1);
  freeplay = now<FreeplayState>();
  ASSERT_NE(freeplay, nullptr) << "the song ends in free play";
  EXPECT_FALSE(PlayState::loadRep) << "the next song is played live";

  harness->setDrawing(true);
  seconds(1.5);
  EXPECT_EQ(Highscore::getScore("Tutorial", 1), 0) << "a playback scores nothing";
  EXPECT_EQ(freeplay->scoreText->text(), "PERSONAL BEST:0");
  harness->screenshot((testOutputDir("menu-shots") / "menu-freeplay-after-song.png").string());

  tap({K::ESCAPE});
  ASSERT_TRUE(untilSwitch(2));
  EXPECT_NE(now<MainMenuState>(), nullptr);
}

TEST_F(WholeGameTest, StoryModeStartsTheWeeksFirstSong) {
  ASSERT_NO_FATAL_FAILURE(throughTheTitle());
  ASSERT_NO_FATAL_FAILURE(chooseMainMenuItem(0));
  ASSERT_NE(now<StoryMenuState>(), nullptr);
  tap({K::ENTER});
  // The cutscene screen stands between the menu and the song.
  for (int i = 0; i < 120 * 5 && !now<PlayState>(); ++i) frames(1);
  ASSERT_NE(now<PlayState>(), nullptr);
  EXPECT_TRUE(PlayState::isStoryMode);
  EXPECT_EQ(fmt::toLower(PlayState::SONG->song), "refamiliarize");
  EXPECT_EQ(PlayState::storyPlaylist.size(), 3u);
  frames(2);
  EXPECT_NE(now<PlayState>(), nullptr) << "the song is running";
}

TEST_F(WholeGameTest, StoryWeekPlaysEverySongThroughItsIntroAndEndsInTheStoryMenu) {
  ASSERT_NO_FATAL_FAILURE(throughTheTitle());
  ASSERT_NO_FATAL_FAILURE(chooseMainMenuItem(0));
  ASSERT_NE(now<StoryMenuState>(), nullptr);
  tap({K::ENTER});
  Mixer::shared().openNullDevice(64);
  harness->setDrawing(false);
  for (int i = 0; i < 120 * 10 && !now<PlayState>(); ++i) frames(1);
  std::vector<std::string> played;
  PlayState* replayed = nullptr;
  for (int i = 0; i < 120 * 900 && !now<StoryMenuState>(); ++i) {
    PlayState* play = now<PlayState>();
    if (play && play != replayed && !play->unspawnNotes.empty()) {
      replayed = play;
      played.push_back(fmt::toLower(PlayState::SONG->song));
      PlayState::loadRep = true;
      PlayState::rep->replay = perfectReplay(play->unspawnNotes);
    }
    // The dialogue before a song goes on by ACCEPT; once counted in, ACCEPT would pause.
    if (play && !play->startedCountdown && i % 60 == 0) tap({K::ENTER});
    else frames(1);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"refamiliarize", "approaching", "until"}));
  ASSERT_NE(now<StoryMenuState>(), nullptr) << "the week ends in the story menu";
  EXPECT_GT(Highscore::getWeekScore(0, 1), 0);
}

// The week's cutscene on the shared player, as the game root opens it, with the title's
// default transitions: its sound plays from the first frame shown to the last, never
// farther from the picture than the resync allows, and nothing falls silent for long
// between the menu music and the first song.
TEST_F(WholeGameTest, StoryCutsceneIsHeardInStepWithItsPictureOnTheWayToTheFirstSong) {
  struct SharedPlayer {
    std::shared_ptr<WebmHandler> handler = GlobalVideo::openSharedPlayer();
    ~SharedPlayer() { GlobalVideo::reset(); }
  } shared;
  VideoPlayer& picture = *shared.handler->webm;
  double silentSeconds = 0, longestSilence = 0;
  // A frame as the game root runs it (the game, then the player), and what it sounded like.
  const auto frame = [&] {
    frames(1);
    picture.step(kFrame);
    Mixer::shared().sync();
    const auto heard = Mixer::shared().recentOutput(static_cast<int>(AudioDevice::kSampleRate * kFrame));
    const bool silent = std::all_of(heard.begin(), heard.end(), [](float v) { return std::abs(v) < 1e-4f; });
    silentSeconds = silent ? silentSeconds + kFrame : 0;
    longestSilence = std::max(longestSilence, silentSeconds);
  };
  ASSERT_NO_FATAL_FAILURE(throughTheTitle());
  ASSERT_NE(FlxTransitionableState::defaultTransIn, nullptr) << "the title set the default transitions";
  ASSERT_NO_FATAL_FAILURE(chooseMainMenuItem(0));
  ASSERT_NE(now<StoryMenuState>(), nullptr);
  longestSilence = 0;  // from the menu music on
  tap({K::ENTER});
  int shownFrames = 0;
  for (int i = 0; i < 120 * 10 && !now<PlayState>(); ++i) {
    frame();
    VideoState* video = now<VideoState>();
    if (!video || !video->notDone || !picture.wasHitOnce() || picture.renderedCount() >= video->videoFrames)
      continue;
    ++shownFrames;
    ASSERT_TRUE(video->vidSound && video->vidSound->playing()) << "silent at picture frame " << picture.renderedCount();
    const double pictureMs = video->vidSound->length() * picture.renderedCount() / video->videoFrames;
    ASSERT_NEAR(video->vidSound->time(), pictureMs, VideoState::kResyncMs) << "at picture frame " << picture.renderedCount();
  }
  EXPECT_GT(shownFrames, 120 * 3.5) << "the 4 s cutscene played through";
  PlayState* play = now<PlayState>();
  ASSERT_NE(play, nullptr);
  for (int i = 0; i < 120 * 10 && !play->songStarted; ++i) frame();
  ASSERT_TRUE(play->songStarted);
  EXPECT_LT(longestSilence, 2.0) << "between the menu music and the first song";
}

// A song played live in free play leaves a replay; the options' replay browser lists it
// and plays it back, and the playback ends in free play again.
TEST_F(WholeGameTest, ASongPlayedLiveIsListedByTheReplayBrowserAndPlaysBack) {
  std::filesystem::create_directories(Replay::folder);
  ASSERT_NO_FATAL_FAILURE(throughTheTitle());
  ASSERT_NO_FATAL_FAILURE(chooseMainMenuItem(1));
  ASSERT_NE(now<FreeplayState>(), nullptr);
  tap({K::ENTER});
  ASSERT_TRUE(untilSwitch(2));
  PlayState* play = now<PlayState>();
  ASSERT_NE(play, nullptr);
  harness->setDrawing(false);
  // Each head pressed on its time and held through its trail.
  struct Key {
    double down, up;
    int lane;
    bool pressed = false, released = false;
  };
  std::vector<Key> plan;
  for (const auto& n : play->unspawnNotes) {
    if (!n->mustPress || n->isSustainNote) continue;
    plan.push_back({n->strumTime, n->strumTime + n->sustainLength + 40, n->noteData});
  }
  ASSERT_FALSE(plan.empty());
  const K lanes[4] = {K::LEFT, K::DOWN, K::UP, K::RIGHT};
  for (int i = 0; i < 120 * 600 && now<PlayState>(); ++i) {
    const double next = Conductor::songPosition + kFrame * 1000;
    for (auto& key : plan) {
      if (!key.pressed && key.down <= next) {
        harness->press(lanes[key.lane]);
        key.pressed = true;
      } else if (key.pressed && !key.released && key.up <= next) {
        harness->release(lanes[key.lane]);
        key.released = true;
      }
    }
    frames(1);
  }
  ASSERT_NE(now<FreeplayState>(), nullptr) << "the live song ends in free play";
  const int liveScore = Highscore::getScore("Tutorial", 1);
  ASSERT_GT(liveScore, 0);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(Replay::folder)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u) << "the live song wrote its replay";

  harness->setDrawing(true);
  for (const K lane : lanes) harness->release(lane);
  seconds(1.5);
  EXPECT_EQ(now<FreeplayState>()->scoreText->text(), "PERSONAL BEST:" + std::to_string(liveScore));
  tap({K::ESCAPE});
  ASSERT_TRUE(untilSwitch(2));
  seconds(1.1);
  ASSERT_NO_FATAL_FAILURE(chooseMainMenuItem(3));
  ASSERT_NE(now<OptionsMenu>(), nullptr);
  for (int i = 0; i < 2; ++i) tap({K::DOWN});
  tap({K::ENTER});  // the third category holds the replay browser, second row
  tap({K::DOWN});
  tap({K::ENTER});
  ASSERT_TRUE(untilSwitch(2));
  auto* browser = now<LoadReplayState>();
  ASSERT_NE(browser, nullptr);
  ASSERT_EQ(browser->actualNames.size(), 1u);
  EXPECT_EQ(browser->actualNames[0], files[0].filename().string());
  seconds(1.1);  // the in-transition
  tap({K::ENTER});
  ASSERT_TRUE(untilSwitch(2));
  play = now<PlayState>();
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(PlayState::loadRep);
  harness->setDrawing(false);
  int replayedScore = 0;
  for (int i = 0; i < 120 * 600 && now<PlayState>(); ++i) {
    replayedScore = now<PlayState>()->songScore;
    frames(1);
  }
  EXPECT_EQ(replayedScore, liveScore) << "the playback scores what the live song did";
  EXPECT_NE(now<FreeplayState>(), nullptr) << "the playback ends in free play";
  EXPECT_FALSE(PlayState::loadRep);
}

// Leaving a song through an overlay, with the screens' transitions on, must not start the
// song's paused track (or the game-over loop) again in the menu that follows.
TEST_F(WholeGameTest, MenusReachedFromThePauseAndTheGameOverPlayTheMenuTrack) {
  const auto menuTrackPlays = [] {
    return FlxG::sound.music && FlxG::sound.music->playing() &&
           FlxG::sound.music->assetId().find("freakyMenu") != std::string::npos;
  };
  ASSERT_NO_FATAL_FAILURE(throughTheTitle());
  ASSERT_NO_FATAL_FAILURE(chooseMainMenuItem(0));
  tap({K::ENTER});
  for (int i = 0; i < 120 * 10 && !now<PlayState>(); ++i) frames(1);
  ASSERT_NE(now<PlayState>(), nullptr);
  seconds(4);  // into the song
  tap({K::ENTER});
  ASSERT_NE(now<PlayState>()->subState(), nullptr) << "paused";
  for (int i = 0; i < 2; ++i) tap({K::DOWN});
  tap({K::ENTER});  // exit to menu
  ASSERT_TRUE(untilSwitch(2));
  seconds(1.2);
  ASSERT_NE(now<MainMenuState>(), nullptr);
  EXPECT_TRUE(menuTrackPlays()) << "after the pause: " << (FlxG::sound.music ? FlxG::sound.music->assetId() : "");

  ASSERT_NO_FATAL_FAILURE(chooseMainMenuItem(0));
  tap({K::ENTER});
  for (int i = 0; i < 120 * 10 && !now<PlayState>(); ++i) frames(1);
  ASSERT_NE(now<PlayState>(), nullptr);
  seconds(4);
  now<PlayState>()->health = 0;
  seconds(3);  // the death and the start of its loop
  ASSERT_NE(now<PlayState>()->subState(), nullptr) << "game over";
  tap({K::ESCAPE});
  ASSERT_TRUE(untilSwitch(2));
  seconds(1.2);
  ASSERT_NE(now<StoryMenuState>(), nullptr);
  EXPECT_TRUE(menuTrackPlays()) << "after the game over: " << (FlxG::sound.music ? FlxG::sound.music->assetId() : "");
}

}  // namespace
