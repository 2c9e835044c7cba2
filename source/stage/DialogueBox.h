#pragma once
// The pre-song conversation: a speech box over a tinted backdrop, two portraits and the
// current line typed out. Any key advances; after the last line the box fades and calls back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/group/FlxSpriteGroup.h"

class FlxText;
class FlxTimer;
class FlxTypeText;

class DialogueBox : public FlxSpriteGroup {
 public:
  // talkingRight has no effect. The list is kept by reference and consumed line by line.
  DialogueBox(bool talkingRight, std::vector<std::string>& dialogueList);
  ~DialogueBox() override;

  std::shared_ptr<FlxSprite> box;
  std::string curCharacter;
  std::vector<std::string>& dialogueList;
  std::shared_ptr<FlxTypeText> swagDialogue;
  std::shared_ptr<FlxText> dropText;
  std::function<void()> finishThing;
  std::shared_ptr<FlxSprite> portraitLeft;
  std::shared_ptr<FlxSprite> portraitRight;
  std::shared_ptr<FlxSprite> handSelect;
  std::shared_ptr<FlxSprite> bgFade;
  bool dialogueOpened = false;
  bool dialogueStarted = false;
  bool isEnding = false;

  // Splits the first line into the speaker and the text (only the first two colons separate).
  void cleanDialog();
  void startDialogue();
  void update(double elapsed) override;

 protected:
  void onDestroy() override;

 private:
  bool makeBox();
  void makePortraits();
  void makeTexts();
  void advance();
  void beginClosing();
  std::shared_ptr<FlxTimer> startTimer(double time, std::function<void()> tick, int loops);
  void cancelTimers();

  std::string song_;
  std::vector<std::shared_ptr<FlxTimer>> timers_;
};
