// Hostile song scripts on the real play screen, drawn: what they set never reaches the
// renderer out of range, what they make never grows the game, and the song plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/camera/FlxCamera.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "play/ClockedPlayFixture.h"
#include "play/ModchartBridge.h"
#include "play/ModchartHost.h"
#include "play/PlayState.h"
#include "support/PerfectReplay.h"
#include "support/ResidentMemory.h"

namespace {

using namespace playtest;
namespace fs = std::filesystem;

struct Hostile {
  const char* name;
  const char* act;  // run once, from the first update; the script sets `acted` after it
  int frames = 20;  // played after it, the first 20 drawn
  // The act's one call of many host calls is long enough on a slow build (the sanitizers)
  // for the script to be closed for its share of the frame: then the song plays on without it.
  bool mayBeClosed = false;
};

void PrintTo(const Hostile& hostile, std::ostream* os) { *os << hostile.name; }

class HostileModchart : public ClockedPlayFixture, public ::testing::WithParamInterface<Hostile> {
 protected:
  void SetUp() override {
    ClockedPlayFixture::SetUp();
    if (IsSkipped()) return;
    const fs::path song = session_->workDir() / "assets" / "data" / "duelnight";
    fs::create_directories(song);
    fs::copy_file(fs::path(ZV_RUN_DIR) / "assets" / "data" / "duelnight" / "duelSky.png", song / "duelSky.png");
    std::ofstream(song / "modchart.lua", std::ios::trunc)
        << "function update(elapsed)\n  if acted then return end\n" << GetParam().act << "\n  acted = true\nend\n";
    previousSink_ = trace::setSink([this](const std::string&) { ++traceLines_; });
  }
  void TearDown() override {
    if (session_) trace::setSink(previousSink_);
    ClockedPlayFixture::TearDown();
  }
  bool acted() {
    return ModchartBridge::host() && ModchartBridge::host()->state().getGlobal("acted") == Dynamic(true);
  }

  trace::Sink previousSink_;
  long traceLines_ = 0;
};

// Each act once crashed the game in the renderer, or held hundreds of megabytes to a
// gigabyte, or wrote that much trace.
TEST_P(HostileModchart, TheSongPlaysOnDrawnWithoutGrowing) {
  startClocked("duelnight", 1);
  ASSERT_NE(currentPlay(), nullptr);
  PlayState::loadRep = true;
  PlayState::rep->replay = perfectReplay(currentPlay()->unspawnNotes);
  harness_->app().setRendering(false);
  const long startBytes = resident_memory::bytes();
  long peakBytes = startBytes;
  const int frames = GetParam().frames;
  int after = 0;
  bool opened = false;
  for (int i = 0; i < 120 * 60 && currentPlay() && after < frames; ++i) {
    opened = opened || ModchartBridge::active();
    const bool closed = opened && !ModchartBridge::active();
    const bool acting = acted() || (GetParam().mayBeClosed && closed);
    harness_->app().setRendering(acting && after < 20);
    frame();
    after += acting ? 1 : 0;
    peakBytes = std::max(peakBytes, resident_memory::bytes());
  }
  ASSERT_EQ(after, frames) << "the script never acted";
  ASSERT_NE(currentPlay(), nullptr);
  if (!GetParam().mayBeClosed) {
    EXPECT_TRUE(ModchartBridge::active()) << "the script goes on too";
  }
  if (resident_memory::kTells) {
    EXPECT_LT(peakBytes - startBytes, 100l << 20);
  }
  EXPECT_LT(traceLines_, 5000);
  for (const FlxCamera* camera : {FlxG::camera.get(), currentPlay()->camHUD.get()}) {
    for (const double place : {camera->x, camera->y, camera->scroll.x, camera->scroll.y})
      EXPECT_LT(std::abs(place), 1e6) << "a camera left far out of range";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modchart, HostileModchart,
    ::testing::Values(
        Hostile{"TurnedWideReceptorFarLeft", "setActorScale(20, '4') setActorAngle(45, '4') setActorX(-3e9, '4')"},
        Hostile{"CamerasFarAwayAndTurned",
                "setCamPosition(1e300, -1e300) setHudPosition(-3e9, 3e9) cameraAngle = 30 camHudAngle = 1e300"},
        // The offsets count from the camera's next turn to a singer.
        Hostile{"FollowOffsetsFarAway", "followXOffset = 1e300 followYOffset = -3e9", 2400},
        Hostile{"TweensFarAwayTurned",
                "tweenHudPos(-3e9, 3e9, 0.01, '') camHudAngle = 45 tweenCameraZoom(1e9, 0.01, '')\n"
                "tweenPos('dad', -3e9, 3e9, 0.01, '') tweenPosXAngle('boyfriend', 0, 1e300, 0.01, '')"},
        Hostile{"OneImage150Times", "for i = 1, 150 do pcall(makeSprite, 'duelSky', 'sky', false) end", 20, true},
        Hostile{"LongCompletionNames",
                "local name = ('n'):rep(4 * 1024 * 1024)\n"
                "for i = 1, 60 do pcall(tweenPos, 'dad', 10, 10, 100, name) end",
                20, true},
        Hostile{"EndlessTweens",
                "for i = 1, 200000 do if not pcall(tweenPos, 'dad', 10, 10, 1000, 'done') then break end end", 20,
                true},
        Hostile{"TablesForNumbers", "for i = 1, 10000 do setActorX({}, 'dad') end", 20, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
