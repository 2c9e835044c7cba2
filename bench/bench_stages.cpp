// Drawing cost of the play screen on every stage, in a real window (it needs an X
// display: on a machine without a GPU run it under Xvfb, where SDL's OpenGL renderer
// runs on llvmpipe). Each stage plays its hard chart by a perfect replay in a child
// process. Prints per stage the fill (screens a frame, each copy or fill clipped to its
// target), the draw calls a frame, the mean and 99th-percentile time inside the renderer
// a frame from 2 s to 6 s after the start beside the floor frame (one opaque full-screen
// copy and a present, in the same kind of window), the longest whole frame (update, draw
// and present) and the count of frames over 20 ms from 0.5 s after the play screen opens
// to the end of the song, and the peak resident memory of the first 8 s of the song with
// SDL's dummy video driver. A second table plays each stage live with no key pressed
// until the player dies, and gives the longest whole frame and the frames over 20 and
// 25 ms from 0.5 s after the start to 4 s into the game over, when the death came and the
// longest frame from the one before it to half a second into the game over.
//   bench_stages                       every stage, then the tables
//   bench_stages --seconds N           whole frames only up to N s into each song
//   bench_stages --quick               a few frames a stage, no memory runs (the CI smoke test)
//   bench_stages [--quick] [--seconds N] --stage SONG | --death SONG | --floor | --memory SONG
//                                      one child run
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/Highscore.h"
#include "core/Paths.h"
#include "core/Song.h"
#include "engine/app/Application.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxGame.h"
#include "engine/graphics/RenderStats.h"
#include "play/GameOverSubstate.h"
#include "play/PlayState.h"
#include "support/BenchRunTree.h"
#include "support/PerfectReplay.h"

