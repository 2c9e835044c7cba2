/*
 * Keeps the best scores in a map that mirrors the save record. load() fills the map from the save
 * and setScore writes it back whole, so load() should run first: an earlier write would replace
 * the stored table with only the entries in memory.
 */
#include "core/Highscore.h"

#include "core/SaveData.h"
#include "engine/core/Dynamic.h"
#include "engine/game/FlxG.h"
#include "services/CVio.h"

std::map<std::string, int> Highscore::songScores;

std::string Highscore::formatSong(const std::string& song, int diff) {
  if (diff == 0) return song + "-easy";
  if (diff == 2) return song + "-hard";
  return song;
}

std::string Highscore::weekKey(int week, int diff) { return formatSong("week" + std::to_string(week), diff); }

int Highscore::getScore(const std::string& song, int diff) { return getOrCreate(formatSong(song, diff)); }

int Highscore::getWeekScore(int week, int diff) { return getOrCreate(weekKey(week, diff)); }

// Even a lookup can write to the save: an unknown key goes through setScore.
int Highscore::getOrCreate(const std::string& key) {
  auto it = songScores.find(key);
  if (it != songScores.end()) return it->second;
  setScore(key, 0);
  return 0;
}

void Highscore::saveScore(const std::string& song, int score, int diff) {
  // Every score is posted, also one too low to be stored, and under the bare song name without the
  // difficulty suffix.
  postToPortal(song, score);
  storeIfHigher(formatSong(song, diff), score);
}

void Highscore::saveWeekScore(int week, int score, int diff) {
  postToPortal("Week " + std::to_string(week), score);
  storeIfHigher(weekKey(week, diff), score);
}

void Highscore::storeIfHigher(const std::string& key, int score) {
  auto it = songScores.find(key);
  // A new key is stored whatever its score, even 0.
  if (it == songScores.end() || score > it->second) setScore(key, score);
}

void Highscore::setScore(const std::string& key, int score) {
  songScores[key] = score;
  Dynamic table = Dynamic::object();
  for (const auto& [name, value] : songScores) table[name] = value;
  FlxG::save.set(SaveData::songScores, std::move(table));
  FlxG::save.flush();
}

void Highscore::load() {
  const Dynamic& stored = FlxG::save.get(SaveData::songScores);
  // With nothing stored the map stays as it is; a stored value of the wrong type empties it.
  if (stored.is_null()) return;
  songScores.clear();
  if (!stored.is_object()) return;
  // A score no int holds reads as no score.
  for (const auto& [key, value] : stored.items())
    if (const auto score = value.is_number() ? dyn::toIntInRange(value) : std::nullopt) songScores[key] = *score;
}

void Highscore::postToPortal(const std::string& boardName, int score) {
  CVio::postScore(score, boardName);
}
