#include "play/SongSounds.h"

#include "core/Paths.h"
#include "core/Song.h"
#include "engine/core/Format.h"
#include "play/GameOverSubstate.h"
#include "play/PauseSubState.h"

std::vector<std::string> SongSounds::countIn(const std::string& stage) {
  const std::string suffix = GameOverSubstate::stageSuffixFor(stage);
  std::vector<std::string> ids;
  for (const char* name : {"intro3", "intro2", "intro1", "introGo"}) ids.push_back(Paths::sound(name + suffix));
  return ids;
}

std::vector<std::string> SongSounds::of(const SongData& song, const std::string& stage) {
  std::vector<std::string> ids = countIn(stage);
  // Short, and a miss can come with the first note.
  for (const char* miss : {"missnote1", "missnote2", "missnote3"}) ids.push_back(Paths::sound(miss));
  ids.push_back(Paths::inst(song.song));
  if (song.needsVoices) ids.push_back(Paths::voices(song.song));
  for (const auto& id : ofStage(fmt::toLower(song.song), stage)) ids.push_back(id);
  ids.push_back(PauseSubState::musicId());
  for (const auto& id : GameOverSubstate::soundsFor(stage)) ids.push_back(id);
  return ids;
}

// The gimmicks' sounds: the passing train, the cars, the thunder, the lights of the
// blackout intro and of the end of "eggnog".
std::vector<std::string> SongSounds::ofStage(const std::string& song, const std::string& stage) {
  std::vector<std::string> ids;
  if (stage == "metro") ids = {Paths::sound("train_passes")};
  if (stage == "limo") ids = {Paths::sound("carPass0"), Paths::sound("carPass1")};
  if (stage == "spooky") ids = {Paths::sound("thunder_1"), Paths::sound("thunder_2")};
  if (song == "frost-hollow") ids.push_back(Paths::sound("Lights_Turn_On"));
  if (song == "eggnog") ids.push_back(Paths::sound("Lights_Shut_off"));
  return ids;
}
