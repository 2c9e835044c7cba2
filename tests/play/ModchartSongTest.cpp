// The shipped modchart song from set-up to its end, with its script running on the real
// play screen: every callback is reached and none of its calls fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Highscore.h"
#include "engine/app/ErrorBox.h"
#include "engine/app/ProcessEntry.h"
#include "engine/audio/Mixer.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/random/FlxRandom.h"
#include "engine/text/FlxText.h"
#include "engine/lua/LuaState.h"
#include "menus/MainMenuState.h"
#include "play/AlternatePause.h"
#include "play/ClockedPlayFixture.h"
#include "play/ModchartBridge.h"
#include "play/ModchartHost.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"
#include "stage/Note.h"
#include "support/PerfectReplay.h"
#include "support/ResidentMemory.h"
#include "support/TestOutput.h"

namespace {

using namespace playtest;
namespace fs = std::filesystem;

const std::vector<std::string> kCallbacks = {"update",        "stepHit",       "beatHit",       "playerTwoTurn",
                                             "playerOneTurn", "playerTwoSing", "playerOneSing", "playerOneMiss",
                                             "skyIn",         "zoomed",        "strumHome",     "spun",
                                             "leaned",        "skyGone"};

class ModchartSongTest : public ClockedPlayFixture {
 protected:
  void SetUp() override {
    ClockedPlayFixture::SetUp();
    if (IsSkipped()) return;
    copySongData("duelnight", {"modchart.lua", "duelSky.png"}, session_->workDir());
    Highscore::songScores.clear();
    previousSink_ = trace::setSink([this](const std::string& line) { traces_.push_back(line); });
  }
  void TearDown() override {
    if (session_) trace::setSink(previousSink_);
    ClockedPlayFixture::TearDown();
  }
  // Plays the song to the end with this script as its modchart, every note hit.
  void startWithScript(const std::string& script) {
    std::ofstream(session_->workDir() / "assets" / "data" / "duelnight" / "modchart.lua", std::ios::trunc) << script;
    startClocked("duelnight", 1);
    harness_->app().setRendering(false);
    ASSERT_NE(currentPlay(), nullptr);
    PlayState::loadRep = true;
    PlayState::rep->replay = perfectReplay(currentPlay()->unspawnNotes);
  }
  bool traced(const std::string& text) const {
    for (const auto& line : traces_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  trace::Sink previousSink_;
  std::vector<std::string> traces_;
};

TEST_F(ModchartSongTest, DuelnightPlaysToItsEndWithEveryCallbackReachedAndNoFailedCall) {
  startClocked("duelnight", 1);
  harness_->app().setRendering(false);
  PlayState* play = currentPlay();
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(play->executeModchart);
  ASSERT_NE(ModchartBridge::host(), nullptr) << "the countdown opens the script";
  EXPECT_TRUE(traced("return: 0")) << "start ran";
  ASSERT_TRUE(PlayState::luaSprites.count("sky"));
  EXPECT_EQ(PlayState::luaSprites["sky"]->width, 1280) << "the 1920x1080 sky is fitted to the screen";

  std::set<std::string> reached;
  LuaState& lua = ModchartBridge::host()->state();
  lua.registerFunction("reached", [&reached](const LuaState::Arguments& a) -> Dynamic {
    reached.insert(a[0].get<std::string>());
    return nullptr;
  });
  std::string wrap = "for _, name in ipairs({";
  for (const auto& name : kCallbacks) wrap += "'" + name + "',";
  wrap += "}) do local f = _G[name]; _G[name] = function(...) reached(name) return f(...) end end";
  ASSERT_FALSE(lua.runString(wrap).has_value());

  // Every player note but the first is hit, so the one miss reaches playerOneMiss.
  PlayState::loadRep = true;
  PlayState::rep->replay = perfectReplay(play->unspawnNotes);
  PlayState::rep->replay.keyPresses.erase(PlayState::rep->replay.keyPresses.begin());
  PlayState::rep->replay.keyReleases.erase(PlayState::rep->replay.keyReleases.begin());

  bool swayed = false, leaned = false;
  for (int i = 0; i < 120 * 600 && currentPlay(); ++i) {
    frame();
    if (!currentPlay()) break;
    swayed = swayed || currentPlay()->camHUD->angle != 0;
    leaned = leaned || FlxG::camera->angle != 0;
  }
  ASSERT_EQ(currentPlay(), nullptr) << "the song never ended";
  EXPECT_EQ(ModchartBridge::host(), nullptr) << "the end of the song closes the script";
  EXPECT_EQ(PlayState::lua, nullptr);
  EXPECT_TRUE(PlayState::luaSprites.empty());
  for (const auto& name : kCallbacks) EXPECT_TRUE(reached.count(name)) << name << " never called";
  EXPECT_TRUE(swayed) << "the bridge sways the HUD";
  EXPECT_TRUE(leaned) << "the camera leans at beat 144";
  for (const auto& line : traces_) EXPECT_EQ(line.find("prolly doesnt exist"), std::string::npos) << line;
}

// Pictures of the script at work, to look at: run with --gtest_also_run_disabled_tests
// --gtest_filter='*DuelnightShots*'; PNGs land in <build>/play-shots/.
TEST_F(ModchartSongTest, DISABLED_DuelnightShots) {
  startClocked("duelnight", 1);
  PlayState::loadRep = true;
  PlayState::rep->replay = perfectReplay(currentPlay()->unspawnNotes);
  const fs::path dir = testOutputDir("play-shots");
  fs::create_directories(dir);
  // Beats: the sky in, the swaying bridge (twice), the lean, the spin, the finale.
  std::vector<std::pair<int, std::string>> shots = {
      {20, "sky"}, {72, "bridge-a"}, {78, "bridge-b"}, {121, "spin"}, {144, "lean"}, {178, "finale"}};
  size_t next = 0;
  for (int i = 0; i < 120 * 600 && currentPlay() && next < shots.size(); ++i) {
    const bool shoot = currentPlay()->curBeat >= shots[next].first;
    harness_->app().setRendering(shoot);
    frame();
    if (shoot) harness_->screenshot((dir / ("duelnight-" + shots[next++].second + ".png")).string());
  }
  EXPECT_EQ(next, shots.size());
}

// A downloaded song folder may hold its script as a link to any file on the machine.
TEST_F(ModchartSongTest, AScriptThatLeadsOutOfTheDataFolderIsNotRun) {
  const fs::path song = session_->workDir() / "assets" / "data" / "duelnight";
  std::ofstream(session_->workDir() / "elsewhere.lua") << "function start(song) error('ran') end\n";
  fs::remove(song / "modchart.lua");
  fs::create_symlink(session_->workDir() / "elsewhere.lua", song / "modchart.lua");
  harness_ = startPlay("duelnight", 1);
  ASSERT_NE(currentPlay(), nullptr);
  EXPECT_FALSE(currentPlay()->executeModchart);
  EXPECT_FALSE(ModchartBridge::active());
  EXPECT_TRUE(traced("leads outside assets/data"));
}

TEST_F(ModchartSongTest, AScriptThatDoesNotCompileEndsInTheErrorBox) {
  std::ofstream(session_->workDir() / "assets" / "data" / "duelnight" / "modchart.lua", std::ios::trunc)
      << "function start(song\n";
  std::string caption, message;
  auto old = ErrorBox::setHandler([&](const std::string& c, const std::string& m) {
    caption = c;
    message = m;
  });
  const int code = ProcessEntry::run([this] {
    harness_ = startPlay("duelnight", 1);
    return 0;
  });
  ErrorBox::setHandler(old);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(message.rfind("COMPILE ERROR\n", 0), 0u) << message;
  EXPECT_NE(message.find("modchart.lua"), std::string::npos) << "the author sees where";
  EXPECT_FALSE(ModchartBridge::active());
}

// A seed whose first draw falls in the one-in-a-thousand band of the pause key.
uint64_t unluckySeed() {
  for (uint64_t seed = 1;; ++seed) {
    FlxRandom random(seed);
    if (random.floatRange(0, 100) < 0.1) return seed;
  }
}

TEST_F(ModchartSongTest, LeavingTheScreenByAnyRoadClosesItsScript) {
  enum class Road { JokePause, MainMenu, Restart };
  for (const Road road : {Road::JokePause, Road::MainMenu, Road::Restart}) {
    SCOPED_TRACE(static_cast<int>(road));
    harness_.reset();
    Mixer::shared().openNullDevice(64);
    harness_ = startPlay("duelnight", 1);
    harness_->app().setRendering(false);
    ModchartHost* opened = ModchartBridge::host();
    ASSERT_NE(opened, nullptr);
    const auto sky = PlayState::luaSprites["sky"];
    switch (road) {
      case Road::JokePause:
        FlxG::random.setSeed(unluckySeed());
        harness_->press(FlxKey::ENTER);
        frame();
        harness_->release(FlxKey::ENTER);
        ASSERT_NE(std::dynamic_pointer_cast<AlternatePause>(harness_->game().pendingState()), nullptr);
        break;
      case Road::MainMenu: FlxG::switchState(std::make_shared<MainMenuState>()); break;
      case Road::Restart: FlxG::switchState(std::make_shared<PlayState>()); break;
    }
    frame();
    if (road == Road::Restart) {
      ASSERT_NE(currentPlay(), nullptr);
      EXPECT_NE(PlayState::luaSprites["sky"], sky) << "the new screen's own script";
      EXPECT_TRUE(ModchartBridge::active());
    } else {
      EXPECT_FALSE(ModchartBridge::active());
      EXPECT_EQ(PlayState::lua, nullptr);
      EXPECT_TRUE(PlayState::luaSprites.empty());
    }
  }
}

struct Runaway {
  const char* name;
  const char* script;  // counts its runaway callback's calls in `calls`, a healthy one's in `alive`
  const char* callback;
  bool stopped;  // by the guard; otherwise each call fails at once
};

void PrintTo(const Runaway& runaway, std::ostream* os) { *os << runaway.name; }

class RunawayScript : public ModchartSongTest, public ::testing::WithParamInterface<Runaway> {
 protected:
  double scriptGlobal(const char* name) {
    if (!ModchartBridge::host()) return -1;
    const Dynamic value = ModchartBridge::host()->state().getGlobal(name);
    return value.is_number() ? value.get<double>() : -1;
  }
  int stops() const {
    return static_cast<int>(std::count_if(traces_.begin(), traces_.end(), [](const std::string& line) {
      return line.find("was stopped: it ran for more than") != std::string::npos;
    }));
  }
};

// A callback that never returns is stopped once, counts as a failed call and is never called
// again, so only the frame that stopped it is slow; the rest of the script and the song go on.
// A recursion that overflows the stack fails at once, every time, and is never stopped.
TEST_P(RunawayScript, TheSongStillReachesItsEnd) {
  const Runaway& runaway = GetParam();
  startWithScript(std::string("calls = 0\nalive = 0\n") + runaway.script);
  ASSERT_TRUE(ModchartBridge::active());
  int misses = -1, slowFrames = 0;
  double calls = 0, aliveAtStop = -1, alive = 0;
  for (int i = 0; i < 120 * 600 && currentPlay(); ++i) {
    misses = PlayState::misses;
    const int stopsBefore = stops();
    frame();
    if (stops() > stopsBefore) ++slowFrames;
    if (!ModchartBridge::host()) continue;
    calls = scriptGlobal("calls");
    alive = scriptGlobal("alive");
    if (stops() > 0 && aliveAtStop < 0) aliveAtStop = alive;
  }
  ASSERT_EQ(currentPlay(), nullptr) << "the song never ended";
  EXPECT_EQ(misses, 0);
  EXPECT_TRUE(traced(std::string(runaway.callback) + " prolly doesnt exist lol"));
  if (runaway.stopped) {
    EXPECT_EQ(slowFrames, 1);
    EXPECT_EQ(stops(), 1);
    EXPECT_TRUE(traced(std::string(runaway.callback) + " was stopped"));
    EXPECT_EQ(calls, 1) << "a stopped callback is not called again";
    EXPECT_GT(alive, aliveAtStop) << "the rest of the script goes on";
  } else {
    EXPECT_EQ(stops(), 0);
    EXPECT_GT(calls, 100) << "a call that fails at once is tried again";
  }
  EXPECT_GT(alive, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Modchart, RunawayScript,
    ::testing::Values(
        Runaway{"LoopingUpdate",
                "function update(elapsed) calls = calls + 1 while true do end end\n"
                "function stepHit(step) alive = alive + 1 end",
                "update", true},
        Runaway{"LoopingBeatHit",
                "function beatHit(beat) calls = calls + 1 local t = {} while true do t[#t % 64 + 1] = beat end end\n"
                "function update(elapsed) alive = alive + 1 end",
                "beatHit", true},
        Runaway{"EndlessTailRecursion",
                "local function around(n) return around(n + 1) end\n"
                "function stepHit(step) calls = calls + 1 return around(0) end\n"
                "function update(elapsed) alive = alive + 1 end",
                "stepHit", true},
        // The count hook never ran inside these library calls: each held the game for hours.
        Runaway{"BacktrackingFind",
                "function update(elapsed) calls = calls + 1 string.find(('a'):rep(40), ('a*'):rep(40) .. 'b') end\n"
                "function stepHit(step) alive = alive + 1 end",
                "update", true},
        Runaway{"QuadraticGsub",
                "function beatHit(beat) calls = calls + 1 return ('x'):rep(1e6):gsub('x*y', '') end\n"
                "function update(elapsed) alive = alive + 1 end",
                "beatHit", true},
        Runaway{"BacktrackingGmatchCaught",
                "function stepHit(step) calls = calls + 1\n"
                "  while true do pcall(function() for _ in ('a'):rep(40):gmatch(('a-'):rep(40) .. 'b') do end end) end\n"
                "end\n"
                "function update(elapsed) alive = alive + 1 end",
                "stepHit", true},
        Runaway{"UnboundedRecursion",
                "local function down(n) return down(n + 1) + 1 end\n"
                "function stepHit(step) calls = calls + 1 down(0) end\n"
                "function update(elapsed) alive = alive + 1 end",
                "stepHit", false},
        Runaway{"UnboundedRecursionThroughPcall",
                "local function down(n) local ok, e = pcall(down, n + 1) error(e, 0) end\n"
                "function beatHit(beat) calls = calls + 1 down(0) end\n"
                "function update(elapsed) alive = alive + 1 end",
                "beatHit", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct FrameHog {
  const char* name;
  const char* script;  // counts a healthy callback's calls in `alive`
  // The script is closed; otherwise it plays on. Unset: either, as the machine's speed
  // decides, so long as the frame rate holds.
  std::optional<bool> closed;
};

void PrintTo(const FrameHog& hog, std::ostream* os) { *os << hog.name; }

class FrameHogScript : public ModchartSongTest, public ::testing::WithParamInterface<FrameHog> {};

// The limit was per call and nothing bounded a frame: these held frames of 6 to 45 s, or one
// frame every 3.6 s for the whole song. Now a frame holds the script for a second at most,
// and a script that keeps taking the game's time is closed while the song plays on.
TEST_P(FrameHogScript, KeepsTheFrameRateApartFromOneLongFrame) {
  const FrameHog& hog = GetParam();
  startWithScript(std::string(R"(
    alive = 0
    function busy(seconds) local clock = wallClock or os.clock local t = clock() while clock() - t < seconds do end end
  )") + hog.script);
  ASSERT_TRUE(ModchartBridge::active());
  // Work measured on the wall clock, as the limits are: a loaded machine stretches processor time.
  ModchartBridge::host()->state().registerFunction("wallClock", [](const LuaState::Arguments&) -> Dynamic {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  });
  int misses = -1, longFrames = 0;
  double longest = 0, alive = 0;
  for (int i = 0; i < 120 * 600 && currentPlay(); ++i) {
    misses = PlayState::misses;
    const bool songStarted = currentPlay()->songStarted;
    const auto started = std::chrono::steady_clock::now();
    frame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!currentPlay()) break;  // the frame that leaves the song loads the next screen
    // So do the countdown's first frames and the one that starts the music: under the
    // sanitizers on a busy machine these alone take up to seconds, script or not.
    const bool loading = i < 20 || songStarted != currentPlay()->songStarted;
    if (!loading) longest = std::max(longest, seconds);
    if (!loading && seconds > 0.3) ++longFrames;
    if (ModchartBridge::host()) alive = ModchartBridge::host()->state().getGlobal("alive").get<double>();
  }
  ASSERT_EQ(currentPlay(), nullptr) << "the song never ended";
  EXPECT_EQ(misses, 0);
  EXPECT_LE(longFrames, 1);
  EXPECT_LT(longest, 2.0) << "a frame held past the frame's script budget";
  if (hog.closed) {
    EXPECT_EQ(traced("; the script is closed"), *hog.closed);
  }
  if (hog.closed == false) {
    EXPECT_GT(alive, 100) << "the rest of the script goes on";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modchart, FrameHogScript,
    ::testing::Values(
        FrameHog{"DoublingZeroLengthTweens",
                 "function start() tweenCameraZoom(0.9, 0, 'again') end\n"
                 "function again() tweenCameraZoom(0.9, 0, 'again') tweenCameraZoom(0.9, 0, 'again') end",
                 // The cap on running tweens holds it to 512 completions a frame: whether that
                 // share of the frame closes the script depends on the machine.
                 std::nullopt},
        FrameHog{"FiftySlowCompletions",
                 "function start() for i = 1, 50 do tweenCameraZoom(0.9, 0.5, 'slow') end end\n"
                 "function slow() busy(0.6) end",
                 true},
        FrameHog{"EveryCallbackSlow",
                 "function update() busy(0.9) end function stepHit() busy(0.9) end function beatHit() busy(0.9) end",
                 true},
        FrameHog{"SlowCompletionChain",
                 "function start() tweenCameraZoom(0.9, 0.1, 'slow') end\n"
                 "function slow() busy(0.2) tweenCameraZoom(0.9, 0.1, 'slow') end",
                 true},
        FrameHog{"ThirtyFreshLoopingNamesAtOnce",
                 "function start()\n"
                 "  for i = 1, 30 do _G['loop' .. i] = function() while true do end end\n"
                 "    tweenCameraZoom(0.9, 0.5, 'loop' .. i) end\n"
                 "end\n"
                 "function update() alive = alive + 1 end",
                 false},
        FrameHog{"FreshLoopingNamesOneAfterAnother",
                 "function start()\n"
                 "  for i = 1, 30 do _G['loop' .. i] = function() while true do end end\n"
                 "    tweenCameraZoom(0.9, 0.5 * i, 'loop' .. i) end\n"
                 "end",
                 true},
        FrameHog{"AModestScriptEveryFrame",
                 "function update() alive = alive + 1 local s = 0 for i = 1, 2000 do s = s + i end end\n"
                 "function stepHit() local t = {} for i = 1, 500 do t[i] = tostring(i) end end",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame's read-backs converted the whole value: one read of a shared or cyclic table
// built about 2^32 nodes, outside any guard. Each reads as a missing global now.
TEST_F(ModchartSongTest, TablesInTheReadBackGlobalsReadAsMissingOnes) {
  startWithScript(R"(
    local cyclic = {} cyclic[1] = cyclic cyclic[2] = cyclic
    local shared = {} for i = 1, 30 do shared = {shared, shared} end
    alive = 0
    function update(elapsed)
      alive = alive + 1
      showOnlyStrums, cameraAngle, camHudAngle = cyclic, shared, cyclic
      strumLine1Visible, strumLine2Visible = shared, true
      followXOffset, followYOffset = cyclic, shared
    end
  )");
  double alive = 0;
  bool hudShown = true, opponentHidden = true;
  for (int i = 0; i < 120 * 600 && currentPlay(); ++i) {
    frame();
    if (!currentPlay() || !ModchartBridge::host()) continue;
    alive = ModchartBridge::host()->state().getGlobal("alive").get<double>();
    if (alive < 1) continue;
    EXPECT_EQ(FlxG::camera->angle, 0);
    EXPECT_EQ(currentPlay()->camHUD->angle, 0);
    hudShown = hudShown && currentPlay()->scoreTxt->visible;
    opponentHidden = opponentHidden && !currentPlay()->strumLineNotes->members[0]->visible;
  }
  ASSERT_EQ(currentPlay(), nullptr) << "the song never ended";
  EXPECT_GT(alive, 100);
  EXPECT_TRUE(hudShown) << "showOnlyStrums reads as missing: false";
  EXPECT_TRUE(opponentHidden) << "strumLine1Visible reads as missing: false";
}

// A script that stopped the collector and allocated in a loop took the process to about
// 940 MB over two stopped calls. Past its cap the call is stopped, the state closed, and the
// song plays on without it.
TEST_F(ModchartSongTest, AScriptPastItsMemoryCapIsClosedAndTheSongGoesOn) {
  startWithScript(R"(
    alive = 0
    function update(elapsed) alive = alive + 1 end
    function beatHit(beat)
      if beat < 8 then return end
      pcall(collectgarbage, "stop")
      local keep = {}
      while true do keep[#keep + 1] = ("x"):rep(4096) .. #keep end
    end
  )");
  const long startBytes = resident_memory::bytes();
  long peakBytes = startBytes;
  double aliveAtClose = -1;
  int misses = -1;
  for (int i = 0; i < 120 * 600 && currentPlay(); ++i) {
    misses = PlayState::misses;
    const double alive = ModchartBridge::host() ? ModchartBridge::host()->state().getGlobal("alive").get<double>() : 0;
    frame();
    peakBytes = std::max(peakBytes, resident_memory::bytes());
    if (aliveAtClose < 0 && !ModchartBridge::host()) aliveAtClose = alive;
  }
  ASSERT_EQ(currentPlay(), nullptr) << "the song never ended";
  EXPECT_EQ(misses, 0);
  EXPECT_TRUE(traced("beatHit was stopped: it used more than 64 MB; the script is closed"));
  EXPECT_GT(aliveAtClose, 10) << "the script ran until the cap";
  if (resident_memory::kTells) {
    EXPECT_LT(peakBytes - startBytes, 160l << 20) << "the process grew past the cap";
  }
}

// LuaJIT runs bytecode unverified: a compiled modchart.lua reached the game's memory.
TEST_F(ModchartSongTest, ACompiledScriptNeverRunsAndEndsInTheErrorBox) {
  std::string bytecode;
  {
    LuaState lua;
    ASSERT_FALSE(lua.runString("b = string.dump(function() error('the compiled chunk ran') end)").has_value());
    bytecode = lua.getGlobal("b").get<std::string>();
  }
  std::ofstream(session_->workDir() / "assets" / "data" / "duelnight" / "modchart.lua",
                std::ios::trunc | std::ios::binary)
      << bytecode;
  std::string message;
  auto old = ErrorBox::setHandler([&](const std::string&, const std::string& m) { message = m; });
  const int code = ProcessEntry::run([this] {
    harness_ = startPlay("duelnight", 1);
    return 0;
  });
  ErrorBox::setHandler(old);
  EXPECT_EQ(code, -1);
  EXPECT_EQ(message.rfind("COMPILE ERROR\n", 0), 0u) << message;
  EXPECT_NE(message.find("modchart.lua: a compiled chunk is refused"), std::string::npos) << message;
  EXPECT_EQ(message.find("the compiled chunk ran"), std::string::npos) << message;
  EXPECT_FALSE(ModchartBridge::active());
}

}  // namespace
