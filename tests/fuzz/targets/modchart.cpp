// A song's script on the real host (sandboxed LuaJIT state, host functions, tweens) against
// a small stage. The first byte chooses what the rest is:
//   odd:  script text, run as the song's script, then every callback the game calls;
//   even: a sequence of operations, each led by one byte:
//     0 call a global function from the script with 0..7 arguments of any kind
//       (numbers with NaN, infinities and huge ones, texts with paths and "..", booleans,
//       nil, tables, functions, the last result);
//     1 call a global from the game with values of any kind (tables included);
//     2 step the tweens, whose completions call the script back;
//     3 write a global from the game and read one back by type, then the frame's read-backs.
// Each input gets a new state, which must still take a new entry at the end unless a call
// spent it (its memory cap).
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSession.h"
#include "engine/assets/Assets.h"
#include "engine/core/Dynamic.h"
#include "engine/tween/FlxTween.h"
#include "play/FakeModchartStage.h"
#include "play/ModchartBridge.h"
#include "play/ModchartHost.h"
#include "play/PlayState.h"

namespace fs = std::filesystem;

namespace {

// A runaway costs its whole budget: short here, so loops in the input stay cheap to try.
constexpr auto kBudget = std::chrono::milliseconds(20);
constexpr int kMaxOperations = 48;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  uint8_t byte() { return done() ? 0 : data_[at_++]; }
  double rawNumber() {
    uint8_t bytes[sizeof(double)] = {};
    for (auto& b : bytes) b = byte();
    double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  std::string bytes(size_t count) {
    count = std::min(count, size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), count);
    at_ += count;
    return text;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

const double kNumbers[] = {0, -0.0, 0.5, 1, -1, 2, 7, 8, 1e300, -1e300, 2147483648.0, 9007199254740993.0,
                           9.3e18, -9.3e18, 1e-310, NAN, INFINITY, -INFINITY};
const char* const kTexts[] = {"boyfriend", "dad", "girlfriend", "sky", "0", "7", "8", "-1", "9", "", "..",
                              "../duelSky", "duelSky/..", "/etc/passwd", "duelSky", "C:duelSky", "..\\duelSky",
                              "broken", "0x10", "1e400", "nan", "inf", " 3", "3abc", "camera", "update",
                              "makeSprite", "start", "\xff\xfe", "a\0b", "cameraAngle", "showOnlyStrums"};
const char* const kTables[] = {"{}", "{1, 2, 3}", "{x = 1, y = 'two'}", "{{{{}}}}", "{[1] = 1, [3] = 3}",
                               "(function() local t = {} t[1] = t return t end)()",
                               "(function() local a = {} for i = 1, 30 do a = {a, a} end return a end)()",
                               "setmetatable({}, {__index = function() error('index') end})"};
const char* const kFunctions[] = {"function() end", "function() while true do end end", "print", "makeSprite",
                                  "coroutine.create(function() end)"};
const char* const kTypes[] = {"float", "int", "bool", "arrayfloat", "arrayint", "arraystring", "", "array"};

template <size_t N, typename T>
const T& pick(Reader& in, const T (&table)[N]) {
  return table[in.byte() % N];
}

std::string numberLiteral(double value) {
  if (std::isnan(value)) return "(0/0)";
  if (std::isinf(value)) return value > 0 ? "(1/0)" : "(-1/0)";
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return std::string("(") + text + ")";
}

std::string stringLiteral(const std::string& text) {
  std::string literal = "\"";
  for (const unsigned char c : text) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\%03u", c);
    literal += escaped;
  }
  return literal + "\"";
}

std::string argumentLiteral(Reader& in) {
  switch (in.byte() % 9) {
    case 0: return numberLiteral(in.rawNumber());
    case 1: return numberLiteral(pick(in, kNumbers));
    case 2: return stringLiteral(in.bytes(in.byte() % 64));
    case 3: {
      const char* text = pick(in, kTexts);
      // "a\0b" keeps its zero byte.
      return stringLiteral(std::string(text, std::strcmp(text, "a") == 0 ? 3 : std::strlen(text)));
    }
    case 4: return in.byte() % 2 ? "true" : "false";
    case 5: return "nil";
    case 6: return pick(in, kTables);
    case 7: return pick(in, kFunctions);
    default: return "last";
  }
}

Dynamic value(Reader& in, int depth = 0) {
  switch (in.byte() % 8) {
    case 0: return in.rawNumber();
    case 1: return pick(in, kNumbers);
    case 2: return in.bytes(in.byte() % 64);
    case 3: return std::string(pick(in, kTexts));
    case 4: return in.byte() % 2 == 1;
    case 5: return nullptr;
    case 6: {
      Dynamic list = Dynamic::array();
      for (int i = in.byte() % 4; i > 0 && depth < 4; --i) list.push_back(value(in, depth + 1));
      return list;
    }
    default: {
      Dynamic record = Dynamic::object();
      for (int i = in.byte() % 4; i > 0 && depth < 4; --i) record[std::string(pick(in, kTexts))] = value(in, depth + 1);
      return record;
    }
  }
}

// Every global function of a fresh state (the host's and the sandbox's), in a fixed order.
std::vector<std::string> globalFunctions(lua_State* L) {
  std::vector<std::string> names;
  lua_pushnil(L);
  while (lua_next(L, LUA_GLOBALSINDEX) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING && lua_isfunction(L, -1)) names.emplace_back(lua_tostring(L, -2));
    lua_pop(L, 1);
  }
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<std::string>& callableNames(lua_State* L) {
  static const std::vector<std::string> names = [L] {
    auto found = globalFunctions(L);
    for (const char* callback : {"update", "stepHit", "beatHit", "playerTwoTurn", "playerOneTurn",
                                 "playerTwoSing", "playerOneSing", "playerOneMiss", "skyIn", "zoomed", "start"})
      if (std::find(found.begin(), found.end(), callback) == found.end()) found.emplace_back(callback);
    return found;
  }();
  return names;
}

void callFromScript(ModchartHost& host, Reader& in) {
  const auto& names = callableNames(host.state().raw());
  std::string line = "last = " + names[in.byte() % names.size()] + "(";
  const int count = in.byte() % 8;
  for (int i = 0; i < count; ++i) line += (i ? ", " : "") + argumentLiteral(in);
  host.state().runString(line + ")", "call");
}

void callFromGame(ModchartHost& host, Reader& in) {
  const auto& names = callableNames(host.state().raw());
  const std::string& name = names[in.byte() % names.size()];
  std::vector<Dynamic> args;
  for (int i = in.byte() % 7; i > 0; --i) args.push_back(value(in));
  host.call(name, args);
}

void stepTweens(Reader& in) {
  const double elapsed = in.byte() % 2 ? pick(in, kNumbers) : in.byte() / 16.0;
  TweenManager::global().update(elapsed);
}

// What the play screen reads back each frame, and one global by any type.
void readBack(ModchartHost& host, Reader& in) {
  host.setVar(pick(in, kTexts), value(in));
  host.getVar(pick(in, kTexts), pick(in, kTypes));
  for (const char* name : {"cameraAngle", "camHudAngle", "followXOffset", "followYOffset"})
    ModchartBridge::readFloatVar(name);
  for (const char* name : {"showOnlyStrums", "strumLine1Visible", "strumLine2Visible"})
    ModchartBridge::readBoolVar(name);
}

// The callbacks the play screen calls in a song, each with the arguments it passes.
void playCallbacks(ModchartHost& host) {
  for (int frame = 0; frame < 3; ++frame) {
    host.setVar("songPos", frame * 1000.0 / 60);
    host.call("update", {1.0 / 60});
    TweenManager::global().update(1.0 / 60);
  }
  for (const int beat : {16, 64, 96, 120, 144, 176}) {
    host.call("stepHit", {beat * 4.0});
    host.call("stepHit", {beat * 4.0 + 32});
    host.call("beatHit", {static_cast<double>(beat)});
    TweenManager::global().update(2.5);
  }
  host.call("playerTwoTurn", {});
  host.call("playerOneTurn", {});
  for (const double lane : {0.0, 3.0}) {
    host.call("playerTwoSing", {lane, 1200.0});
    host.call("playerOneSing", {lane, 1250.0});
    host.call("playerOneMiss", {lane, 1300.0});
  }
}

void prepareSongFolder() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  const fs::path from = fs::path(Assets::root()) / "assets" / "data" / "duelnight";
  const fs::path to = fs::current_path() / "assets" / "data" / "duelnight";
  fs::create_directories(to);
  fs::copy_file(from / "duelSky.png", to / "duelSky.png", fs::copy_options::overwrite_existing);
  // An image that does not decode.
  std::ofstream(to / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\nnot really";
}

const fs::path& emptyScript() {
  static const fs::path path = [] {
    const fs::path file = fuzzing::workDir() / "fuzz-modchart-empty.lua";
    std::ofstream(file) << "-- filled in by the input\n";
    return file;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::startSession();
  fuzzing::harness();
  prepareSongFolder();
  Reader in(data, size);
  const uint8_t mode = in.byte();

  auto stage = std::make_unique<FakeModchartStage>();
  stage->song = "Duelnight";
  static int owner;
  ModchartBridge::openState(std::move(stage), &owner, emptyScript().string());
  ModchartHost& host = *ModchartBridge::host();
  host.state().setBudget(kBudget);
  // Taken from the first state, before any input could add a global.
  callableNames(host.state().raw());

  if (mode % 2 == 1) {
    host.state().runString(in.bytes(size), "modchart");
    host.call("start", {Dynamic("Duelnight")});
    playCallbacks(host);
  } else {
    for (int op = 0; op < kMaxOperations && !in.done(); ++op) {
      switch (in.byte() % 4) {
        case 0: callFromScript(host, in); break;
        case 1: callFromGame(host, in); break;
        case 2: stepTweens(in); break;
        default: readBack(host, in); break;
      }
    }
  }
  TweenManager::global().update(1000);
  // Whatever ran before, the next entry gets a fresh budget; a spent state takes none.
  if (host.state().runString("local probe = 1", "probe") && !host.spent()) std::abort();
  ModchartBridge::closeState();
  TweenManager::global().clear();
  return 0;
}
