/*
 * Drives the game over from bf's current animation: "firstDeath" first, then "deathConfirm" once a
 * retry is accepted. The constructor resets the song clock and the tempo, and update() then
 * follows the music's time. Both ways out, leaveToMenu() and endBullshit(), stop the music, close
 * the script state and clear PlayState::loadRep.
 */
#include "play/GameOverSubstate.h"

#include "core/Conductor.h"
#include "core/Controls.h"
#include "core/Paths.h"
#include "engine/audio/FlxSound.h"
#include "engine/camera/FlxCamera.h"
#include "engine/game/FlxG.h"
#include "engine/tween/FlxTimer.h"
#include "menus/FreeplayState.h"
#include "menus/LoadingState.h"
#include "menus/StoryMenuState.h"
#include "play/ModchartBridge.h"
#include "play/PlayState.h"
#include "stage/Boyfriend.h"

namespace {

bool isPixelStage(const std::string& stage) { return stage == "school" || stage == "schoolEvil"; }

}  // namespace

std::string GameOverSubstate::stageSuffixFor(const std::string& stage) {
  return isPixelStage(stage) ? "-pixel" : "";
}

std::string GameOverSubstate::characterFor(const std::string& stage) {
  return isPixelStage(stage) ? "bf-pixel-dead" : "bf";
}

// Callers pick by index, so the order is fixed: on "school", index 1 is the music
// "gameOver-pixel".
std::vector<std::string> GameOverSubstate::soundsFor(const std::string& stage) {
  const std::string suffix = stageSuffixFor(stage);
  return {Paths::sound("zorbit_loss_sfx" + suffix), Paths::music("gameOver" + suffix),
          Paths::music("gameOverEnd" + suffix)};
}

GameOverSubstate::GameOverSubstate(double x, double y) : stageSuffix(stageSuffixFor(PlayState::curStage)) {
  // update() moves the clock only while music plays, so it starts from 0 here instead of the place
  // where the song broke off.
  Conductor::songPosition = 0;
  bf = std::make_shared<Boyfriend>(x, y, characterFor(PlayState::curStage));
  add(bf);
  const FlxPoint mid = bf->getGraphicMidpoint();
  // A one-pixel target at the middle of the character, which the camera follows later.
  camFollow = std::make_shared<FlxObject>(mid.x, mid.y, 1, 1);
  add(camFollow);
  FlxG::sound.play(soundsFor(PlayState::curStage)[0]);
  Conductor::changeBPM(100);
  if (FlxG::camera) {
    FlxG::camera->scroll.set(0, 0);
    // Releases the camera from its earlier target, so it rests at the origin until update() gives
    // it camFollow.
    FlxG::camera->target = nullptr;
  }
  bf->playAnim("firstDeath");
}

void GameOverSubstate::update(double elapsed) {
  MusicBeatSubstate::update(elapsed);
  Controls& input = controls();
  if (input.ACCEPT()) endBullshit();
  if (input.BACK()) leaveToMenu();

  // Read after the input: if ACCEPT was handled in this frame, the animation is already
  // "deathConfirm", so the looping music is not started over the retry sound.
  const bool dying = bf->animation.name() == "firstDeath";
  // The camera starts moving only at frame 12 of the fall, and the low lerp of 0.01 makes it drift
  // instead of jump.
  if (dying && bf->animation.curFrame() == 12 && FlxG::camera)
    FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON, 0.01);
  if (dying && bf->animation.finished()) FlxG::sound.playMusic(soundsFor(PlayState::curStage)[1]);
  if (FlxG::sound.music && FlxG::sound.music->playing()) Conductor::songPosition = FlxG::sound.music->time();
}

void GameOverSubstate::leaveToMenu() {
  if (FlxG::sound.music) FlxG::sound.music->stop();
  // A later song without a script must not call into this song's state.
  ModchartBridge::closeState();
  if (PlayState::isStoryMode)
    FlxG::switchState(std::make_shared<StoryMenuState>());
  else
    FlxG::switchState(std::make_shared<FreeplayState>());
  // Without this, a song picked from the menu after a failed playback would start as a replay
  // again.
  PlayState::loadRep = false;
}

void GameOverSubstate::endBullshit() {
  // A second ACCEPT during the wait or the fade would otherwise start another timer and another
  // play screen.
  if (isEnding) return;
  isEnding = true;
  bf->playAnim("deathConfirm", true);
  if (FlxG::sound.music) FlxG::sound.music->stop();
  FlxG::sound.play(soundsFor(PlayState::curStage)[2]);
  // The new play screen comes about 2.7 s after ACCEPT: 0.7 s of waiting, then a 2 s fade. Neither
  // callback captures this overlay, so they do not depend on its lifetime.
  FlxTimer::create()->start(0.7, [](FlxTimer&) {
    if (!FlxG::camera) return;
    FlxG::camera->fade(FlxColors::BLACK, 2, false, [] {
      ModchartBridge::closeState();
      // The player tries again: a live session, not the record played back once more.
      PlayState::loadRep = false;
      FlxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
    });
  });
}
