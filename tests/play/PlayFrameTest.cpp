// The play screen's frame and beat work on a real song: the score line, the beat
// reactions, the train and car gimmicks and the presence texts around a pause.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/Conductor.h"
#include "core/SaveData.h"
#include "engine/audio/FlxSound.h"
#include "engine/camera/FlxCamera.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "engine/tween/FlxTimer.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"
#include "services/PresenceClient.h"
#include "stage/Boyfriend.h"
#include "stage/Character.h"
#include "stage/HealthIcon.h"

namespace {

using namespace playtest;

// Each test takes the screen from start(), writes its public fields and then either calls one
// PlayState method directly or lets harness_ run whole frames. The direct calls keep the rows of a
// table independent of song time; the frames are for behaviour that depends on elapsed time.
// Several values the tests change are statics that outlive the screen, so TearDown puts them back.
class PlayFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp at once, yet GoogleTest still calls TearDown, so TearDown has to
    // cope with both pointers being null.
    if (!RunTreeSession::available()) GTEST_SKIP() << "no generated run tree in " << ZV_RUN_DIR;
    session_ = std::make_unique<RunTreeSession>();
    savedSafeFrames_ = Conductor::safeFrames;
    // With a fixed seed, whatever draws from FlxG::random gives the same sequence on every run.
    FlxG::random.setSeed(7);
  }
  void TearDown() override {
    // Torn down in the reverse order of creation: the screen goes while the run tree session it
    // was started in still exists.
    harness_.reset();
    session_.reset();
    Conductor::safeFrames = savedSafeFrames_;
    PlayState::offsetTesting = false;
    PlayState::misses = 0;
  }
  // The returned reference is good only until the next start() or TearDown, since both destroy the
  // harness that runs the screen.
  PlayState& start(const std::string& song) {
    harness_.reset();  // a harness clears the engine's timers when it goes: before the next one starts
    harness_ = startPlay(song);
    harness_->setDrawing(false);
    PlayState* play = currentPlay();
    // ASSERT macros need a void function, so a function that returns a reference throws instead;
    // GoogleTest reports the exception as a failure of the test.
    if (!play) throw std::runtime_error("no play screen after the first frame");
    return *play;
  }
  // Sets the beat counters as the screen base would before it calls beatHit.
  static void beat(PlayState& play, int b) {
    play.curBeat = b;
    // Four steps make a beat, so beat 3 sets step 12. Both counters must agree before beatHit
    // reads them.
    play.curStep = b * 4;
    play.beatHit();
  }

  std::unique_ptr<RunTreeSession> session_;
  std::unique_ptr<GameHarness> harness_;
  // The initial 10 is what TearDown writes back when SetUp skipped before saving the real value.
  int savedSafeFrames_ = 10;
};

TEST_F(PlayFrameTest, ScoreLineTable) {
  struct Case {
    const char* what;
    bool offsetTest, npsOn, accuracyOn;
    int safeFrames, score, scoreDef, misses;
    double accuracy;
    std::string expected;
  };
  // The offset test replaces the whole line, whatever else is on. The second score in brackets
  // needs safe frames other than 10 and the accuracy display: the row with 5 frames and accuracy
  // off shows no "(1050)". Accuracy is rounded to two decimals, so 87.456 reads 87.46.
  const Case cases[] = {
      {"fresh song", false, false, true, 10, 0, 0, 0, 0, "Score:0 | Combo Breaks:0 | Accuracy:0% | N/A"},
      {"offset test", true, true, true, 10, 1200, 1050, 2, 97.5, "Suggested Offset: -12.5"},
      {"NPS on", false, true, true, 10, 1200, 1050, 2, 97.5,
       "NPS: 7 | Score:1200 | Combo Breaks:2 | Accuracy:97.5% | (SDCB) AA."},
      {"accuracy off", false, false, false, 10, 1200, 1050, 2, 97.5, "Score:1200"},
      {"accuracy off, NPS on", false, true, false, 5, 1200, 1050, 2, 97.5, "NPS: 7 | Score:1200"},
      {"safe frames 5", false, false, true, 5, 1200, 1050, 2, 97.5,
       "Score:1200 (1050) | Combo Breaks:2 | Accuracy:97.5% | (SDCB) AA."},
      {"full marks", false, false, true, 10, 700, 700, 0, 100, "Score:700 | Combo Breaks:0 | Accuracy:100% | (MFC) AAAAA"},
      {"rounded accuracy", false, false, true, 10, 10, 10, 1, 87.456,
       "Score:10 | Combo Breaks:1 | Accuracy:87.46% | (SDCB) A."},
  };
  PlayState& play = start("tutorial");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every input is written for each row, because the screen, the save and the statics are shared
    // by the whole table and would carry over from the row before.
    PlayState::offsetTesting = c.offsetTest;
    FlxG::save.set(SaveData::npsDisplay, c.npsOn);
    FlxG::save.set(SaveData::accuracyDisplay, c.accuracyOn);
    Conductor::safeFrames = c.safeFrames;
    play.offsetTest = -12.5;
    play.nps = 7;
    play.currentFrames = 0;  // no notes-per-second refresh in this frame
    play.songScore = c.score;
    play.songScoreDef = c.scoreDef;
    PlayState::misses = c.misses;
    play.accuracy = c.accuracy;
    play.updateScoreLine();
    EXPECT_EQ(play.scoreTxt->text(), c.expected);
  }
}

