// Reading a large Sparrow atlas and building animations from it by prefix.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/display/FlxSprite.h"
#include "engine/graphics/FlxFrame.h"

namespace {

// `count` trimmed sub-textures under ten animation prefixes, written in shuffled order.
std::string largeAtlas(int count) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"big.png\">\n";
  char line[256];
  // The count must be at least 10, since a smaller one makes this 0 and the divisions below fail;
  // a multiple of ten gives exactly ten prefixes.
  int perPrefix = count / 10;
  for (int i = 0; i < count; ++i) {
    // 7919 shares no factor with 5000, so each index comes up exactly once but out of order: i = 1
    // gives 2919, written as pose 5, step0419.
    int shuffled = (i * 7919) % count;
    std::snprintf(line, sizeof line,
                  "\t<SubTexture name=\"pose %d &amp; step%04d\" x=\"%d\" y=\"%d\" width=\"120\" height=\"96\" "
                  "frameX=\"-3\" frameY=\"-5\" frameWidth=\"128\" frameHeight=\"104\"%s/>\n",
                  shuffled / perPrefix, shuffled % perPrefix, (i % 64) * 128, (i / 64) * 104,
                  i % 9 == 0 ? " rotated=\"true\"" : "");
    xml += line;
  }
  return xml + "</TextureAtlas>\n";
}

void BM_ParseSparrow(benchmark::State& state) {
  const std::string xml = largeAtlas(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto frames = FlxAtlasFrames::fromSparrow(nullptr, xml);
    benchmark::DoNotOptimize(frames->frames.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ParseSparrow)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_AddByPrefix(benchmark::State& state) {
  FlxSprite sprite;
  // Parsed before the loop, so the timing leaves out the XML and covers the prefix work alone.
  sprite.setFrames(FlxAtlasFrames::fromSparrow(nullptr, largeAtlas(static_cast<int>(state.range(0)))));
  for (auto _ : state) {
    // The XML spells the ampersand as an entity, so this prefix matches only if the parser has
    // decoded it. The same ten names are added again on every pass.
    for (int p = 0; p < 10; ++p) sprite.animation.addByPrefix("pose" + std::to_string(p), "pose " + std::to_string(p) + " &");
    benchmark::DoNotOptimize(sprite.animation.getByName("pose9"));
  }
}
BENCHMARK(BM_AddByPrefix)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