namespace {

struct StageSong {
  const char* stage;
  const char* song;
  int week;
};

const StageSong kStages[] = {
    {"stage", "Tutorial", 0},          {"stage", "Hopbeat", 1},        {"vireelStage", "Refamiliarize", 0},
    {"spooky", "Monster", 2},          {"metro", "Ricochet", 3},       {"limo", "Velvet-Night", 4},
    {"mall", "Eggnog", 5},             {"school", "Roses", 6},         {"schoolEvil", "Thorns", 6},
    {"mallEvil", "Frost-Hollow", 5},
};

constexpr double kFrame = 1.0 / 120;

struct FrameSpan {
  int firstMeasured, endMeasured, memoryFrames;
  int firstPaced, endPaced;  // whole frames; the song's end comes first
};
constexpr int kWholeSong = 120 * 60 * 30;
// Renderer 2 s to 6 s; whole frames from 0.5 s to the end; memory over the first 8 s.
FrameSpan span{240, 720, 960, 60, kWholeSong};
constexpr FrameSpan kQuickSpan{12, 36, 36, 12, 36};  // enough to load, play and draw every stage
constexpr double kLongFrameMs = 20;
constexpr double kStallMs = 25;
constexpr int kAfterDeath = 4 * 120;
constexpr int kNearDeath = 60;  // the death's own frames: the overlay's first half second
constexpr double kScreen = 1280.0 * 720.0;

struct FrameStats {
  double fill = 0, calls = 0, ms = 0;
};

struct Result {
  double fill = 0, calls = 0, mean = 0, p99 = 0, rssMb = 0;
};

struct Pacing {
  double longestMs = 0;
  int overLimit = 0;
};

Pacing pacing(const std::vector<double>& frameMs) {
  Pacing p;
  for (double ms : frameMs) {
    p.longestMs = std::max(p.longestMs, ms);
    p.overLimit += ms > kLongFrameMs;
  }
  return p;
}

Result summarize(const std::vector<FrameStats>& frames) {
  Result r;
  if (frames.empty()) return r;
  std::vector<double> ms;
  for (const auto& f : frames) {
    r.fill += f.fill / frames.size();
    r.calls += f.calls / frames.size();
    ms.push_back(f.ms);
  }
  r.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
  std::sort(ms.begin(), ms.end());
  r.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  return r;
}

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// One frame's renderer work, measured around the whole draw and present.
FrameStats measureFrame(const std::function<void()>& drawAndPresent) {
  RenderStats::reset();
  RenderStats::setEnabled(true);
  drawAndPresent();
  RenderStats::setEnabled(false);
  const auto& t = RenderStats::totals();
  return {t.fillPixels / kScreen, double(t.calls), t.seconds * 1000};
}

void startSdl() {
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
}

WindowAttributes benchWindow() {
  WindowAttributes window;
  window.title = "bench";
  window.resizable = false;
  window.context.type = "opengl";
  return window;
}

const StageSong* findStage(const std::string& song) {
  for (const auto& s : kStages)
    if (song == s.song) return &s;
  return nullptr;
}

// Plays the song's hard chart by a perfect replay (or, without the bot, by nobody) for
// up to `frames` frames on a clock that moves with the frames, calling `onFrame(index)`
// after each until it returns false.
int playSong(const StageSong& stage, bool headless, int frames, const std::function<bool(Application&, int)>& onFrame,
             bool bot = true) {
  if (!prepareBenchRunTree()) {
    std::fprintf(stderr, "no generated run tree\n");
    return 1;
  }
  startSdl();
  auto clock = std::make_shared<FakeClock>(100.0);
  Clock::setCurrent(clock);
  Mixer::shared().openNullDevice(64);
  PlayState::SONG = std::make_shared<SongData>(Song::loadFromJson(Highscore::formatSong(stage.song, 2), stage.song));
  PlayState::isStoryMode = false;
  PlayState::storyDifficulty = 2;
  PlayState::storyWeek = stage.week;
  PlayState::loadRep = false;
  Paths::setCurrentLevel("week" + std::to_string(stage.week));

  Application app;
  app.createWindow(benchWindow(), headless);
  app.setLogicalSize(1280, 720);
  FlxGame game(1280, 720, [] { return std::make_shared<PlayState>(); }, 1, 120, 120, true, false);
  app.setCallbacks({[&](double elapsed) { game.frame(elapsed); }, [&] { game.draw(); }, nullptr, nullptr});
  game.start();
  app.runFrame(kFrame);
  auto* play = dynamic_cast<PlayState*>(FlxG::state().get());
  if (!play) return 1;
  if (bot) {
    PlayState::loadRep = true;
    PlayState::rep->replay = perfectReplay(play->unspawnNotes);
  }
  for (int i = 0; i < frames && FlxG::state().get() == play; ++i) {
    clock->advance(kFrame);
    if (!onFrame(app, i)) break;
  }
  return 0;
}

// Updates as the loop would, then draws and presents inside the measurement.
FrameStats wholeFrame(Application& app, double& ms) {
  using Steady = std::chrono::steady_clock;
  const auto start = Steady::now();
  app.setRendering(false);
  app.runFrame(kFrame);
  app.setRendering(true);
  auto stats = measureFrame([&] { app.render(); });
  ms = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
  return stats;
}

// A whole frame is timed from its update to its present; the one that leaves the song is not.
int runStage(const StageSong& stage) {
  std::vector<FrameStats> frames;
  std::vector<double> frameMs;
  const FlxState* play = nullptr;
  int status = playSong(stage, false, std::max(span.endMeasured, span.endPaced), [&](Application& app, int i) {
    if (!play) play = FlxG::state().get();
    double ms = 0;
    auto stats = wholeFrame(app, ms);
    if (FlxG::state().get() != play) return false;
    if (i >= span.firstMeasured && i < span.endMeasured) frames.push_back(stats);
    if (i >= span.firstPaced && i < span.endPaced) frameMs.push_back(ms);
    return true;
  });
  Result r = summarize(frames);
  Pacing p = pacing(frameMs);
  std::printf("RESULT %.4f %.2f %.4f %.4f %.3f %d %zu\n", r.fill, r.calls, r.mean, r.p99, p.longestMs, p.overLimit,
              frameMs.size());
  return status;
}

// Nobody plays: the notes go by until health runs out, then the game over runs a while.
// The session runs to the death whatever --seconds cuts the clean runs to.
int runDeath(const StageSong& stage) {
  std::vector<double> frameMs;
  const FlxState* play = nullptr;
  int deathFrame = -1;
  double nearDeathMs = 0, previousMs = 0;
  int status = playSong(
      stage, false, kWholeSong,
      [&](Application& app, int i) {
        if (!play) play = FlxG::state().get();
        double ms = 0;
        wholeFrame(app, ms);
        if (FlxG::state().get() != play) return false;
        if (i >= span.firstPaced) frameMs.push_back(ms);
        if (deathFrame < 0 && dynamic_cast<GameOverSubstate*>(play->subState().get())) deathFrame = i;
        // The frame that dies opens the overlay, so the one before belongs to the death too.
        if (deathFrame >= 0 && i - deathFrame < kNearDeath) nearDeathMs = std::max({nearDeathMs, ms, previousMs});
        previousMs = ms;
        return deathFrame < 0 || i - deathFrame < kAfterDeath;
      },
      false);
  Pacing p = pacing(frameMs);
  const auto stalls = std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms > kStallMs; });
  std::printf("RESULT %.3f %d %ld %zu %.2f %.3f\n", p.longestMs, p.overLimit, static_cast<long>(stalls),
              frameMs.size(), deathFrame < 0 ? -1.0 : deathFrame * kFrame, nearDeathMs);
  return status;
}

