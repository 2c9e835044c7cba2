#pragma once
// Best score per song or week and difficulty, kept in the save record's "songScores".
#include <map>
#include <string>

class Highscore {
 public:
  static std::map<std::string, int> songScores;

  // name + "-easy" (0), "-hard" (2), or nothing (any other difficulty).
  static std::string formatSong(const std::string& song, int diff);
  // A missing entry is first stored as 0 (and flushed).
  static int getScore(const std::string& song, int diff);
  static int getWeekScore(int week, int diff);
  // Stored only when the key is new or the score is strictly higher.
  static void saveScore(const std::string& song, int score = 0, int diff = 0);
  static void saveWeekScore(int week = 1, int score = 0, int diff = 0);
  // Writes the entry, puts the table into the save record and flushes.
  static void setScore(const std::string& key, int score);
  // Takes the stored table; entries that are not numbers (null included) count as missing.
  static void load();

 private:
  static std::string weekKey(int week, int diff);
  static int getOrCreate(const std::string& key);
  static void storeIfHigher(const std::string& key, int score);
  static void postToPortal(const std::string& boardName, int score);
};
