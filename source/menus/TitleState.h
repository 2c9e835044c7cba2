#pragma once
// The title screen. Each creation completes the start-up: mods, replay folder, player
// one's controls, the presence client (once per run), the game's save slot with its
// defaults and the high scores. Then a beat-timed intro, the title proper, and after a
// confirmation the version check that leads to the main menu or the outdated screen.
#include <memory>
#include <string>
#include <vector>

#include "core/MusicBeatState.h"
#include "engine/group/FlxGroup.h"

class Alphabet;
class FlxSprite;
class HttpRequest;

class TitleState : public MusicBeatState {
 public:
  static bool initialized;
  // Where the newest version text is asked for. Empty by default, so the check fails at
  // once and the main menu opens; ZV_VERSION_URL sets it for a run.
  static std::string versionUrl;
  // Longest fetched text kept for the outdated screen.
  static constexpr size_t maxVersionText = 256;

  TitleState();
  ~TitleState() override;
  void create() override;
  void update(double elapsed) override;
  void beatHit() override;

  static std::vector<std::vector<std::string>> getIntroTextShit();
  static std::vector<std::string> pickIntroPair();
  // The transition every later screen change plays (set on the first creation).
  static void setUpTransitions();
  // Splits an intro table the way getIntroTextShit does, nothing trimmed.
  static std::vector<std::vector<std::string>> splitIntroText(const std::string& text);
  // The version check's decision: true opens the outdated screen.
  static bool isOutdated(const std::string& fetched);

  void createCoolText(const std::vector<std::string>& lines);
  void addMoreText(const std::string& text);
  void deleteCoolText();
  void skipIntro();
  // The version request (the two-second timer's callback); public for tests.
  void requestVersion();
  void onVersionData(const std::string& fetched);
  void onVersionError(const std::string& message);

  std::vector<std::string> curWacky;
  bool transitioning = false;
  bool skippedIntro = false;
  bool danceLeft = false;
  std::shared_ptr<FlxSprite> logoBl, gfDance, titleText, blackScreen, ngSpr;
  std::shared_ptr<FlxGroup> credGroup;
  std::shared_ptr<FlxTypedGroup<Alphabet>> textGroup;

 private:
  void startIntro();
  static void startPresenceOnce();
  void addTitleSprites();
  void addIntroOverlay();
  void confirm();
  bool confirmPressed() const;

  bool introBuilt_ = false;
  std::unique_ptr<HttpRequest> versionRequest_;
};
