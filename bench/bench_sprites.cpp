// Drawing and updating many sprites with the software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxState.h"
#include "engine/graphics/FlxFrame.h"
#include "support/GameHarness.h"

namespace {

// One sheet of 64x64 cells so that every sprite can animate.
std::shared_ptr<FlxFramesCollection> sheet() {
  // Built on the first call and then shared by every sprite; 512 / 64 gives 8 by 8 cells.
  static auto frames = FlxTileFrames::fromGraphic(FlxGraphic::fromColor(512, 512, 0xFF3080FF), 64, 64);
  return frames;
}

struct Crowd : FlxState {
  explicit Crowd(int count) : count(count) {}
  int count;
  void create() override {
    for (int i = 0; i < count; ++i) {
      // The two remainders repeat together only after 13200 sprites, so no two of the 5000 share a
      // place; i = 40 lands at 280, 140.
      auto s = std::make_shared<FlxSprite>((i * 37) % 1200, (i * 53) % 660);
      s->setFrames(sheet());
      // At 24 cells a second, one cell lasts five updates of 1/120 s.
      s->animation.add("spin", {0, 1, 2, 3, 4, 5, 6, 7}, 24, true);
      s->animation.play("spin");
      add(s);
    }
  }
};

}  // namespace

static void BM_Draw2000Sprites(benchmark::State& state) {
  auto crowd = std::make_shared<Crowd>(2000);
  GameHarness harness([&] { return crowd; });
  for (auto _ : state) harness.app().runFrame(1.0 / 120);
}
BENCHMARK(BM_Draw2000Sprites)->Unit(benchmark::kMillisecond);

static void BM_Update5000AnimatedSprites(benchmark::State& state) {
  Crowd crowd(5000);
  // No game runs this state, so create is called by hand; without it there would be no sprites to
  // update.
  crowd.create();
  for (auto _ : state) crowd.update(1.0 / 120);
}
BENCHMARK(BM_Update5000AnimatedSprites)->Unit(benchmark::kMicrosecond);
