/*
 * Lists the recorded replays and starts the chosen one. create() fills the rows and the week
 * table, and changeSelection() keeps the highlight and the details in step with curSelected.
 * startPlayback() checks the entry, loads its chart and fills PlayState's static fields before it
 * switches screens. A refusal at either check leaves the browser open with the reason in the
 * details text.
 */
#include "options/LoadReplayState.h"

#include "core/Controls.h"
#include "core/Highscore.h"
#include "core/Paths.h"
#include "core/Song.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "menus/LoadingState.h"
#include "options/MenuBackdrop.h"
#include "options/MenuRows.h"
#include "options/OptionsMenu.h"
#include "play/PlayState.h"
#include "stage/Alphabet.h"

void LoadReplayState::create() {
  auto bg = MenuBackdrop::make();
  const auto names = ReplayCatalog::listNames(Replay::folder);
  for (const auto& name : names) ZV_TRACE(name);
  fillWeekTable();
  for (const auto& name : names) {
    // Both lists grow together, so a row's index is also the index of its replay name.
    actualNames.push_back(name);
    controlsStrings.push_back(ReplayCatalog::describe(name).label);
  }
  // This row has no name behind it, which is why the other methods test actualNames and not the
  // rows.
  if (names.empty()) controlsStrings.push_back(emptyLabel);
  add(bg);

  grpControls = std::make_shared<FlxTypedGroup<Alphabet>>();
  add(grpControls);
  for (size_t i = 0; i < controlsStrings.size(); ++i) {
    // Rows start 70 pixels apart: row 0 at y = 30, row 2 at 170.
    auto row = std::make_shared<Alphabet>(0, 30 + 70.0 * static_cast<double>(i), controlsStrings[i], true, false);
    row->isMenuItem = true;
    row->targetY = static_cast<double>(i);
    grpControls->add(row);
  }

  versionShit = MenuBackdrop::screenText(
      5, FlxG::height - 34,
      "Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!! Replays are in a beta stage, and they are probably not 100% "
      "correct. expect misses and other stuff that isn't there!");
  poggerDetails = MenuBackdrop::screenText(5, 34, "Replay Details - \nnone");
  add(versionShit);
  add(poggerDetails);
  // A move by 0 paints the first highlight and details, so the rows and poggerDetails must exist
  // by now.
  changeSelection(0);
  MusicBeatState::create();
}

void LoadReplayState::addSong(const std::string& songName, int weekNum, const std::string& songCharacter) {
  songs.push_back({songName, weekNum, songCharacter});
}

void LoadReplayState::addWeek(const std::vector<std::string>& weekSongs, int weekNum,
                              const std::vector<std::string>& songCharacters) {
  // Walks the characters beside the songs and stays on the last one when they run out: {"dad"}
  // serves all three songs of week 1. A week with songs needs at least one character.
  size_t num = 0;
  for (const auto& song : weekSongs) {
    addSong(song, weekNum, songCharacters[num]);
    if (songCharacters.size() > 1 && num + 1 < songCharacters.size()) ++num;
  }
}

void LoadReplayState::fillWeekTable() {
  addWeek({"Hopbeat", "Fresh", "Duelnight"}, 1, {"dad"});
  addWeek({"Gravewalk", "South", "Monster"}, 2, {"spooky"});
  addWeek({"Vex", "Metro", "Ricochet"}, 3, {"vex"});
  addWeek({"Velvet-Night", "High", "Overdrive"}, 4, {"mom"});
  addWeek({"Cocoa", "Eggnog", "Frost-Hollow"}, 5, {"parents-christmas", "parents-christmas", "monster-christmas"});
  addWeek({"Kohai", "Roses", "Thorns"}, 6, {"kohai", "kohai", "spirit"});
}

int LoadReplayState::getWeekNumbFromSong(const std::string& song) const {
  int week = 0;
  for (const auto& entry : songs)
    if (fmt::toLower(entry.songName) == song) week = entry.week;
  return week;
}

void LoadReplayState::changeSelection(int change) {
  FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
  // With no replays, the single label row keeps the selection at 0.
  curSelected = MenuRows::moved(*grpControls, curSelected, change);
  if (actualNames.empty()) poggerDetails->setText("Replay Details - \nnone");
  else showDetails(ReplayCatalog::describe(actualNames[static_cast<size_t>(curSelected)]));
  MenuRows::highlight(*grpControls, curSelected);
}

// A readable replay shows its date, song and version, plus the refusal if it can't be played; an
// unreadable one shows the refusal alone. The caller's problem text goes last in both cases.
void LoadReplayState::showDetails(const ReplayEntry& entry, const std::string& problem) {
  std::string text = "Replay Details - \n";
  const ReplayData& record = entry.replay->replay;
  if (entry.replay->readable) {
    text += "Date Created: " + record.timestamp + "\nSong: " + record.songName +
            "\nReplay Version: " + (record.replayGameVer == Replay::version ? "Latest" : "OUTDATED");
    if (!entry.playable()) text += "\n" + entry.refusal;
  } else {
    text += entry.refusal;
  }
  if (!problem.empty()) text += "\n" + problem;
  poggerDetails->setText(text);
}

void LoadReplayState::update(double elapsed) {
  MusicBeatState::update(elapsed);
  Controls& input = controls();
  if (input.BACK()) FlxG::switchState(std::make_shared<OptionsMenu>());
  if (input.UP_P()) changeSelection(-1);
  if (input.DOWN_P()) changeSelection(1);
  // The "No Replays..." row can't be accepted, since startPlayback() indexes actualNames.
  if (input.ACCEPT() && !actualNames.empty()) startPlayback();
}

void LoadReplayState::startPlayback() {
  const std::string& name = actualNames[static_cast<size_t>(curSelected)];
  ZV_TRACE("loading " + name);
  // Described again rather than kept from the selection, so the check applies to the entry that is
  // about to be played.
  const ReplayEntry entry = ReplayCatalog::describe(name);
  if (!entry.playable()) {
    FlxG::sound.play(Paths::sound("cancelMenu"));
    showDetails(entry);
    return;
  }
  const ReplayData& record = entry.replay->replay;
  const std::string song = fmt::toLower(record.songName);
  try {
    // Assigned only once the chart has loaded. If loading throws, SONG and the fields below keep
    // their earlier values and the screen stays open.
    PlayState::SONG = std::make_shared<SongData>(Song::loadFromJson(Highscore::formatSong(song, record.songDiff), song));
  } catch (const EngineError& error) {
    ZV_TRACE(std::string("replay not played: ") + error.what());
    FlxG::sound.play(Paths::sound("cancelMenu"));
    showDetails(entry, "No chart for " + record.songName + " " + ReplayCatalog::difficultyWord(record.songDiff));
    return;
  }
  // These static fields outlive a screen, so each one is set here: a leftover story playlist or
  // offset test would otherwise carry over into the playback.
  PlayState::rep = entry.replay;
  PlayState::loadRep = true;
  PlayState::isStoryMode = false;
  PlayState::storyDifficulty = record.songDiff;
  PlayState::storyWeek = getWeekNumbFromSong(record.songName);
  PlayState::storyPlaylist.clear();
  PlayState::offsetTesting = false;
  FlxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
}
