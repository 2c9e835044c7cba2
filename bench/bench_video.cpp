// Decoding and drawing the story cutscene one frame at a time into a 1280x720 target, as
// the game does each frame while it plays. Reports the mean and 99th-percentile cost of a
// frame beside the video's frame period.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <vector>

#include "engine/video/WebmPlayer.h"
#include "support/BenchRunTree.h"

namespace {

namespace fs = std::filesystem;

void BM_CutsceneFrame(benchmark::State& state) {
  const fs::path video = benchRunTree() / "assets/videos/vireel/vid.webm";
  WebmPlayer player;
  if (!player.open(video, false)) {
    state.SkipWithError("no generated cutscene; build the content first");
    return;
  }
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  player.visible = true;
  player.width = 1280;
  player.height = 720;
  bool ended = false;
  player.addEventListener("complete", [&] { ended = true; });
  player.play();
  const double periodMs = 1000.0 / 24;
  std::vector<double> samples;
  for (auto _ : state) {
    if (ended) {
      ended = false;
      player.restart();
    }
    const auto start = std::chrono::steady_clock::now();
    player.step(periodMs / 1000);
    player.draw(renderer);
    SDL_RenderPresent(renderer);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    samples.push_back(took.count() * 1000);
  }
  std::sort(samples.begin(), samples.end());
  if (!samples.empty()) {
    state.counters["mean_ms"] = std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
    state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    state.counters["period_ms"] = periodMs;
  }
  player.releaseTexture();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_CutsceneFrame)->UseManualTime()->Iterations(960)->Unit(benchmark::kMillisecond);

}  // namespace
