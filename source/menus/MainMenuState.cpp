/*
 * Shows the main menu, moves a selection over its items and opens the chosen screen. create()
 * builds the backgrounds, the camera target and the items before changeItem() marks the first one
 * and moves the target to it. update() reads the keys until choose() sets selectedSomethin; the
 * flicker on the chosen item then ends in goTo(), which switches state. The donation item only
 * opens a page and leaves the menu active.
 */
#include "menus/MainMenuState.h"

#include "core/Controls.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PlayerSettings.h"
#include "core/SaveData.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "engine/tween/FlxEase.h"
#include "engine/tween/FlxTimer.h"
#include "engine/tween/FlxTween.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "options/MenuBackdrop.h"
#include "options/OptionsMenu.h"
#include "services/PresenceClient.h"

std::string MainMenuState::versionLine() {
  return gameVer + (Main::watermarks ? " Zorbit - " + tyvoEngineVer + " Tyvo Engine" : "");
}

void MainMenuState::applyKeyboardLayout() {
  const bool dfjk = dyn::toBool(FlxG::save.get(SaveData::dfjk));
  PlayerSettings::player1->controls->setKeyboardScheme(dfjk ? KeyboardScheme::Solo() : KeyboardScheme::Duo(true), true);
}

std::shared_ptr<FlxSprite> MainMenuState::makeBackground(const std::string& image, double scrollY) {
  auto bg = std::make_shared<FlxSprite>(-80, 0, Paths::image(image));
  bg->scrollFactor.set(0, scrollY);
  bg->setGraphicSize(static_cast<int>(bg->width * 1.1));
  // Scaling alone leaves width and height as they were. This brings them to the enlarged size,
  // which screenCenter() needs to centre the picture.
  bg->updateHitbox();
  bg->screenCenter();
  bg->antialiasing = true;
  return bg;
}

void MainMenuState::create() {
  PresenceClient::changePresence("In the Menus", "");
  // Music that is still playing carries on, whatever the track.
  if (!FlxG::sound.music || !FlxG::sound.music->playing()) FlxG::sound.playMusic(Paths::music("freakyMenu"));
  persistentUpdate = persistentDraw = true;

  add(makeBackground("menuBG", 0.15));
  camFollow = std::make_shared<FlxObject>(0, 0, 1, 1);
  add(camFollow);
  magenta = makeBackground("menuDesat", 0.18);
  // Stays hidden until choose() flickers it over the normal background.
  magenta->visible = false;
  magenta->setColor(0xFFFD719B);
  add(magenta);
  addItems();

  // The follow lerp shrinks as the frame cap grows, to keep the camera's pace similar: a cap of 60
  // gives 0.6, 120 gives 0.3. A cap of 0 or less gives 0, which avoids a division by zero.
  const double cap = dyn::toFloat(FlxG::save.get(SaveData::fpsCap));
  FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON, cap > 0 ? 60 / cap * 0.6 : 0);

  versionShit = MenuBackdrop::screenText(5, FlxG::height - 18, versionLine());
  add(versionShit);

  applyKeyboardLayout();
  changeItem();
  MusicBeatState::create();
}

void MainMenuState::addItems() {
  menuItems = std::make_shared<FlxTypedGroup<FlxSprite>>();
  add(menuItems);
  const auto atlas = Paths::getSparrowAtlas("Zorbit_main_menu_assets");
  for (size_t i = 0; i < optionShit.size(); ++i) {
    auto item = std::make_shared<FlxSprite>(0, 60 + static_cast<double>(i) * 160);
    item->setFrames(atlas);
    item->animation.addByPrefix("idle", optionShit[i] + " basic", 24);
    item->animation.addByPrefix("selected", optionShit[i] + " white", 24);
    item->animation.play("idle");
    // Ties the sprite to its index in optionShit; changeItem() and choose() compare it with
    // curSelected.
    item->ID = static_cast<int>(i);
    item->screenCenter(FlxAxes::X);
    menuItems->add(item);
    // The items stay in place on screen while the camera moves.
    item->scrollFactor.set(0, 0);
    item->antialiasing = true;
  }
}

void MainMenuState::changeItem(int change) {
  curSelected += change;
  const int count = static_cast<int>(optionShit.size());
  // Wraps at both ends: with four items, up from 0 gives 3 and down from 3 gives 0.
  if (curSelected >= count) curSelected = 0;
  if (curSelected < 0) curSelected = count - 1;
  menuItems->forEach([this](const std::shared_ptr<FlxSprite>& item) {
    item->animation.play("idle");
    if (item->ID == curSelected) {
      item->animation.play("selected");
      // Moving the camera target shifts the backgrounds slightly, by their scroll factors of 0.15
      // and 0.18.
      const FlxPoint mid = item->getGraphicMidpoint();
      camFollow->setPosition(mid.x, mid.y);
    }
    // Idle and selected frames may differ in size, so the hitbox follows the animation now
    // playing; update() recentres the items with it.
    item->updateHitbox();
  });
}

void MainMenuState::update(double elapsed) {
  if (FlxG::sound.music && FlxG::sound.music->volume() < 0.8)
    FlxG::sound.music->setVolume(FlxG::sound.music->volume() + 0.5 * FlxG::elapsed);

  // Once an item is chosen the keys are ignored, so a second press cannot start another switch
  // during the flicker.
  if (!selectedSomethin) {
    auto& c = controls();
    if (c.UP_P()) {
      FlxG::sound.play(Paths::sound("scrollMenu"));
      changeItem(-1);
    }
    if (c.DOWN_P()) {
      FlxG::sound.play(Paths::sound("scrollMenu"));
      changeItem(1);
    }
    if (c.BACK()) FlxG::switchState(std::make_shared<TitleState>());
    if (c.ACCEPT()) {
      if (optionShit[curSelected] == "donate") FlxG::openURL(donationPage, "_blank");
      else choose();
    }
  }
  MusicBeatState::update(elapsed);
  menuItems->forEach([](const std::shared_ptr<FlxSprite>& item) { item->screenCenter(FlxAxes::X); });
}

void MainMenuState::choose() {
  selectedSomethin = true;
  FlxG::sound.play(Paths::sound("confirmMenu"));
  FlxFlicker::flicker(magenta, 1.1, 0.15, false);
  menuItems->forEach([this](const std::shared_ptr<FlxSprite>& item) {
    if (item->ID != curSelected) {
      TweenOptions options;
      options.ease = FlxEase::quadOut;
      // The callback holds the item weakly, so it neither keeps the sprite alive nor touches one
      // already gone.
      std::weak_ptr<FlxSprite> weak = item;
      options.onComplete = [weak](FlxTween&) {
        if (auto alive = weak.lock()) alive->kill();
      };
      FlxTween::tween(item, {{"alpha", 0}}, 1.3, options);
      return;
    }
    const std::string name = optionShit[curSelected];
    // The flicker lasts one second, so goTo() is called before the 1.3 second fade of the other
    // items ends.
    FlxFlicker::flicker(item, 1, 0.06, false, false, [this, name] { goTo(name); });
  });
}

void MainMenuState::goTo(const std::string& item) {
  if (item == "story mode") {
    FlxG::switchState(std::make_shared<StoryMenuState>());
    ZV_TRACE("Story Menu Selected");
  } else if (item == "freeplay") {
    FlxG::switchState(std::make_shared<FreeplayState>());
    ZV_TRACE("Freeplay Menu Selected");
  } else if (item == "options") {
    FlxG::switchState(std::make_shared<OptionsMenu>());
  }
}
