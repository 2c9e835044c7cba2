#pragma once
// The step every menu road into a song takes: point the asset lookups at the week.
// As a screen (which no road of the game opens) it waits for the song's audio and the
// asset libraries, at least 1.5 seconds, then switches to its target.
#include <functional>
#include <memory>
#include <string>

#include "core/MusicBeatState.h"
#include "menus/MultiCallback.h"

class FlxState;
class FlxSprite;
struct AssetLibrary;

class LoadingState : public MusicBeatState {
 public:
  // Sets the level library to "week" + PlayState::storyWeek, stops the music when asked,
  // and hands the target back for FlxG::switchState.
  static std::shared_ptr<FlxState> getNextState(std::shared_ptr<FlxState> target, bool stopMusic = false);
  static void loadAndSwitchState(std::shared_ptr<FlxState> target, bool stopMusic = false);
  static std::string getSongPath();
  static std::string getVocalPath();
  // The "songs" library, or the error text when its manifest cannot be had.
  static void initSongsManifest(const std::function<void(std::shared_ptr<AssetLibrary>, const std::string&)>& done);

  LoadingState(std::shared_ptr<FlxState> target, bool stopMusic);
  void create() override;
  void beatHit() override;
  void update(double elapsed) override;

  void checkLoadSong(const std::string& path);
  void checkLibrary(const std::string& library);
  void onLoad();

  std::shared_ptr<FlxState> target;
  bool stopMusic = false;
  std::unique_ptr<MultiCallback> callbacks;
  std::shared_ptr<FlxSprite> logo, gfDance;
  bool danceLeft = false;

 protected:
  void onDestroy() override;

 private:
  // Loads happen on a later frame, as an asynchronous load's completion would.
  void later(std::function<void()> work);
  void startLoads();
};
