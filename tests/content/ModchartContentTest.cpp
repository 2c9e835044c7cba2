// The shipped modchart runs in LuaJIT against stub host functions: it defines every callback
// the play screen calls and, over a whole song, calls every host function and tween.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "content/RunTree.h"

namespace {

const std::vector<std::string> kHostFunctions = {
    "makeSprite", "destroySprite", "setHudPosition", "getHudX", "getHudY", "setCamPosition", "getCameraX",
    "getCameraY", "setCamZoom", "setHudZoom", "getRenderedNotes", "getRenderedNoteX", "getRenderedNoteY",
    "getRenderedNoteScaleX", "setRenderedNotePos", "setRenderedNoteAlpha", "setRenderedNoteScale", "setActorX",
    "setActorAlpha", "setActorY", "setActorAngle", "setActorScale", "getActorWidth", "getActorHeight",
    "getActorAlpha", "getActorAngle", "getActorX", "getActorY", "tweenCameraPos", "tweenCameraAngle",
    "tweenCameraZoom", "tweenHudPos", "tweenHudAngle", "tweenHudZoom", "tweenPos", "tweenPosXAngle",
    "tweenPosYAngle", "tweenAngle", "tweenFadeIn", "tweenFadeOut"};

const std::vector<std::string> kCallbacks = {"start", "update", "stepHit", "beatHit", "playerTwoTurn",
                                             "playerOneTurn", "playerTwoSing", "playerOneSing", "playerOneMiss"};

struct Call {
  std::string name;
  std::vector<std::string> args;  // numbers as %g
};

struct Host {
  std::set<std::string> called;
  std::vector<Call> log;
  std::vector<std::pair<std::string, std::string>> completions;  // function, argument
};

Host* hostOf(lua_State* L) {
  lua_getfield(L, LUA_REGISTRYINDEX, "host");
  auto* host = static_cast<Host*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return host;
}

// Records the call; getters answer values that make the script take its conditional paths.
int stub(lua_State* L) {
  const std::string name = lua_tostring(L, lua_upvalueindex(1));
  Host* host = hostOf(L);
  host->called.insert(name);
  Call call{name, {}};
  for (int i = 1; i <= lua_gettop(L); ++i) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", lua_tonumber(L, i));
    call.args.emplace_back(lua_type(L, i) == LUA_TNUMBER ? number : lua_isstring(L, i) ? lua_tostring(L, i) : "");
  }
  host->log.push_back(call);
  if (name.starts_with("tween")) {
    // The completion name is the last argument; actor tweens pass their id on to it.
    const bool camera = name.starts_with("tweenCamera") || name.starts_with("tweenHud");
    const char* fn = lua_tostring(L, lua_gettop(L));
    if (fn && *fn) host->completions.push_back({fn, camera ? "camera" : lua_tostring(L, 1)});
    return 0;
  }
  if (name == "makeSprite") {
    lua_pushvalue(L, 2);
    return 1;
  }
  if (name == "destroySprite") {
    lua_pushboolean(L, 1);
    return 1;
  }
  if (name == "getRenderedNotes") {
    lua_pushnumber(L, 3);
    return 1;
  }
  if (name == "getActorAlpha") {
    lua_pushnumber(L, 0.5);
    return 1;
  }
  if (name.starts_with("get")) {
    lua_pushnumber(L, 1);
    return 1;
  }
  return 0;
}

void setNumber(lua_State* L, const std::string& name, double value) {
  lua_pushnumber(L, value);
  lua_setglobal(L, name.c_str());
}

void call(lua_State* L, const std::string& fn, std::initializer_list<double> numbers, const char* text = nullptr) {
  lua_getglobal(L, fn.c_str());
  int args = 0;
  if (text) {
    lua_pushstring(L, text);
    ++args;
  }
  for (double n : numbers) {
    lua_pushnumber(L, n);
    ++args;
  }
  ASSERT_EQ(lua_pcall(L, args, 0, 0), 0) << fn << ": " << lua_tostring(L, -1);
}

// The shipped script loaded in a plain state with these globals, every host function a stub.
lua_State* shippedScript(Host& host, const std::vector<std::pair<std::string, double>>& globals) {
  const std::string script = runtree::readText(runtree::asset("data/duelnight/modchart.lua"));
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  lua_pushlightuserdata(L, &host);
  lua_setfield(L, LUA_REGISTRYINDEX, "host");
  for (const auto& [global, value] : globals) setNumber(L, global, value);
  for (const std::string& name : kHostFunctions) {
    lua_pushstring(L, name.c_str());
    lua_pushcclosure(L, stub, 1);
    lua_setglobal(L, name.c_str());
  }
  for (int i = 0; i < 8; ++i)
    for (const char* axis : {"X", "Y", "Angle"}) setNumber(L, "defaultStrum" + std::to_string(i) + axis, 50.0 * i);
  EXPECT_EQ(luaL_loadstring(L, script.c_str()) || lua_pcall(L, 0, 0, 0), 0) << lua_tostring(L, -1);
  return L;
}

}  // namespace

