/*
 * Plays the opening as a chain of timers. fadeTick repeats until the black screen's alpha is used
 * up, then shows the box, starts the countdown, or for "thorns" hands over to spiritTick,
 * spiritDies and deathSoundEnded, which brings the box in last. The timer, sound and camera
 * callbacks hold a shared pointer to the intro, so it lives while one of them is pending. play_ is
 * a plain reference that keeps nothing alive, so each delayed step asks standing() before it uses
 * the screen.
 */
#include "play/SchoolIntro.h"

#include "core/Paths.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Format.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/tween/FlxTimer.h"
#include "play/PlayState.h"
#include "stage/DialogueBox.h"

namespace {
std::shared_ptr<FlxSprite> screenOf(FlxColor color) {
  auto sprite = std::make_shared<FlxSprite>(-100, -100);
  sprite->makeGraphic(FlxG::width * 2, FlxG::height * 2, color);
  sprite->scrollFactor.set(0, 0);
  return sprite;
}
bool isThorns() { return fmt::toLower(PlayState::SONG->song) == "thorns"; }
}  // namespace

SchoolIntro::SchoolIntro(PlayState& play, std::shared_ptr<DialogueBox> box)
    : play_(play), screen_(play), box_(std::move(box)) {}

std::shared_ptr<SchoolIntro> SchoolIntro::start(PlayState& play, std::shared_ptr<DialogueBox> box) {
  // A shared pointer has to own the intro, because the later steps call shared_from_this().
  auto intro = std::make_shared<SchoolIntro>(play, std::move(box));
  intro->black = screenOf(FlxColors::BLACK);
  play.add(intro->black);
  intro->red = screenOf(0xFFFF1B31);
  intro->spirit = std::make_shared<FlxSprite>();
  intro->spirit->setFrames(Paths::getSparrowAtlas("retro/kohaiCrazy"));
  intro->spirit->animation.addByPrefix("idle", "Kohai Pre Explosion", 24, false);
  intro->spirit->setGraphicSize(static_cast<int>(intro->spirit->width * 6));
  intro->spirit->scrollFactor.set(0, 0);
  intro->spirit->updateHitbox();
  intro->spirit->screenCenter();
  const std::string song = fmt::toLower(PlayState::SONG->song);
  if (song == "roses" || song == "thorns") {
    // Off the stage, but still held by the intro: fadeTick reads this sprite's alpha as its
    // counter for these songs too.
    play.remove(intro->black);
    if (song == "thorns") play.add(intro->red);
  }
  FlxTimer::create()->start(0.3, [intro](FlxTimer& timer) { intro->fadeTick(timer); });
  return intro;
}

void SchoolIntro::fadeTick(FlxTimer& timer) {
  if (!screen_.standing()) return;
  // Counts down even when the black screen is off the stage.
  black->setAlpha(black->alpha() - 0.15);
  if (black->alpha() > 0) {
    timer.reset(0.3);
    return;
  }
  if (box_) {
    play_.inCutscene = true;
    // The box is not added on this path; it waits until deathSoundEnded has cleared the spirit and
    // the red screen.
    if (isThorns()) {
      play_.add(spirit);
      spirit->setAlpha(0);
      auto self = shared_from_this();
      FlxTimer::create()->start(0.3, [self](FlxTimer& t) { self->spiritTick(t); });
    } else {
      play_.add(box_);
    }
  } else {
    play_.startCountdown();
  }
  play_.remove(black);
}

void SchoolIntro::spiritTick(FlxTimer& timer) {
  if (!screen_.standing()) return;
  // Up from 0 in steps of 0.15: six ticks give 0.9, so the seventh ends the fade-in and starts the
  // death.
  spirit->setAlpha(spirit->alpha() + 0.15);
  if (spirit->alpha() < 1) {
    timer.reset();
    return;
  }
  spiritDies();
}

void SchoolIntro::spiritDies() {
  spirit->animation.play("idle");
  auto self = shared_from_this();
  FlxG::sound.play(Paths::sound("Kohai_Dies"), 1, false, true, [self] { self->deathSoundEnded(); });
  whiteFade_ = FlxTimer::create();
  whiteFade_->start(3.2, [self](FlxTimer&) {
    if (self->screen_.standing()) FlxG::camera->fade(FlxColors::WHITE, 1.6, false);
  });
}

void SchoolIntro::deathSoundEnded() {
  if (soundEnded_ || !screen_.standing()) return;
  soundEnded_ = true;
  // A death sound shorter than the wait must not leave a white fade to start afterwards.
  if (whiteFade_) whiteFade_->cancel();
  play_.remove(spirit);
  play_.remove(red);
  auto self = shared_from_this();
  FlxG::camera->fade(
      FlxColors::WHITE, 0.01, true,
      [self] {
        // Asked again because the screen may have been left while the camera was fading.
        if (self->screen_.standing()) self->play_.add(self->box_);
      },
      true);
}
