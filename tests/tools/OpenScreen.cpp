// Test harness: opens the game in a real window straight onto one of the options screens,
// to look at it or drive it with a key-sending script. Run from the run directory:
//   zv_open_screen options|replays|customize [window options...]
#include <iostream>
#include <string>

#include "core/ApplicationMain.h"
#include "engine/game/FlxG.h"
#include "menus/TitleState.h"
#include "options/GameplayCustomizeState.h"
#include "options/LoadReplayState.h"
#include "options/OptionsMenu.h"

namespace {

// The title's start-up duties (save slot, defaults, controls), then the screen.
class ScreenBoot : public TitleState {
 public:
  explicit ScreenBoot(std::string screen) : screen_(std::move(screen)) {}
  void create() override {
    TitleState::create();
    if (screen_ == "replays") FlxG::switchState(std::make_shared<LoadReplayState>());
    else if (screen_ == "customize") FlxG::switchState(std::make_shared<GameplayCustomizeState>());
    else FlxG::switchState(std::make_shared<OptionsMenu>());
  }

 private:
  std::string screen_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: zv_open_screen options|replays|customize [--window-...]\n";
    return 2;
  }
  const std::string screen = argv[1];
  return ApplicationMain::run(argc, argv, [=] { return std::make_shared<ScreenBoot>(screen); });
}
