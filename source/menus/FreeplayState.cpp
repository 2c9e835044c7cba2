/*
 * Lists songs from a text file, tracks the selected row and difficulty, and starts the chosen
 * chart. create() adds the rows and the score box first, because changeSelection() and
 * changeDiff() write to their icons and texts. Those two refresh intendedScore, and update() eases
 * the displayed score toward it. startSong() fills PlayState's static fields before it asks for
 * the state switch.
 */
#include "menus/FreeplayState.h"

#include <cmath>

#include "core/Controls.h"
#include "core/CoolUtil.h"
#include "core/Highscore.h"
#include "core/Paths.h"
#include "core/Song.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuNotice.h"
#include "options/MenuRows.h"
#include "play/PlayState.h"
#include "services/PresenceClient.h"
#include "stage/Alphabet.h"
#include "stage/HealthIcon.h"

std::vector<SongMetadata> FreeplayState::readSongList(const std::vector<std::string>& lines) {
  std::vector<SongMetadata> entries;
  for (const auto& line : lines) {
    if (auto entry = SongMetadata::fromLine(line)) entries.push_back(*entry);
    else ZV_TRACE("Skipping free-play line with an unusable song name: " + line);
  }
  return entries;
}

void FreeplayState::addSong(const std::string& songName, int weekNum, const std::string& songCharacter) {
  songs.emplace_back(songName, weekNum, songCharacter);
}

void FreeplayState::addWeek(const std::vector<std::string>& songNames, int weekNum,
                            std::vector<std::string> songCharacters) {
  // With no characters given, every song gets the default one, and a single name is shared by all
  // songs. Otherwise there must be at least one character per song, or at() throws.
  if (songCharacters.empty()) songCharacters = {"bf"};
  for (size_t i = 0; i < songNames.size(); ++i)
    addSong(songNames[i], weekNum, songCharacters.size() == 1 ? songCharacters[0] : songCharacters.at(i));
}

void FreeplayState::create() {
  songs = readSongList(CoolUtil::coolTextFile(Paths::txt("freeplaySonglist")));
  PresenceClient::changePresence("In the Freeplay Menu", "");
  add(std::make_shared<FlxSprite>(0, 0, Paths::image("menuBGBlue")));
  addRows();
  addScoreBox();
  changeSelection();
  changeDiff();
  // Set after changeDiff(), which clears this text; the notice would be lost the other way round.
  messageText->setText(notice_);
  MusicBeatState::create();
}

void FreeplayState::addRows() {
  grpSongs = std::make_shared<FlxTypedGroup<Alphabet>>();
  add(grpSongs);
  for (size_t i = 0; i < songs.size(); ++i) {
    auto row = std::make_shared<Alphabet>(0, 30 + 70 * static_cast<double>(i), songs[i].songName, true, false);
    row->isMenuItem = true;
    row->targetY = static_cast<double>(i);
    grpSongs->add(row);
    // A song without a character still gets an icon, so that iconArray keeps the same indexes as
    // songs and changeSelection() can light up the right one.
    auto icon = songs[i].songCharacter.empty() ? std::make_shared<HealthIcon>()
                                               : std::make_shared<HealthIcon>(songs[i].songCharacter);
    icon->sprTracker = row;
    iconArray.push_back(icon);
    add(icon);
  }
}

void FreeplayState::addScoreBox() {
  scoreText = std::make_shared<FlxText>(FlxG::width * 0.7, 5, 0, "", 32);
  scoreText->setFormat(Paths::font("vcr.ttf"), 32, FlxColors::WHITE, "right");
  // The backdrop takes its position from scoreText, so the text is built first but added later, to
  // be drawn on top.
  auto backdrop = std::make_shared<FlxSprite>(scoreText->x - 6, 0);
  backdrop->makeGraphic(static_cast<int>(FlxG::width * 0.35), 66, FlxColors::BLACK);
  backdrop->setAlpha(0.6);
  add(backdrop);
  diffText = std::make_shared<FlxText>(scoreText->x, scoreText->y + 36, 0, "", 24);
  diffText->setFont(scoreText->font());
  add(diffText);
  add(scoreText);
  messageText = MenuNotice::make();
  add(messageText);
}

