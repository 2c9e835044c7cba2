// A replay file as it lies in the replay folder: loaded by name, then played back for a
// few seconds of the start of the shipped tutorial chart.
#include <filesystem>
#include <fstream>

#include "FuzzSession.h"
#include "PlayRun.h"
#include "core/Replay.h"
#include "core/Song.h"
#include "play/PlayState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::startSession();
  std::filesystem::create_directories(Replay::folder);
  {
    std::ofstream out(Replay::folder + "fuzz.tyvoReplay", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  PlayState::rep = Replay::LoadReplay("fuzz.tyvoReplay");
  PlayState::loadRep = true;
  PlayState::SONG = std::make_shared<SongData>(fuzzing::shortTutorial());
  fuzzing::runPlay(24, 0.25);
  return 0;
}