TEST_F(PlayFrameTest, BeatZoomTable) {
  struct Case {
    const char* song;
    bool zooming;
    int beat;
    double zoom;
    int bumps;
  };
  // One bump comes on each fourth beat while zooming is on and the zoom is below 1.35. Overdrive
  // adds one on every beat from 168 to 199, so beat 168 gets two and beat 200 only the ordinary
  // one. At beat 172 from 1.34 the first bump reaches 1.355, which is over the limit, so the
  // second is left out.
  const Case cases[] = {
      {"Tutorial", false, 4, 1.0, 0},  {"Tutorial", true, 4, 1.0, 1},  {"Tutorial", true, 6, 1.0, 0},
      {"Tutorial", true, 8, 1.35, 0},  {"Tutorial", true, 8, 1.34, 1}, {"Overdrive", true, 168, 1.0, 2},
      {"Overdrive", true, 169, 1.0, 1}, {"Overdrive", true, 199, 1.0, 1}, {"Overdrive", true, 200, 1.0, 1},
      {"Overdrive", true, 201, 1.0, 0}, {"Overdrive", true, 172, 1.34, 1}, {"Overdrive", false, 168, 1.0, 0},
  };
  PlayState& play = start("tutorial");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.song) + " beat " + std::to_string(c.beat) + " zoom " + std::to_string(c.zoom));
    play.curSong = c.song;
    play.camZooming = c.zooming;
    FlxG::camera->zoom = c.zoom;
    // The HUD zoom would otherwise add up over the rows; the check below counts from 1.
    play.camHUD->zoom = 1;
    beat(play, c.beat);
    // Two bumps from 1.0 give 1.03 here and 1.06 on the HUD. The tolerance absorbs the rounding of
    // repeated additions.
    EXPECT_NEAR(FlxG::camera->zoom, c.zoom + 0.015 * c.bumps, 1e-9);
    EXPECT_NEAR(play.camHUD->zoom, 1 + 0.03 * c.bumps, 1e-9);
  }
}

TEST_F(PlayFrameTest, BeatCharacterTable) {
  struct Case {
    const char* song;
    int beat;
    const char* bfAnim;  // "" = left as it was
    const char* dadAnim;
  };
  // The chart is Tutorial's, with the background singer as the opponent.
  const Case cases[] = {
      {"Tutorial", 31, "hey", "cheer"}, {"Tutorial", 47, "hey", "cheer"}, {"Tutorial", 15, "idle", ""},
      {"Tutorial", 63, "idle", ""},     {"Hopbeat", 7, "hey", ""},        {"Hopbeat", 15, "hey", ""},
      {"Hopbeat", 6, "idle", ""},
  };
  PlayState& play = start("tutorial");
  // The expected "cheer" belongs to this character's animations, so the table is pointless with
  // another opponent.
  ASSERT_EQ(play.dad->curCharacter, "gf");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.song) + " beat " + std::to_string(c.beat));
    play.curSong = c.song;
    // Neither starting animation is one the table expects, so a match shows that beatHit changed
    // it and not that it was left from the row before.
    play.boyfriend->playAnim("scared");
    play.dad->playAnim("sad");
    beat(play, c.beat);
    EXPECT_EQ(play.boyfriend->animation.name(), c.bfAnim);
    // An empty dadAnim does not pin the opponent's animation, it only rules out the cheer.
    if (*c.dadAnim) {
      EXPECT_EQ(play.dad->animation.name(), c.dadAnim);
    } else {
      EXPECT_NE(play.dad->animation.name(), "cheer");
    }
  }
  play.boyfriend->playAnim("singUP");
  // curSong is still Hopbeat from the last row, and beat 2 is not one of its "hey" beats, so only
  // the idle could have replaced the singing animation here.
  beat(play, 2);
  EXPECT_EQ(play.boyfriend->animation.name(), "singUP") << "a singing player keeps singing";
}

