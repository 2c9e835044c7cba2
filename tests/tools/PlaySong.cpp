// Test harness: opens the game in a real window straight into one song, so a song can
// be played by hand or by a key-sending script. Run from the run directory:
//   zv_play_song <song> [difficulty 0-2] [window options...]
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/ApplicationMain.h"
#include "engine/game/FlxG.h"
#include "menus/TitleState.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"

namespace {

// The title's start-up duties (save slot, defaults, controls), then the song.
class SongBoot : public TitleState {
 public:
  SongBoot(std::string song, int difficulty) : song_(std::move(song)), difficulty_(difficulty) {}
  void create() override {
    TitleState::create();
    playtest::fillFreeplayParameters(song_, difficulty_);
    FlxG::switchState(std::make_shared<PlayState>());
  }

 private:
  std::string song_;
  int difficulty_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: zv_play_song <song> [difficulty 0-2] [--window-...]\n";
    return 2;
  }
  std::string song = argv[1];
  int difficulty = argc > 2 && argv[2][0] != '-' ? std::atoi(argv[2]) : 1;
  return ApplicationMain::run(argc, argv, [=] { return std::make_shared<SongBoot>(song, difficulty); });
}
