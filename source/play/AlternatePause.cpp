/*
 * Shows two buttons of which one is lit, and ACCEPT follows the lit one. replaySelect holds the
 * choice; changeThing() flips it and sets both buttons' frames from it, so both buttons must exist
 * before it is called.
 */
#include "play/AlternatePause.h"

#include "core/Controls.h"
#include "core/Paths.h"
#include "engine/anim/FlxAnimation.h"
#include "engine/audio/FlxSound.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "menus/MainMenuState.h"
#include "play/PlayState.h"

namespace {

// One animation "selected" that never advances: frame 0 the blue button, frame 1 the yellow.
std::shared_ptr<FlxSprite> button(double x, double y, const std::string& blue, const std::string& yellow) {
  auto sprite = std::make_shared<FlxSprite>(x, y);
  sprite->setFrames(Paths::getSparrowAtlas("pauseAlt/pauseUI"));
  // The blue prefix has to match exactly one atlas frame, because the yellow frames are appended
  // behind it and changeThing() expects yellow at index 1. The rate of 0 keeps the animation from
  // moving between them.
  sprite->animation.addByPrefix("selected", blue, 0, false);
  sprite->animation.addByPrefix("yellow", yellow, 0, false);
  auto* selected = sprite->animation.getByName("selected");
  // The merge is skipped unless both animations were found.
  if (auto* appended = sprite->animation.getByName("yellow"); selected && appended)
    selected->frames.insert(selected->frames.end(), appended->frames.begin(), appended->frames.end());
  // Its frames have been copied into "selected", so the helper animation is no longer needed.
  sprite->animation.remove("yellow");
  sprite->animation.play("selected");
  return sprite;
}

}  // namespace

AlternatePause::AlternatePause() = default;

void AlternatePause::create() {
  if (FlxG::sound.music) FlxG::sound.music->stop();
  add(std::make_shared<FlxSprite>(0, 0, Paths::image("pauseAlt/pauseBG")));
  auto bf = std::make_shared<FlxSprite>(0, 30);
  bf->setFrames(Paths::getSparrowAtlas("pauseAlt/bfLol"));
  bf->animation.addByPrefix("lol", "funnyThing", 13);
  bf->animation.play("lol");
  add(bf);
  bf->screenCenter(FlxAxes::X);
  replayButton = button(FlxG::width * 0.28, FlxG::height * 0.7, "bluereplay", "yellowreplay");
  add(replayButton);
  cancelButton = button(FlxG::width * 0.58, replayButton->y, "bluecancel", "cancelyellow");
  add(cancelButton);
  // replaySelect starts false, so this first call selects replay and lights its button.
  changeThing();
  MusicBeatState::create();
}

void AlternatePause::update(double elapsed) {
  Controls& keys = controls();
  // With two choices either direction means a swap, and the single condition swaps once even if
  // both keys arrive in one frame.
  if (keys.LEFT_P() || keys.RIGHT_P()) changeThing();
  if (keys.ACCEPT()) {
    // Straight to the screen, without the level switch of the other roads into a song.
    if (replaySelect) FlxG::switchState(std::make_shared<PlayState>());
    else FlxG::switchState(std::make_shared<MainMenuState>());
  }
  MusicBeatState::update(elapsed);
}

void AlternatePause::changeThing() {
  replaySelect = !replaySelect;
  replayButton->animation.setCurFrame(replaySelect ? 1 : 0);
  cancelButton->animation.setCurFrame(replaySelect ? 0 : 1);
}