void FreeplayState::update(double elapsed) {
  MusicBeatState::update(elapsed);
  if (FlxG::sound.music && FlxG::sound.music->volume() < 0.7)
    FlxG::sound.music->setVolume(FlxG::sound.music->volume() + 0.5 * FlxG::elapsed);
  // Each frame covers 40% of the gap, rounded down: from 0 toward 1000 it shows 400, then 640.
  // Within 10 points it jumps to the target, since rounding down would leave a rising score stuck
  // just below it.
  lerpScore = static_cast<int>(std::floor(lerpScore + (intendedScore - lerpScore) * 0.4));
  if (std::abs(lerpScore - intendedScore) <= 10) lerpScore = intendedScore;
  scoreText->setText("PERSONAL BEST:" + std::to_string(lerpScore));

  auto& c = controls();
  const bool up = c.UP_P(), down = c.DOWN_P(), accept = c.ACCEPT();
  if (up) changeSelection(-1);
  if (down) changeSelection(1);
  if (c.LEFT_P()) changeDiff(-1);
  if (c.RIGHT_P()) changeDiff(1);
  if (c.BACK()) FlxG::switchState(std::make_shared<MainMenuState>());
  if (accept) startSong();
}

void FreeplayState::startSong() {
  if (songs.empty()) return;
  const SongMetadata& entry = songs[curSelected];
  const std::string folder = fmt::toLower(entry.songName);
  const std::string key = Highscore::formatSong(folder, curDifficulty);
  ZV_TRACE(key);
  // The assignment happens only after loadFromJson() returns, so on an EngineError the old SONG
  // stays, the fields below are not set and the menu carries on.
  try {
    PlayState::SONG = std::make_shared<SongData>(Song::loadFromJson(key, folder));
  } catch (const EngineError& error) {
    ZV_TRACE(std::string("Cannot open the chart: ") + error.what());
    messageText->setText("No playable chart for " + entry.songName + " at " +
                         fmt::toLower(CoolUtil::difficultyArray.at(curDifficulty)));
    return;
  }
  PlayState::isStoryMode = false;
  PlayState::storyDifficulty = curDifficulty;
  PlayState::storyWeek = entry.week;
  // A replay browsed earlier must not drive a song chosen here.
  PlayState::loadRep = false;
  ZV_TRACE("CUR WEEK" + std::to_string(PlayState::storyWeek));
  FlxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
}

// Finding the chart's own name means loading the chart, so the answer is kept per song and
// difficulty key. The listed name is kept as well when loading fails, which spares a missing chart
// from being tried again on every move.
std::string FreeplayState::scoreName(const SongMetadata& entry, int difficulty) {
  const std::string folder = fmt::toLower(entry.songName);
  const std::string key = Highscore::formatSong(folder, difficulty);
  auto known = scoreNames_.find(key);
  if (known != scoreNames_.end()) return known->second;
  std::string name = entry.songName;
  try {
    name = Song::loadFromJson(key, folder).song;
  } catch (const EngineError&) {
    // No chart: nothing can have been stored under its name, the listed one will do.
  }
  scoreNames_[key] = name;
  return name;
}

void FreeplayState::refreshScore() {
  // An empty list has no entry to index, so its target is 0.
  intendedScore = songs.empty() ? 0 : Highscore::getScore(scoreName(songs[curSelected], curDifficulty), curDifficulty);
}

void FreeplayState::changeSelection(int change) {
  FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
  if (songs.empty()) return;
  curSelected = MenuRows::moved(*grpSongs, curSelected, change);
  refreshScore();
  messageText->setText("");
  // The preview starts silent, and update() raises the volume by 0.5 per second until it reaches
  // 0.7, in about 1.4 seconds.
  FlxG::sound.playMusic(Paths::inst(songs[curSelected].songName), 0);
  for (auto& icon : iconArray) icon->setAlpha(0.6);
  iconArray[curSelected]->setAlpha(1);
  MenuRows::highlight(*grpSongs, curSelected);
}

void FreeplayState::changeDiff(int change) {
  curDifficulty += change;
  // The difficulty wraps within 0 to 2: left from 0 gives 2, right from 2 gives 0. The value also
  // indexes difficultyArray, where at() would throw when out of range.
  if (curDifficulty < 0) curDifficulty = 2;
  if (curDifficulty > 2) curDifficulty = 0;
  refreshScore();
  diffText->setText(CoolUtil::difficultyArray.at(curDifficulty));
  if (messageText) messageText->setText("");
}
