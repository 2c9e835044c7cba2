// A save slot file as it lies on disk: opened, filled with defaults, read by every screen
// part that reads settings (the play screen reads most of them), flushed and reopened.
#include <cstdlib>
#include <fstream>

#include "FuzzSession.h"
#include "PlayRun.h"
#include "core/Highscore.h"
#include "core/PlayerSettings.h"
#include "core/Song.h"
#include "core/TyvoEngineData.h"
#include "engine/game/FlxG.h"
#include "engine/save/FlxSave.h"
#include "play/PlayState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::startSession();
  FlxSave::closeAll();
  const auto file = FlxSave::fileFor("zorbit-fuzz", "fuzz");
  std::filesystem::remove_all(file.parent_path());
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  if (!FlxG::save.bind("zorbit-fuzz", "fuzz")) std::abort();
  TyvoEngineData::initSave();
  PlayerSettings::init();
  Highscore::load();
  Highscore::getScore("tutorial", 1);
  PlayState::SONG = std::make_shared<SongData>(fuzzing::shortTutorial());
  fuzzing::runPlay(8, 0.25, "zorbit-fuzz", "fuzz");

  // What was flushed reads back as the same record.
  const Dynamic kept = FlxG::save.data();
  FlxG::save.flush();
  FlxSave::closeAll();
  FlxG::save.bind("zorbit-fuzz", "fuzz");
  Dynamic withoutNulls = Dynamic::object();
  for (const auto& [field, value] : kept.items())
    if (!value.is_null()) withoutNulls[field] = value;
  if (FlxG::save.data() != withoutNulls) std::abort();
  return 0;
}