TEST_F(PlayFrameTest, BeatBumpsTheIconsAndTheFrameEasesThemBack) {
  PlayState& play = start("tutorial");
  const double before = play.iconP1->width;
  beat(play, 3);
  // A beat adds 30 to the icon's width and the result is floored to whole pixels.
  const double bumped = std::floor(before + 30);
  EXPECT_NEAR(play.iconP1->width, bumped, 1e-6);
  EXPECT_NEAR(play.iconP2->width, bumped, 1e-6);
  harness_->runFrames(1);
  // One frame halves the distance to the resting width of 150, then floors: an icon bumped to 180
  // would come back to 165.
  EXPECT_NEAR(play.iconP1->width, std::floor(150 + (bumped - 150) * 0.5), 1e-6);
}

TEST_F(PlayFrameTest, FreshAndHopbeatEventsFollowTheBeat) {
  struct Case {
    const char* song;
    int beat;
    bool zooming;
    int gfSpeed;
    bool vocalsSilenced;
  };
  // The rows sit on the edges of each event. Hopbeat's vocals are silent at 128 and 130 but not at
  // 127 or 131, and the Tutorial row at beat 16 shows that Fresh's events depend on the song's
  // name and not on the beat alone.
  const Case cases[] = {
      {"Fresh", 15, false, 1, false},  {"Fresh", 16, true, 2, false},    {"Fresh", 48, false, 1, false},
      {"Fresh", 80, false, 2, false},  {"Fresh", 112, false, 1, false},  {"Hopbeat", 127, false, 1, false},
      {"Hopbeat", 128, false, 1, true}, {"Hopbeat", 130, false, 1, true}, {"Hopbeat", 131, false, 1, false},
      {"Tutorial", 16, false, 1, false},
  };
  PlayState& play = start("tutorial");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.song) + " beat " + std::to_string(c.beat));
    play.curSong = c.song;
    play.curBeat = c.beat;
    // The events only set what they change, so each row starts from the same neutral state;
    // otherwise the zooming turned on at Fresh's beat 16 would still be on at 48.
    play.camZooming = false;
    play.gfSpeed = 1;
    play.vocals->setVolume(1);
    play.songEvents();
    EXPECT_EQ(play.camZooming, c.zooming);
    EXPECT_EQ(play.gfSpeed, c.gfSpeed);
    EXPECT_EQ(play.vocals->volume() == 0, c.vocalsSilenced);
  }
}

// The count-in's last bar (steps -15 to -1) is section 0: the camera turns to its singer
// there, not one bar late; the bar before it leaves the camera on its start point.
TEST_F(PlayFrameTest, CameraTurnsToTheFirstSectionsSingerDuringTheCountIn) {
  // A new screen for each side, since the camera has already turned by the end of the first pass.
  for (bool mustHit : {false, true}) {
    SCOPED_TRACE(mustHit ? "player's section" : "opponent's section");
    PlayState& play = start("approaching");
    // Changed after the set-up on purpose: the section's side is read while the frames run, so the
    // edit still decides who the camera turns to.
    PlayState::SONG->notes[0].mustHitSection = mustHit;
    const FlxPoint startPoint{play.camFollow->x, play.camFollow->y};
    const FlxPoint bf = play.boyfriend->getMidpoint(), dad = play.dad->getMidpoint();
    // The camera aims beside the singer's midpoint: up and to the left for the player, up and to
    // the right for the opponent.
    const FlxPoint singer = mustHit ? FlxPoint{bf.x - 100, bf.y - 100} : FlxPoint{dad.x + 150, dad.y - 100};
    // If both points had the same x, a camera that never moved would pass the checks below.
    ASSERT_NE(startPoint.x, singer.x);
    bool sawBarBefore = false, sawSectionZero = false;
    while (Conductor::songPosition < 0) {
      harness_->runFrames(1);
      // The frame that crosses 0 is already in the song, so it no longer belongs to the count-in
      // being checked.
      if (Conductor::songPosition >= 0) break;
      if (play.curStep <= -16) {
        sawBarBefore = true;
        EXPECT_EQ(play.camFollow->x, startPoint.x) << "step " << play.curStep;
      } else {
        sawSectionZero = true;
        EXPECT_EQ(play.camFollow->x, singer.x) << "step " << play.curStep;
        EXPECT_EQ(play.camFollow->y, singer.y) << "step " << play.curStep;
      }
    }
    // Shows that both branches ran; a loop that skipped one of the bars would otherwise pass
    // without checking it.
    EXPECT_TRUE(sawBarBefore && sawSectionZero);
  }
}

