#pragma once
// The hub between the title and the game's modes: story mode, free play, the donation
// page and the options. Chooses player one's keyboard layout on every visit.
#include <memory>
#include <string>
#include <vector>

#include "core/MusicBeatState.h"
#include "engine/group/FlxGroup.h"

class FlxObject;
class FlxSprite;
class FlxText;

class MainMenuState : public MusicBeatState {
 public:
  inline static std::string nightly = "";
  inline static const std::string tyvoEngineVer = "0.2.7.1" + nightly;
  inline static const std::string gameVer = "0.2.7.1";
  // A constant of the game: never built from outside text.
  inline static const std::string donationPage = "https://zorbit-vs-vireel.example.org/support";

  void create() override;
  void update(double elapsed) override;
  void changeItem(int change = 0);
  static std::string versionLine();
  // Solo when the saved dfjk is true, else Duo(true); old keyboard bindings go first.
  static void applyKeyboardLayout();

  int curSelected = 0;
  std::shared_ptr<FlxTypedGroup<FlxSprite>> menuItems;
  const std::vector<std::string> optionShit = {"story mode", "freeplay", "donate", "options"};
  std::shared_ptr<FlxSprite> magenta;
  std::shared_ptr<FlxObject> camFollow;
  std::shared_ptr<FlxText> versionShit;
  bool selectedSomethin = false;

 private:
  std::shared_ptr<FlxSprite> makeBackground(const std::string& image, double scrollY);
  void addItems();
  void choose();
  void goTo(const std::string& item);
};
