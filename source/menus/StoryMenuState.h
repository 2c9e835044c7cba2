#pragma once
// The story menu: pick a week and a difficulty, see the week's score and tracks, start
// the week (its cutscene, then its first song).
#include <memory>
#include <string>
#include <vector>

#include "core/MusicBeatState.h"
#include "engine/group/FlxGroup.h"

class FlxSprite;
class FlxText;
class MenuCharacter;
class MenuItem;

class StoryMenuState : public MusicBeatState {
 public:
  inline static std::vector<bool> weekUnlocked = {true, true, true, true, true, true, true, true, true};
  inline static const std::string weekVideo = "assets/videos/vireel/vid.webm";

  // `notice`: why the song just left could not be played, shown on arrival.
  explicit StoryMenuState(std::string notice = "");
  void create() override;
  void update(double elapsed) override;
  void changeWeek(int change = 0);
  void changeDifficulty(int change = 0);
  void selectWeek();
  void updateText();
  bool isUnlocked(int week) const;
  // One frame of the shown score closing on the stored one.
  static int lerpedScore(int shown, int target);

  std::vector<std::vector<std::string>> weekData;
  std::vector<std::vector<std::string>> weekCharacters;
  std::vector<std::string> weekNames;
  int curWeek = 0;
  int curDifficulty = 1;
  std::shared_ptr<FlxText> scoreText, txtWeekTitle, txtTracklist, messageText;
  std::shared_ptr<FlxTypedGroup<MenuItem>> grpWeekText;
  std::shared_ptr<FlxTypedGroup<MenuCharacter>> grpWeekCharacters;
  std::shared_ptr<FlxTypedGroup<FlxSprite>> grpLocks;
  std::shared_ptr<FlxGroup> difficultySelectors;
  std::shared_ptr<FlxSprite> sprDifficulty, leftArrow, rightArrow;
  bool movedBack = false;
  bool selectedWeek = false;
  bool stopspamming = false;
  int lerpScore = 0;
  int intendedScore = 0;

 private:
  std::string notice_;
  void addWeekTitles(const std::shared_ptr<FlxSprite>& band);
  void addDifficultySelectors();
  void handleInput();
};