TEST_F(PlayFrameTest, MetroTrainStartsAfterTheCooldownAndPassesEightCars) {
  PlayState& play = start("metro");
  ASSERT_EQ(PlayState::curStage, "metro");
  // Cooldown 7 counts to 8, which is not above 8: no start, however often the chance hits.
  for (int i = 0; i < 40; ++i) {
    play.trainCooldown = 7;
    beat(play, 4);
    ASSERT_FALSE(play.trainMoving);
  }
  bool started = false;
  // The cooldown is put back to 8 on each try, so it counts to 9 and passes the limit. With a
  // chance of 30 %, forty misses in a row have a probability of about 6 in 10 million.
  for (int i = 0; i < 40 && !started; ++i) {
    play.trainCooldown = 8;
    beat(play, 12);
    started = play.trainMoving;
  }
  ASSERT_TRUE(started) << "a 30 % chance every eighth beat";
  // A start draws a new cooldown from -4 to 0, so the next train needs at least nine more beats of
  // counting.
  EXPECT_GE(play.trainCooldown, -4);
  EXPECT_LE(play.trainCooldown, 0);
  EXPECT_TRUE(play.trainSound->playing());
  const int cooldown = play.trainCooldown;
  beat(play, 13);
  EXPECT_EQ(play.trainCooldown, cooldown) << "the cooldown rests while the train moves";

  // The pass itself, against the sound's clock.
  play.trainSound->pause();
  play.trainSound->setTime(4699);
  const double parked = play.metroTrain->x;
  play.updateTrainPos();
  EXPECT_EQ(play.metroTrain->x, parked) << "not moving before 4.7 s of sound";
  EXPECT_FALSE(play.startedMoving);
  play.trainSound->setTime(4700);
  play.updateTrainPos();
  EXPECT_TRUE(play.startedMoving);
  EXPECT_EQ(play.gf->animation.name(), "hairBlow");
  // The call that first reaches 4.7 s both starts the motion and makes the first step of 400
  // pixels.
  EXPECT_EQ(play.metroTrain->x, parked - 400);
  int entries = 0, steps = 0;
  // The step limit ends the loop if the train never finishes, so a failure shows up in the checks
  // and not as a hang.
  while (play.trainMoving && steps++ < 1000) {
    play.updateTrainPos();
    // A car that has left the screen is put back at exactly this x for the next one, so each hit
    // counts one car.
    if (play.metroTrain->x == -1150) ++entries;
  }
  EXPECT_EQ(entries, 8);
  EXPECT_FALSE(play.trainMoving);
  EXPECT_EQ(play.metroTrain->x, FlxG::width + 200);
  // The car count is refilled for the next train, and the train is parked off the right edge.
  EXPECT_EQ(play.trainCars, 8);
  EXPECT_EQ(play.gf->animation.name(), "hairFall");
}

TEST_F(PlayFrameTest, MetroFrameMovesTheTrainEveryTwentyFourthOfASecond) {
  PlayState& play = start("metro");
  play.trainStart();
  play.trainSound->pause();
  // Past the 4.7 s at which the train begins to move, so only the frame timing holds it back.
  play.trainSound->setTime(5000);
  const double x = play.metroTrain->x;
  harness_->runFrames(1, 0.025);
  EXPECT_EQ(play.metroTrain->x, x) << "0.025 s is short of 1/24 s";
  harness_->runFrames(1, 0.025);
  // The two frames add up to 0.05 s, over 1/24 s (about 0.0417 s), which gives one step. The timer
  // then goes to 0 and does not keep the 0.0083 s left over.
  EXPECT_EQ(play.metroTrain->x, x - 400);
  EXPECT_EQ(play.trainFrameTiming, 0);
}

TEST_F(PlayFrameTest, CarPassSpeedStaysFiniteAndTheCarParksAfterTwoSeconds) {
  struct Case {
    double elapsed, frameRate;  // the frame rate whose frame time sets the speed
  };
  // A frame time of 0 falls back to the last usable one, or one frame at 120 a second.
  const Case cases[] = {{0, 120}, {1.0 / 60, 60}, {0, 60}};
  PlayState& play = start("high");
  ASSERT_EQ(PlayState::curStage, "limo");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    play.resetFastCar();
    FlxG::elapsed = c.elapsed;
    play.fastCarDrive();
    EXPECT_FALSE(play.fastCarCanDrive);
    EXPECT_TRUE(std::isfinite(play.fastCar->velocity.x));
    // The speed is 170 to 220 pixels per frame, times 3, divided by the frame time: 30600 to 39600
    // at 60 frames a second and 61200 to 79200 at 120. Dividing by a frame time of 0 would make it
    // infinite.
    EXPECT_GE(play.fastCar->velocity.x, 170 * 3 * c.frameRate - 1e-6);
    EXPECT_LE(play.fastCar->velocity.x, 220 * 3 * c.frameRate + 1e-6);
  }
  // 239 frames are about 1.992 s and the two below bring it to 2.008 s, so the pair brackets the 2
  // s timer without depending on the exact frame it fires in.
  harness_->runFrames(239, 1.0 / 120);
  EXPECT_FALSE(play.fastCarCanDrive) << "parked only after 2 s";
  harness_->runFrames(2, 1.0 / 120);
  EXPECT_TRUE(play.fastCarCanDrive);
  EXPECT_EQ(play.fastCar->x, -12600);
  EXPECT_EQ(play.fastCar->velocity.x, 0);
  EXPECT_GE(play.fastCar->y, 140);
  EXPECT_LE(play.fastCar->y, 250);
}

