// Test harness: opens the game in a real window straight into one song, so a song can
// be played by hand or by a key-sending script. Run from the run directory:
//   zv_play_song <song> [difficulty 0-2] [--cutscene] [window options...]
// --cutscene opens the story week's video first, as the story menu does.
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/ApplicationMain.h"
#include "engine/game/FlxG.h"
#include "menus/TitleState.h"
#include "play/PlayState.h"
#include "play/PlaySupport.h"
#include "services/PresenceClient.h"
#include "services/VideoState.h"

namespace {

// The title's start-up duties (save slot, defaults, controls), then the song.
class SongBoot : public TitleState {
 public:
  SongBoot(std::string song, int difficulty, bool cutscene)
      : song_(std::move(song)), difficulty_(difficulty), cutscene_(cutscene) {}
  void create() override {
    TitleState::create();
    PresenceClient::initialize();
    playtest::fillFreeplayParameters(song_, difficulty_);
    auto song = std::make_shared<PlayState>();
    if (cutscene_) FlxG::switchState(std::make_shared<VideoState>("assets/videos/vireel/vid.webm", song));
    else FlxG::switchState(song);
  }

 private:
  std::string song_;
  int difficulty_;
  bool cutscene_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: zv_play_song <song> [difficulty 0-2] [--window-...]\n";
    return 2;
  }
  std::string song = argv[1];
  int difficulty = argc > 2 && argv[2][0] != '-' ? std::atoi(argv[2]) : 1;
  bool cutscene = false;
  for (int i = 2; i < argc; ++i) cutscene = cutscene || std::string(argv[i]) == "--cutscene";
  return ApplicationMain::run(argc, argv, [=] { return std::make_shared<SongBoot>(song, difficulty, cutscene); });
}
