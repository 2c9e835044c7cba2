#pragma once
// The one door from the play screen into a song's script. Without a script state every
// call does nothing and answers null, which is how a song without a script behaves.
#include <string>
#include <vector>

#include "engine/core/Dynamic.h"

class ModchartBridge {
 public:
  using Args = std::vector<Dynamic>;

  static bool active();
  // Calls a global script function; null when there is no state.
  static Dynamic callLua(const std::string& name, const Args& args = {});
  static void setVar(const std::string& name, const Dynamic& value);
  // type: "bool", "float", "int", "string"...; null when there is no state.
  static Dynamic getVar(const std::string& name, const std::string& type);
  static Dynamic executeState(const std::string& name, const Args& args = {});
  // Closes the state and forgets its sprites, so a later song never calls into a
  // state bound to a screen that is gone.
  static void closeState();
};
