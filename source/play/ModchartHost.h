#pragma once
// A song's script and the host functions it calls, bound to one play screen's stage.
// Made by the countdown; everything it made (state, sprites, tweens) goes with it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Dynamic.h"
#include "engine/lua/LuaState.h"
#include "play/ModchartArguments.h"
#include "play/ModchartImages.h"
#include "play/ModchartStage.h"
#include "play/ModchartTraceLimit.h"

class FlxBasic;
class FlxSprite;
class FlxTween;
struct TweenOptions;

class ModchartHost {
 public:
  // What one script may keep at once: its sprites (on screen or under a name), its running
  // tweens, and the length of each name it hands the game to keep (sprite and image names,
  // actor ids, completion names).
  static constexpr size_t kMaxSprites = 16;
  static constexpr size_t kMaxTweens = 512;
  static constexpr size_t kMaxNameBytes = modchartargs::kMaxNameBytes;

  // Creates the state and runs the script once; a script that cannot be loaded or raises
  // throws EngineError("COMPILE ERROR\n" + the message).
  ModchartHost(std::unique_ptr<ModchartStage> stage, const std::string& scriptPath);
  ~ModchartHost();
  ModchartHost(const ModchartHost&) = delete;
  ModchartHost& operator=(const ModchartHost&) = delete;

  // The set-up globals, the host functions, the defaultStrum globals, then start(song).
  void start();

  // Calls a script function; a missing or failing one writes the trace line
  // name + " prolly doesnt exist lol". Returns the call's status. A function stopped for
  // running too long is not called again: at a second a frame the game would stand still.
  // A call that reaches the memory cap spends the state: nothing is called after it, and the
  // owner closes it (spent()).
  int call(const std::string& name, const std::vector<Dynamic>& args);
  bool spent() const { return state_.spent(); }
  // Writes a global as a Lua number (true 1, false and null 0).
  void setVar(const std::string& name, const Dynamic& value);
  Dynamic getVar(const std::string& name, const std::string& type);
  // getVar for a global read back every frame: only a number, a flag or a short text is
  // converted; anything else reads as a missing global.
  Dynamic getScalarVar(const std::string& name, const std::string& type);

  // "boyfriend", "dad", "girlfriend", a script sprite's name, or a receptor number 0..7;
  // null for anything else (a text without a number included, and one past kMaxNameBytes).
  std::shared_ptr<FlxSprite> getActorByName(const std::optional<std::string>& id);
  std::string makeLuaSprite(const std::string& image, const std::string& name, bool drawBehind);

  LuaState& state() { return state_; }
  ModchartStage& stage() { return *stage_; }

 private:
  void writeSetupGlobals();
  void registerHostFunctions();
  void registerSpriteFunctions();
  void registerCameraFunctions();
  void registerNoteFunctions();
  void registerActorFunctions();
  void registerTweens();
  void writeDefaultStrums();
  std::shared_ptr<FlxSprite> actor(const std::optional<std::string>& id);
  std::shared_ptr<FlxSprite> note(double index);
  // Sets the property when ModchartRanges accepts the value; leaves it otherwise.
  static void set(FlxBasic& target, const std::string& property, double value);
  void startTween(std::shared_ptr<FlxBasic> target, const std::vector<std::pair<std::string, double>>& values,
                  double time, TweenOptions options, const std::optional<std::string>& onComplete,
                  const std::string& completionArgument);

  std::unique_ptr<ModchartStage> stage_;
  LuaState state_;
  ModchartImages images_;
  ModchartTraceLimit traceLimit_;
  // What the script made; gone ones are swept only when a list is full, so a new one costs
  // no scan of the others.
  std::vector<std::weak_ptr<FlxSprite>> sprites_;
  std::vector<std::weak_ptr<FlxTween>> tweens_;
  std::set<std::string> stopped_;
  // Tween completions hold it weakly: once the host is gone they call nothing.
  std::shared_ptr<ModchartHost*> self_;
};