int runMemory(const StageSong& stage) {
  int status = playSong(stage, true, span.memoryFrames, [](Application& app, int) {
    app.runFrame(kFrame);
    return true;
  });
  std::printf("RESULT %.1f\n", peakRssMb());
  return status;
}

int runFloor() {
  startSdl();
  Application app;
  app.createWindow(benchWindow(), false);
  SDL_Renderer* renderer = app.renderer();
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1280, 720);
  std::vector<Uint32> pixels(1280 * 720, 0xFF336699);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 1280 * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  std::vector<FrameStats> frames;
  for (int i = 0; i < span.endMeasured; ++i) {
    app.pumpEvents();
    auto stats = measureFrame([&] {
      SDL_FRect all{0, 0, 1280, 720};
      RenderStats::copy(renderer, texture, nullptr, &all);
      RenderStats::present(renderer);
    });
    if (i >= span.firstMeasured) frames.push_back(stats);
  }
  SDL_DestroyTexture(texture);
  Result r = summarize(frames);
  std::printf("RESULT %.4f %.2f %.4f %.4f\n", r.fill, r.calls, r.mean, r.p99);
  return 0;
}

// Runs this program again with the arguments and reads its RESULT line.
// The options a run was given, passed on to its children.
std::vector<std::string> childOptions;