TEST(Modchart, DefinesEveryCallbackAndCallsEveryHostFunction) {
  const std::string song = "duelnight";
  Host host;
  std::vector<std::pair<std::string, double>> globals = {
      {"bpm", 180}, {"crochet", 83.3}, {"safeZoneOffset", 166}, {"hudZoom", 1}, {"cameraZoom", 0.9},
      {"strumLine1Visible", 1}, {"strumLine2Visible", 1}, {"screenWidth", 1280}, {"screenHeight", 720},
      {"hudWidth", 1280}, {"hudHeight", 720}, {"songPos", 0}};
  for (const char* global : {"difficulty", "fpsCap", "downscroll", "curStep", "curBeat", "followXOffset",
                             "followYOffset", "showOnlyStrums", "cameraAngle", "camHudAngle"})
    globals.emplace_back(global, 0);
  lua_State* L = shippedScript(host, globals);
  for (const std::string& fn : kCallbacks) {
    lua_getglobal(L, fn.c_str());
    EXPECT_TRUE(lua_isfunction(L, -1)) << fn;
    lua_pop(L, 1);
  }

  call(L, "start", {}, "Duelnight");
  for (int step = 0; step < 1024; ++step) {
    setNumber(L, "songPos", step * 83.3);
    call(L, "stepHit", {static_cast<double>(step)});
    if (step % 4 == 0) call(L, "beatHit", {step / 4.0});
    call(L, "update", {0.016});
  }
  call(L, "playerTwoTurn", {});
  call(L, "playerOneTurn", {});
  for (const char* fn : {"playerTwoSing", "playerOneSing", "playerOneMiss"}) call(L, fn, {2, 1000});
  // Completions may start further tweens; run them until none are left.
  for (size_t i = 0; i < host.completions.size() && i < 200; ++i) {
    const auto [fn, argument] = host.completions[i];
    call(L, fn, {}, argument.c_str());
  }
  lua_close(L);

  for (const std::string& name : kHostFunctions) EXPECT_TRUE(host.called.count(name)) << name << " is never called";
  // makeSprite's image must be larger than the screen so the host shrinks it.
  const std::string png = runtree::readText(runtree::asset("data/" + song + "/duelSky.png"));
  ASSERT_GT(png.size(), 24u);
  auto be32 = [&](size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
           (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
  };
  EXPECT_GT(be32(16), 1280u);
  EXPECT_GT(be32(20), 720u);
}

// Faults seen on the play screen: the sky's fade-in started from an alpha just set to 1, so
// it never faded; a zoom tween's completion snapped both zooms to 1 in one frame.
TEST(Modchart, TheSkyFadesInFromNothingAndZoomsSettleWhereTheyStarted) {
  Host host;
  lua_State* L = shippedScript(host, {{"difficulty", 0}, {"bpm", 0}, {"songPos", 0}, {"camHudAngle", 0},
                                      {"cameraAngle", 0}, {"cameraZoom", 0.9}, {"hudZoom", 1}});
  call(L, "start", {}, "Duelnight");
  for (int beat = 0; beat < 100; ++beat) {
    call(L, "beatHit", {static_cast<double>(beat)});
    // The zoom tweens are under way: the game eases its zoom in between.
    if (beat == 64) setNumber(L, "cameraZoom", 0.95);
    for (size_t i = 0; i < host.completions.size(); ++i) call(L, host.completions[i].first, {}, "camera");
    host.completions.clear();
  }
  lua_close(L);

  std::string skyAlpha = "unset";
  bool faded = false;
  for (const Call& made : host.log) {
    if (made.name == "setActorAlpha" && made.args.size() == 2 && made.args[1] == "sky") skyAlpha = made.args[0];
    if (made.name == "tweenFadeIn" && !made.args.empty() && made.args[0] == "sky") {
      EXPECT_EQ(skyAlpha, "0") << "the fade-in starts from the sky's alpha";
      faded = true;
    }
  }
  EXPECT_TRUE(faded);
  std::vector<std::string> settled;
  for (const Call& made : host.log)
    if (made.name == "setCamZoom" || made.name == "setHudZoom") settled.push_back(made.name + " " + made.args[0]);
  EXPECT_EQ(settled, (std::vector<std::string>{"setCamZoom 0.9", "setHudZoom 1", "setCamZoom 0.9", "setHudZoom 1"}))
      << "only the way home sets a zoom, to where the cameras were before the bridge";
}
