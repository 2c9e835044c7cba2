// The play screen on a dense hard chart, headless with the software renderer: one
// update, one draw, and the chart turned into notes. Needs the generated run tree
// (ZV_RUN_DIR, else ../run beside the bench folder).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

#include "core/Conductor.h"
#include "core/Paths.h"
#include "core/PlayerSettings.h"
#include "core/Replay.h"
#include "core/TyvoEngineData.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "engine/game/FlxG.h"
#include "play/PlayState.h"
#include "play/ReplayInput.h"
#include "stage/Note.h"
#include "support/BenchRunTree.h"
#include "support/PerfectReplay.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

bool prepareRunTree() { return prepareBenchRunTree(); }

// 250 sections of 16 steps at 150 BPM: a stream of sixteenths on both sides, a chord
// on every beat and a held note every bar, about 5,000 heads and their tails.
std::shared_ptr<SongData> denseChart() {
  auto song = std::make_shared<SongData>();
  song->song = "Refamiliarize";  // its instrumental carries the song: 20 s of play fit
  song->bpm = 150;
  song->speed = 3.2;
  song->player1 = "bf";
  song->player2 = "dad";
  song->validScore = false;
  const double step = 60000.0 / 150 / 4;
  for (int s = 0; s < 250; ++s) {
    SectionData section;
    section.lengthInSteps = 16;
    section.mustHitSection = s % 2 == 0;
    for (int k = 0; k < 16; ++k) {
      const double t = (s * 16 + k) * step + 3000;
      section.sectionNotes.push_back({t, static_cast<double>((k * 3 + s) % 4), 0});
      if (k % 4 == 0) section.sectionNotes.push_back({t, static_cast<double>(4 + (k / 4) % 4), 0});
      if (k == 8) section.sectionNotes.push_back({t, static_cast<double>((k + s + 2) % 4), step * 3});
    }
    song->notes.push_back(section);
  }
  return song;
}


struct Summary {
  double mean = 0, p99 = 0;
};

Summary summarize(std::vector<double> ms) {
  Summary s;
  if (ms.empty()) return s;
  s.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  std::sort(ms.begin(), ms.end());
  s.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99))];
  return s;
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

static void BM_GenerateSong(benchmark::State& state) {
  if (!prepareRunTree()) return state.SkipWithError("no generated run tree");
  PlayState::SONG = denseChart();
  size_t notes = 0;
  for (auto _ : state) {
    auto play = std::make_shared<PlayState>();
    play->generateSong(PlayState::SONG->song);
    notes = play->unspawnNotes.size();
    benchmark::DoNotOptimize(notes);
  }
  state.counters["notes"] = static_cast<double>(notes);
  std::printf("generateSong: %zu notes\n", notes);
}
BENCHMARK(BM_GenerateSong)->Unit(benchmark::kMillisecond);

// 20 s of play at 120 frames a second, from the countdown into the stream. The draw is
// the game's draw of every camera, without the window present.
static void BM_PlayFrame(benchmark::State& state) {
  if (!prepareRunTree()) return state.SkipWithError("no generated run tree");
  PlayState::SONG = denseChart();
  PlayState::isStoryMode = false;
  PlayState::storyDifficulty = 2;
  PlayState::loadRep = false;
  // The music runs on a null device whose clock moves with the frames, as in a real
  // run at full speed, however long a frame takes here.
  auto clock = std::make_shared<FakeClock>(100.0);
  Clock::setCurrent(clock);
  Mixer::shared().openNullDevice(64);
  GameHarness harness([] { return std::make_shared<PlayState>(); });
  harness.app().setRendering(false);
  harness.runFrames(1);
  auto* play = dynamic_cast<PlayState*>(FlxG::state().get());
  if (!play) return state.SkipWithError("no play screen");
  PlayState::loadRep = true;
  PlayState::rep->replay = perfectReplay(play->unspawnNotes);

  const double elapsed = 1.0 / 120;
  std::vector<double> updates, draws;
  for (auto _ : state) {
    for (int i = 0; i < 120 * 20 && FlxG::state().get() == play; ++i) {
      clock->advance(elapsed);
      auto start = std::chrono::steady_clock::now();
      harness.game().frame(elapsed);
      updates.push_back(msSince(start));
      start = std::chrono::steady_clock::now();
      harness.game().draw();
      draws.push_back(msSince(start));
    }
  }
  const Summary u = summarize(updates), d = summarize(draws);
  state.counters["update_mean_ms"] = u.mean;
  state.counters["update_p99_ms"] = u.p99;
  state.counters["draw_mean_ms"] = d.mean;
  state.counters["draw_p99_ms"] = d.p99;
  std::printf("%zu frames to %.0f ms: update mean %.3f ms, p99 %.3f ms; draw mean %.3f ms, p99 %.3f ms; "
              "score %d, misses %d\n",
              updates.size(), Conductor::songPosition, u.mean, u.p99, d.mean, d.p99, play->songScore,
              PlayState::misses);
  Clock::setCurrent(nullptr);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