std::vector<double> runChild(const char* self, std::vector<std::string> args, bool dummyVideo) {
  args.insert(args.begin(), childOptions.begin(), childOptions.end());
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    if (dummyVideo) setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<char*> argv{const_cast<char*>(self)};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(self, argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::vector<double> values;
  auto at = text.rfind("RESULT ");
  if (at == std::string::npos) return values;
  char* cursor = text.data() + at + 7;
  for (char* end; ; cursor = end) {
    double v = std::strtod(cursor, &end);
    if (end == cursor) break;
    values.push_back(v);
  }
  return values;
}

bool runDeaths(const char* self) {
  std::printf("\n%-28s %11s %7s %7s %7s %9s %14s\n", "the player dies", "longest ms", ">20 ms", ">25 ms", "frames",
              "death s", "at death ms");
  bool ok = true;
  for (const auto& s : kStages) {
    auto death = runChild(self, {"--death", s.song}, false);
    std::string name = std::string(s.stage) + " (" + s.song + ")";
    if (death.size() < 6 || death[4] < 0) {
      std::printf("%-28s failed\n", name.c_str());
      ok = false;
      continue;
    }
    std::printf("%-28s %11.1f %7.0f %7.0f %7.0f %9.1f %14.1f\n", name.c_str(), death[0], death[1], death[2], death[3],
                death[4], death[5]);
    std::fflush(stdout);
  }
  return ok;
}

int runAll(const char* self, bool quick) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("bench_stages: skipped, no X display (run it under Xvfb)\n");
    return 0;
  }
  auto floor = runChild(self, {"--floor"}, false);
  if (floor.size() < 4) {
    std::printf("bench_stages: the floor frame did not run\n");
    return 1;
  }
  std::printf("%-28s %8s %7s %9s %9s %7s %8s %11s %7s %7s %9s\n", "stage (song)", "fill", "calls", "mean ms",
              "p99 ms", "x floor", "p99/mean", "longest ms", ">20 ms", "frames", "peak MB");
  std::printf("%-28s %8.2f %7.0f %9.3f %9.3f %7.1f %8.2f %11s %7s %7s %9s\n", "floor frame", floor[0], floor[1],
              floor[2], floor[3], 1.0, floor[3] / floor[2], "-", "-", "-", "-");
  bool failed = false;
  for (const auto& s : kStages) {
    auto draw = runChild(self, {"--stage", s.song}, false);
    // The quick run leaves out the memory children: the same play, and half the time.
    auto memory = quick ? std::vector<double>{0} : runChild(self, {"--memory", s.song}, true);
    std::string name = std::string(s.stage) + " (" + s.song + ")";
    if (draw.size() < 7 || memory.empty()) {
      std::printf("%-28s failed\n", name.c_str());
      failed = true;
      continue;
    }
    std::printf("%-28s %8.2f %7.0f %9.3f %9.3f %7.1f %8.2f %11.1f %7.0f %7.0f %9.0f\n", name.c_str(), draw[0],
                draw[1], draw[2], draw[3], draw[2] / floor[2], draw[3] / draw[2], draw[4], draw[5], draw[6],
                memory[0]);
    std::fflush(stdout);
  }
  // A few frames cannot reach a death.
  if (!quick && !runDeaths(self)) failed = true;
  return failed ? 1 : 0;
}

}  // namespace

int usage(FILE* out, int status) {
  std::fprintf(out,
               "usage: bench_stages [--quick] [--seconds N] [--stage SONG | --death SONG | --memory SONG | --floor]\n"
               "  no mode: every stage, each in a child run, then the table (needs an X display)\n"
               "  --quick: a few frames a stage, no memory runs; --seconds N: whole frames up to N s\n"
               "  (the sessions in which the player dies run to the death)\n"
               "  songs:");
  for (const auto& s : kStages) std::fprintf(out, " %s", s.song);
  std::fprintf(out, "\n");
  return status;
}

int main(int argc, char** argv) {
  std::vector<std::string> args;
  bool quick = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return usage(stdout, 0);
    if (arg == "--quick") {
      quick = true;
      span = kQuickSpan;
      childOptions.push_back(arg);
    } else if (arg == "--seconds" && i + 1 < argc) {
      const double seconds = std::atof(argv[++i]);
      if (seconds <= 0.5) return usage(stderr, 2);
      span.endPaced = static_cast<int>(seconds * 120);
      childOptions.insert(childOptions.end(), {arg, argv[i]});
    } else {
      args.push_back(arg);
    }
  }
  if (quick) span.endPaced = std::min(span.endPaced, kQuickSpan.endPaced);
  const bool oneStage = args.size() == 2 && (args[0] == "--stage" || args[0] == "--memory" || args[0] == "--death");
  if (oneStage) {
    const StageSong* stage = findStage(args[1]);
    if (!stage) return usage(stderr, 2);
    if (args[0] == "--death") return runDeath(*stage);
    return args[0] == "--stage" ? runStage(*stage) : runMemory(*stage);
  }
  if (args.size() == 1 && args[0] == "--floor") return runFloor();
  if (!args.empty()) return usage(stderr, 2);
  return runAll(argv[0], quick);
}
