/*
 * Points the process-wide asset root, save slot and working directory at the run tree and a
 * scratch folder, then starts play screens there without going through the free-play menu. A
 * RunTreeSession has to be alive first, because the song list and charts are looked up through the
 * asset state it sets. startPlay fills PlayState's static parameters, builds a harness whose
 * factory creates the screen, and runs one frame. Since all of this state is global, sessions must
 * not overlap.
 */
#include "play/PlaySupport.h"

#include <cstdlib>

#include "core/CoolUtil.h"
#include "core/Highscore.h"
#include "core/Paths.h"
#include "core/PlayerSettings.h"
#include "core/Song.h"
#include "engine/core/Format.h"
#include "core/TyvoEngineData.h"
#include "engine/assets/Assets.h"
#include "engine/game/FlxG.h"
#include "engine/save/FlxSave.h"
#include "play/PlayState.h"

namespace fs = std::filesystem;

namespace playtest {

bool RunTreeSession::available() { return fs::exists(fs::path(ZV_RUN_DIR) / "manifest" / "default.json"); }

RunTreeSession::RunTreeSession() {
  const fs::path run = ZV_RUN_DIR;
  oldRoot_ = Assets::root();
  // Drops what was loaded under the old root before the root changes; the destructor does the same
  // before switching back.
  Assets::unloadAll();
  Assets::setRoot(run);
  for (const auto& entry : fs::directory_iterator(run / "manifest"))
    if (entry.path().extension() == ".json")
      Assets::libraryPaths[entry.path().stem().string()] = "manifest/" + entry.path().filename().string();
  // mkdtemp overwrites the six X characters in place, so the string must be writable and
  // afterwards holds the real folder name.
  std::string pattern = (fs::temp_directory_path() / "zv-play-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  workDir_ = pattern;
  oldCwd_ = fs::current_path();
  fs::current_path(workDir_);
  // Set before the save slot is bound below, so the bind already runs with the scratch home in the
  // environment.
  setenv("ZV_DATA_HOME", (workDir_ / "home").c_str(), 1);
  FlxG::save.bind("zorbit-playtest", "tests");
  TyvoEngineData::initSave();
  PlayerSettings::init();
  Paths::setCurrentLevel("week0");
}

RunTreeSession::~RunTreeSession() {
  // Saves are closed and the working directory is left before the scratch folder is deleted.
  FlxSave::closeAll();
  fs::current_path(oldCwd_);
  Assets::unloadAll();
  Assets::setRoot(oldRoot_);
  // The error_code overload reports a failed delete instead of throwing, which in a destructor
  // would end the test process.
  std::error_code ignored;
  fs::remove_all(workDir_, ignored);
}

int freeplayWeek(const std::string& song) {
  for (const auto& line : CoolUtil::coolTextFile(Paths::txt("freeplaySonglist"))) {
    // The name ends at the first colon and the week starts after the last, so "Abc:x:3" gives
    // "Abc" and 3. A line without a colon is skipped, and a week that is not a number makes stoi
    // throw.
    const auto a = line.find(':'), b = line.rfind(':');
    if (a != std::string::npos && fmt::toLower(line.substr(0, a)) == fmt::toLower(song))
      return std::stoi(line.substr(b + 1));
  }
  // A song missing from the list falls back to week 0.
  return 0;
}

void fillFreeplayParameters(const std::string& song, int difficulty, int week) {
  if (week < 0) week = freeplayWeek(song);
  PlayState::SONG = std::make_shared<SongData>(Song::loadFromJson(Highscore::formatSong(song, difficulty), song));
  PlayState::isStoryMode = false;
  PlayState::storyDifficulty = difficulty;
  PlayState::storyWeek = week;
  // Cleared on each call, so startPlay must set it to true after this function, not before.
  PlayState::loadRep = false;
  PlayState::offsetTesting = false;
  PlayState::prevCamFollow = nullptr;
  // Free play opens the song through the level switch.
  Paths::setCurrentLevel("week" + std::to_string(week));
}

std::unique_ptr<GameHarness> startOnTestSlot(FlxGame::StateFactory first) {
  // The factory rebinds the test slot with the settings the test chose, as the title
  // screen would.
  Dynamic settings = FlxG::save.data();
  return std::make_unique<GameHarness>([settings, first = std::move(first)] {
    FlxG::save.bind("zorbit-playtest", "tests");
    FlxG::save.data() = settings;
    return first();
  });
}

std::unique_ptr<GameHarness> startPlay(const std::string& song, int difficulty, int week,
                                       std::shared_ptr<Replay> playback) {
  fillFreeplayParameters(song, difficulty, week);
  if (playback) {
    PlayState::rep = std::move(playback);
    PlayState::loadRep = true;
  }
  auto harness = startOnTestSlot([] { return std::make_shared<PlayState>(); });
  harness->runFrames(1);
  return harness;
}

// The cast gives null both when there is no screen and when the current one is of another type.
PlayState* currentPlay() { return dynamic_cast<PlayState*>(FlxG::state().get()); }

void copySongData(const std::string& song, const std::vector<std::string>& files, const fs::path& workDir) {
  const fs::path from = fs::path(ZV_RUN_DIR) / "assets" / "data" / song;
  const fs::path to = workDir / "assets" / "data" / song;
  fs::create_directories(to);
  // Overwriting lets a test copy the same file twice; a missing source file throws.
  for (const auto& file : files) fs::copy_file(from / file, to / file, fs::copy_options::overwrite_existing);
}

}  // namespace playtest
