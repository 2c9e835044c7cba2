#pragma once
// Development entry for the play screen: fills the play parameters as free play would
// and runs a PlayState headless against the generated run tree.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/GameHarness.h"

class PlayState;
class Replay;

namespace playtest {

// Asset root = the run tree, its libraries declared, a scratch working directory (so
// offset markers and replays land there, not in the shared tree) and a scratch save
// slot with the default settings. Restores all of it when destroyed.
class RunTreeSession {
 public:
  RunTreeSession();
  ~RunTreeSession();
  static bool available();  // false when the run tree was not generated
  const std::filesystem::path& workDir() const { return workDir_; }

 private:
  std::filesystem::path workDir_;
  std::filesystem::path oldCwd_;
  std::filesystem::path oldRoot_;
};

// PlayState::SONG from Song::loadFromJson(song + difficulty suffix, song), free play
// (isStoryMode false), the given difficulty and week (-1: the song's week in the free-play
// list), no replay, no offset test; the week's library becomes the current level.
int freeplayWeek(const std::string& song);
void fillFreeplayParameters(const std::string& song, int difficulty = 1, int week = -1);

// A harness whose first screen comes from `first`, on the test slot with the settings the
// test chose (the game binds its default slot when it starts). Runs no frame.
std::unique_ptr<GameHarness> startOnTestSlot(FlxGame::StateFactory first);

// A harness whose first screen is a new PlayState; runs the first frame (create). With a
// replay, the screen plays it back, as the replay browser starts it.
std::unique_ptr<GameHarness> startPlay(const std::string& song, int difficulty = 1, int week = -1,
                                       std::shared_ptr<Replay> playback = nullptr);

// The current screen as a PlayState, or null.
PlayState* currentPlay();

// A song's script and the images it loads are read from the working directory, as the game
// reads them from its run folder: copies of `files` from the run tree's data folder of the
// song go to the scratch folder.
void copySongData(const std::string& song, const std::vector<std::string>& files,
                  const std::filesystem::path& workDir);

}  // namespace playtest
