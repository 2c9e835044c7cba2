/*
 * Runs as a chain of callbacks: lightsOn() 0.1 s after start(), zoomOut() 0.8 s later, and the
 * countdown when the 2.5 s zoom ends. Each callback holds a shared_ptr that keeps this object
 * alive until it fires. play_ is a plain reference, so each step asks screen_ before touching it.
 */
#include "play/BlackoutIntro.h"

#include "core/Paths.h"
#include "engine/camera/FlxCamera.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/tween/FlxEase.h"
#include "engine/tween/FlxTimer.h"
#include "engine/tween/FlxTween.h"
#include "play/PlayState.h"

// Create it through start(): the steps call shared_from_this(), which throws unless a shared_ptr
// owns the object.
BlackoutIntro::BlackoutIntro(PlayState& play) : play_(play), screen_(play) {}

std::shared_ptr<BlackoutIntro> BlackoutIntro::start(PlayState& play) {
  auto intro = std::make_shared<BlackoutIntro>(play);
  intro->blackout = std::make_shared<FlxSprite>(0, 0);
  intro->blackout->makeGraphic(static_cast<int>(FlxG::width * 2), static_cast<int>(FlxG::height * 2),
                               FlxColors::BLACK);
  play.add(intro->blackout);
  // A scroll factor of 0 keeps the black sprite fixed on screen when the camera scrolls.
  intro->blackout->scrollFactor.set(0, 0);
  play.camHUD->visible = false;
  FlxTimer::create()->start(0.1, [intro](FlxTimer&) { intro->lightsOn(); });
  return intro;
}

void BlackoutIntro::lightsOn() {
  if (!screen_.standing()) return;
  play_.remove(blackout);
  FlxG::sound.play(Paths::sound("Lights_Turn_On"));
  // The new y is absolute while x is shifted from where it was. Both are set before focusOn(),
  // which reads them.
  play_.camFollow->y = -2050;
  play_.camFollow->x += 200;
  FlxG::camera->focusOn({play_.camFollow->x, play_.camFollow->y});
  FlxG::camera->zoom = 1.5;
  auto self = shared_from_this();
  FlxTimer::create()->start(0.8, [self](FlxTimer&) { self->zoomOut(); });
}

void BlackoutIntro::zoomOut() {
  if (!screen_.standing()) return;
  play_.camHUD->visible = true;
  play_.remove(blackout);
  TweenOptions options;
  options.ease = FlxEase::quadInOut;
  auto self = shared_from_this();
  options.onComplete = [self](FlxTween&) {
    if (self->screen_.standing()) self->play_.startCountdown();
  };
  FlxTween::tween(FlxG::camera, {{"zoom", play_.defaultCamZoom}}, 2.5, options);
}
