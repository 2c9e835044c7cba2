#pragma once
// Free play: any listed song at any difficulty, with its personal best and a preview of
// its instrumental. A song whose chart cannot be loaded shows a message and stays here;
// a song that could not be played comes back here with its message.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MusicBeatState.h"
#include "engine/group/FlxGroup.h"
#include "menus/SongMetadata.h"

class Alphabet;
class FlxText;
class HealthIcon;

class FreeplayState : public MusicBeatState {
 public:
  // `notice`: why the song just left could not be played, shown on arrival.
  explicit FreeplayState(std::string notice = "") : notice_(std::move(notice)) {}
  void create() override;
  void update(double elapsed) override;
  void changeSelection(int change = 0);
  void changeDiff(int change = 0);
  void addSong(const std::string& songName, int weekNum, const std::string& songCharacter);
  void addWeek(const std::vector<std::string>& songNames, int weekNum, std::vector<std::string> songCharacters = {});
  // The list file's lines as entries; lines whose name is not a safe path component are skipped.
  static std::vector<SongMetadata> readSongList(const std::vector<std::string>& lines);

  std::vector<SongMetadata> songs;
  int curSelected = 0;
  int curDifficulty = 1;
  int lerpScore = 0;
  int intendedScore = 0;
  std::shared_ptr<FlxText> scoreText, diffText, messageText;
  std::shared_ptr<FlxTypedGroup<Alphabet>> grpSongs;
  std::vector<std::shared_ptr<HealthIcon>> iconArray;

 private:
  void addRows();
  void addScoreBox();
  void startSong();
  void refreshScore();
  // The name the end of a song stores the score under: the chart's own song name.
  std::string scoreName(const SongMetadata& entry, int difficulty);
  std::map<std::string, std::string> scoreNames_;
  std::string notice_;
};
