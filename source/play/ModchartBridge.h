#pragma once
// The one door from the play screen into a song's script. Without a script state every
// call does nothing and answers null, which is how a song without a script behaves.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Dynamic.h"

class ModchartHost;
class ModchartStage;
class PlayState;

class ModchartBridge {
 public:
  using Args = std::vector<Dynamic>;

  static bool active();
  // The countdown's script set-up: closes any state left over, then makes the song's state,
  // runs its script and calls start(song). A script that cannot be loaded or raises while
  // it first runs throws "COMPILE ERROR\n" + the message.
  static void openState(PlayState& play);
  static void openState(std::unique_ptr<ModchartStage> stage, const void* owner, const std::string& scriptPath);
  static ModchartHost* host();

  // Calls a global script function; its status, null when there is no state. A call that
  // spent the state (its memory cap, or too much of the game's time) closes it: the song
  // goes on without its script.
  static Dynamic callLua(const std::string& name, const Args& args = {});
  // Marks the start of a frame: all script work of one frame shares one budget.
  static void beginFrame();
  static void setVar(const std::string& name, const Dynamic& value);
  // type: "bool", "float", "int", "array..."; null when there is no state or the global is nil.
  static Dynamic getVar(const std::string& name, const std::string& type);
  // Closes the state and forgets its sprites and tweens, so nothing ever calls into a
  // state bound to a screen that is gone.
  static void closeState();
  // Closes it only when it belongs to that screen (a newer screen may already own one).
  static void closeStateOwnedBy(const void* owner);

  // Converts a text read from the script by type; anything else comes back unchanged.
  static Dynamic convert(const Dynamic& value, const std::string& type);
  // Read-backs: true for true, "true", or a number whose whole part is not 0.
  static bool readBool(const Dynamic& value);
  // A number, a text parsed as one, 0 for anything else or for a text that is not a number.
  static double readFloat(const Dynamic& value);
  // The per-frame read-backs of a global by readBool and readFloat: a table or any other
  // value that is no number, flag or short text reads as a missing global, false or 0.
  static bool readBoolVar(const std::string& name);
  static double readFloatVar(const std::string& name);
};
