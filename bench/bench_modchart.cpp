// The shipped modchart's cost per frame in the sandboxed state (interpreter only, with the
// runaway guard's count hook): the swaying bridge section, where update moves all eight
// receptors every frame, plus a step call every fourth frame. Host functions are stubs, so
// this is the script's and the binding's own cost. Needs the generated run tree.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/lua/LuaState.h"
#include "support/BenchRunTree.h"

namespace {

void ShippedModchartFrame(benchmark::State& state) {
  std::ifstream file(benchRunTree() / "assets" / "data" / "duelnight" / "modchart.lua");
  if (!file) {
    state.SkipWithError("no generated run tree");
    return;
  }
  std::stringstream script;
  script << file.rdbuf();
  LuaState lua;
  // Every name the script calls and the set-up did not define is a stub host function.
  lua.registerFunction("stub", [](const LuaState::Arguments& a) -> Dynamic {
    return a[1].is_string() ? a[1] : Dynamic(1.0);
  });
  for (const char* name : {"difficulty", "curStep", "curBeat", "followXOffset", "followYOffset", "showOnlyStrums",
                           "cameraAngle", "camHudAngle", "songPos", "fpsCap", "downscroll"})
    lua.setGlobal(name, 0.0);
  for (const auto& [name, value] : {std::pair{"bpm", 180.0}, {"crochet", 83.3}, {"cameraZoom", 0.9},
                                    {"hudZoom", 1.0}})
    lua.setGlobal(name, value);
  for (int i = 0; i < 8; ++i)
    for (const char* axis : {"X", "Y", "Angle"}) lua.setGlobal("defaultStrum" + std::to_string(i) + axis, 50.0 * i);
  if (lua.runString("setmetatable(_G, {__index = function(t, k) rawset(t, k, stub) return stub end})") ||
      lua.runString(script.str(), "modchart") || lua.call("start", {"Duelnight"}).status != 0 ||
      lua.call("beatHit", {64.0}).status != 0) {
    state.SkipWithError("the shipped modchart did not start");
    return;
  }
  double songPos = 64 * 333.3;
  int frame = 0;
  for (auto _ : state) {
    lua.beginFrame();  // as the play screen opens each frame's script budget
    songPos += 1000.0 / 120;
    lua.setGlobal("songPos", songPos);
    lua.call("update", {1.0 / 120});
    if (++frame % 4 == 0) lua.call("stepHit", {static_cast<double>(frame / 4)});
    lua.setGlobal("camHudAngle", lua.getGlobal("camHudAngle"));
  }
}
BENCHMARK(ShippedModchartFrame);

}  // namespace