TEST_F(PlayFrameTest, PresenceTextsAroundAPause) {
  struct Case {
    const char* what;
    bool afterCountIn;
    std::string resumeDetails, resumeState;
    bool stamped;
    int resumeUpdates;
  };
  // A resume during the count-in sends one plain update without a time stamp. Once the song runs
  // it sends two, and the last one carries the score text and the song's end.
  const Case cases[] = {
      {"during the count-in", false, "Freeplay", "Tutorial (Normal) (SDCB) A.", false, 1},
      {"after the count-in", true, "Freeplay Tutorial (Normal) (SDCB) A.", "\nAcc: 87.46% | Score: 420 | Misses: 1",
       true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayState& play = start("tutorial");
    if (c.afterCountIn) {
      // At most 4 s of frames, enough for the count-in; the loop stops as soon as its timer has
      // finished.
      for (int i = 0; i < 400 && !play.startTimer->finished; ++i) harness_->runFrames(1, 0.01);
      ASSERT_TRUE(play.startTimer->finished);
      harness_->runFrames(5, 0.01);
      ASSERT_TRUE(play.songStarted);
    }
    play.accuracy = 87.456;
    play.songScore = 420;
    PlayState::misses = 1;
    harness_->press(FlxKey::ENTER);
    // Very short frames handle the key while hardly moving the song or the count-in on.
    harness_->runFrames(1, 0.001);
    harness_->release(FlxKey::ENTER);
    harness_->runFrames(1, 0.001);  // the overlay opens on the next frame
    ASSERT_TRUE(play.paused);
    ASSERT_NE(dynamic_cast<PauseSubState*>(play.subState().get()), nullptr);
    const Presence paused = PresenceClient::last();
    EXPECT_EQ(paused.details, "PAUSED on Tutorial (Normal) (SDCB) A.");
    EXPECT_EQ(paused.state, "Acc: 87.46% | Score: 420 | Misses: 1");
    EXPECT_EQ(paused.smallImageKey, "gf");
    EXPECT_FALSE(paused.hasStartTimestamp);

    // updates() is a running total, so the test compares the difference across the close.
    const int before = PresenceClient::updates();
    play.closeSubState();
    EXPECT_FALSE(play.paused);
    EXPECT_EQ(PresenceClient::updates() - before, c.resumeUpdates);
    const Presence resumed = PresenceClient::last();
    EXPECT_EQ(resumed.details, c.resumeDetails);
    EXPECT_EQ(resumed.state, c.resumeState);
    EXPECT_EQ(resumed.smallImageKey, "gf");
    EXPECT_EQ(resumed.hasStartTimestamp, c.stamped);
    if (c.stamped) {
      // No frame has run since the close, so songPosition is still the one the update was made
      // with.
      EXPECT_NEAR(resumed.endTimestamp, play.songLength - Conductor::songPosition, 1e-6);
    }

    const int idle = PresenceClient::updates();
    play.closeSubState();
    EXPECT_EQ(PresenceClient::updates(), idle) << "a close while not paused sends nothing";
  }
}

TEST_F(PlayFrameTest, DeathSendsTheGameOverPresence) {
  PlayState& play = start("tutorial");
  play.accuracy = 87.456;
  play.songScore = 420;
  PlayState::misses = 1;
  // Nothing happens at the assignment itself; the next frame sees the empty health and opens the
  // game over.
  play.health = 0;
  harness_->runFrames(1);
  ASSERT_TRUE(play.paused);
  EXPECT_EQ(PresenceClient::last().details, "GAME OVER -- Tutorial (Normal) (SDCB) A.");
  EXPECT_EQ(PresenceClient::last().state, "\nAcc: 87.46% | Score: 420 | Misses: 1");
}

}  // namespace
