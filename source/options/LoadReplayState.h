#pragma once
// The replay browser: one row per entry of the replay folder, the selected replay's
// details, and ACCEPT to play it back on the play screen. Entries that cannot be played
// (unreadable, a song name that is not one path component, a difficulty outside 0-2, no
// chart) are refused with a message.
#include <memory>
#include <string>
#include <vector>

#include "core/MusicBeatState.h"
#include "engine/group/FlxGroup.h"
#include "options/ReplayCatalog.h"

class Alphabet;
class FlxText;

class LoadReplayState : public MusicBeatState {
 public:
  static constexpr const char* emptyLabel = "No Replays...";

  struct SongMetadata {
    std::string songName;
    int week = 0;
    std::string songCharacter;
  };

  LoadReplayState() = default;
  void create() override;
  void update(double elapsed) override;
  void changeSelection(int change = 0);

  void addSong(const std::string& songName, int weekNum, const std::string& songCharacter);
  void addWeek(const std::vector<std::string>& weekSongs, int weekNum,
               const std::vector<std::string>& songCharacters = {"bf"});
  // The week of the last table entry whose lower-case name equals `song`; 0 for none.
  int getWeekNumbFromSong(const std::string& song) const;
  void fillWeekTable();

  int curSelected = 0;
  std::vector<SongMetadata> songs;
  std::vector<std::string> controlsStrings;
  std::vector<std::string> actualNames;
  std::shared_ptr<FlxTypedGroup<Alphabet>> grpControls;
  std::shared_ptr<FlxText> versionShit;
  std::shared_ptr<FlxText> poggerDetails;

 private:
  void showDetails(const ReplayEntry& entry, const std::string& problem = "");
  void startPlayback();
};
