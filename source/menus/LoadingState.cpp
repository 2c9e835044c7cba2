/*
 * Points the asset paths at the current week and, when used as a screen, loads what a song needs
 * before switching to the target. create() shows the title sprites and asks for the songs library;
 * startLoads() then registers a callback for each pending load and runs the loads from timers.
 * When the callbacks are complete, onLoad() switches state. The static helpers do without the
 * screen and read the week and song from PlayState.
 */
#include "menus/LoadingState.h"

#include <string>

#include "core/Paths.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioBuffer.h"
#include "engine/audio/FlxSound.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/display/FlxSprite.h"
#include "engine/tween/FlxTimer.h"
#include "menus/TitleSprites.h"
#include "play/PlayState.h"

std::shared_ptr<FlxState> LoadingState::getNextState(std::shared_ptr<FlxState> target, bool stopMusic) {
  Paths::setCurrentLevel("week" + std::to_string(PlayState::storyWeek));
  if (stopMusic && FlxG::sound.music) FlxG::sound.music->stop();
  return target;
}

void LoadingState::loadAndSwitchState(std::shared_ptr<FlxState> target, bool stopMusic) {
  FlxG::switchState(getNextState(std::move(target), stopMusic));
}

namespace {
// Keeps the path getters from dereferencing a null SONG.
std::string currentSongName() { return PlayState::SONG ? PlayState::SONG->song : ""; }
}  // namespace

std::string LoadingState::getSongPath() { return Paths::inst(currentSongName()); }

std::string LoadingState::getVocalPath() { return Paths::voices(currentSongName()); }

void LoadingState::initSongsManifest(
    const std::function<void(std::shared_ptr<AssetLibrary>, const std::string&)>& done) {
  // The callback runs before this function returns: with the library already loaded, with one
  // loaded now, or with null and the error text.
  if (auto loaded = Assets::getLibrary("songs")) return done(loaded, "");
  if (auto library = Assets::loadLibrary("songs")) return done(library, "");
  done(nullptr, "There is no asset library with an ID of \"songs\"");
}

LoadingState::LoadingState(std::shared_ptr<FlxState> target, bool stopMusic)
    : target(std::move(target)), stopMusic(stopMusic) {}

void LoadingState::create() {
  logo = TitleSprites::makeLogo();
  gfDance = TitleSprites::makeDancer();
  add(gfDance);
  add(logo);
  MusicBeatState::create();

  initSongsManifest([this](std::shared_ptr<AssetLibrary> library, const std::string& error) {
    if (!library) {
      // Waiting for a library that will never come would hang here for good.
      ZV_TRACE(error);
      onLoad();
      return;
    }
    startLoads();
  });
}

void LoadingState::startLoads() {
  callbacks = std::make_unique<MultiCallback>([this] { onLoad(); });
  // Only the 1.5 second timer completes this one, so quick loads cannot end the screen sooner. It
  // is registered ahead of the loads.
  auto introComplete = callbacks->add("introComplete");
  checkLoadSong(getSongPath());
  if (PlayState::SONG && PlayState::SONG->needsVoices) checkLoadSong(getVocalPath());
  checkLibrary("shared");
  // Week 3 needs the library "week3"; week 0 uses "tutorial" instead.
  checkLibrary(PlayState::storyWeek > 0 ? "week" + std::to_string(PlayState::storyWeek) : "tutorial");
  FlxG::camera->fade(FlxG::camera->bgColor, 0.5, true);
  FlxTimer::create()->start(1.5, [introComplete](FlxTimer&) { introComplete(); });
}

void LoadingState::later(std::function<void()> work) {
  FlxTimer::create()->start(0, [work = std::move(work)](FlxTimer&) { work(); });
}

void LoadingState::checkLoadSong(const std::string& path) {
  auto done = callbacks->add("song:" + path);
  // Both are captured by value, because the timer fires after this call has returned.
  later([path, done] {
    AudioBuffer::load(Assets::resolve(path).string());
    done();
  });
}

void LoadingState::checkLibrary(const std::string& library) {
  const bool known = Assets::libraryPaths.count(library) != 0;
  ZV_TRACE(library + " " + (known ? "true" : "false"));
  // A loaded library has nothing to wait for. Neither this case nor the unknown one may register a
  // callback, since one that is never called would hold the screen back.
  if (Assets::getLibrary(library)) return;
  if (!known) {
    // Nothing could ever load it; report it and go on without it.
    ZV_TRACE("Missing library: " + library);
    return;
  }
  auto done = callbacks->add("library:" + library);
  later([library, done] {
    Assets::loadLibrary(library);
    done();
  });
}

void LoadingState::onLoad() {
  if (stopMusic && FlxG::sound.music) FlxG::sound.music->stop();
  FlxG::switchState(target);
}

void LoadingState::beatHit() {
  MusicBeatState::beatHit();
  danceLeft = TitleSprites::onBeat(*logo, *gfDance, danceLeft);
}

void LoadingState::update(double elapsed) { MusicBeatState::update(elapsed); }

void LoadingState::onDestroy() {
  MusicBeatState::onDestroy();
  callbacks.reset();
}
