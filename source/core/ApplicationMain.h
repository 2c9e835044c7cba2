#pragma once
// The process entry's outer frame: metadata, window record, libraries, fonts, the
// preloader and the event loop; uncaught errors end in the "Error" box with code -1.
#include <map>
#include <string>
#include <vector>

#include "engine/app/WindowAttributes.h"
#include "engine/core/Dynamic.h"
#include "engine/game/FlxGame.h"

class ApplicationMain {
 public:
  static int run(int argc, char** argv);
  // The same, starting on another first screen (test harnesses).
  static int run(int argc, char** argv, FlxGame::StateFactory firstScreen);

  static const std::map<std::string, std::string>& metadata();
  // The window record with its context, a configuration record and the command line applied.
  static WindowAttributes windowAttributes(const Dynamic& config, const std::vector<std::string>& args);
  static bool headlessRequested();
};
