/*
 * Shows a stage preview in which the rating sprite can be dragged to a new place. The constructor
 * loads the sprites, and create() puts the stage on the main camera and the arrows and rating on
 * camHUD. Each update() copies the music time to Conductor, eases both zooms back to rest and
 * handles the mouse, while beatHit() bumps those zooms. A drop goes into the save record at once,
 * but the record is flushed only on BACK, and only if something was dropped.
 */
#include "options/GameplayCustomizeState.h"

#include "core/Conductor.h"
#include "core/Controls.h"
#include "core/Paths.h"
#include "core/SaveData.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Dynamic.h"
#include "engine/core/Trace.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "options/OptionsMenu.h"
#include "services/PresenceClient.h"
#include "stage/Boyfriend.h"
#include "stage/Character.h"
#include "stage/Note.h"

// On a 1280 by 720 screen the defaults come to x = 704 - 135 = 569 and y = 360 - 50 = 310.
GameplayCustomizeState::GameplayCustomizeState()
    : defaultX(FlxG::width * 0.55 - 135),
      defaultY(FlxG::height * 0.5 - 50),
      background(std::make_shared<FlxSprite>(-600, -200, Paths::image("stageback", "shared"))),
      curt(std::make_shared<FlxSprite>(-500, -300, Paths::image("stagecurtains", "shared"))),
      front(std::make_shared<FlxSprite>(-650, 600, Paths::image("stagefront", "shared"))),
      sick(std::make_shared<FlxSprite>(0, 0, Paths::image("sick", "shared"))),
      bf(std::make_shared<Boyfriend>(770, 450, "bf")) {}

void GameplayCustomizeState::create() {
  PresenceClient::changePresence("Customizing Gameplay", "");
  Conductor::changeBPM(menuBpm);
  persistentUpdate = true;
  MusicBeatState::create();

  // Made before any sprite is assigned to it; the transparent background lets the stage show
  // through.
  camHUD = std::make_shared<FlxCamera>();
  camHUD->bgColor = FlxColors::TRANSPARENT;
  FlxG::cameras.add(camHUD, false);
  buildStage();

  // The line itself is not added to the screen: generateStaticArrows() reads its y, so the
  // downscroll move has to come before the rows are built. At a height of 720 that puts the rows
  // at 555 instead of 25.
  strumLine = std::make_shared<FlxSprite>(0, 25);
  strumLine->makeGraphic(FlxG::width, 10);
  strumLine->scrollFactor.set(0, 0);
  if (dyn::toBool(FlxG::save.get(SaveData::downscroll))) strumLine->y = FlxG::height - 165;
  strumLineNotes = std::make_shared<FlxTypedGroup<FlxSprite>>();
  add(strumLineNotes);
  playerStrums = std::make_shared<FlxTypedGroup<FlxSprite>>();
  sick->cameras = {camHUD};
  strumLine->cameras = {camHUD};
  // Both rows on the HUD camera, as in play, so the preview matches the song.
  strumLineNotes->cameras = {camHUD};
  generateStaticArrows(0);
  generateStaticArrows(1);

  // Until a position has been dropped, the defaults are written into the record, so the reads
  // below find numbers.
  if (!dyn::toBool(FlxG::save.get(SaveData::changedHit))) {
    FlxG::save.set(SaveData::changedHitX, defaultX);
    FlxG::save.set(SaveData::changedHitY, defaultY);
  }
  sick->x = dyn::toFloat(FlxG::save.get(SaveData::changedHitX));
  sick->y = dyn::toFloat(FlxG::save.get(SaveData::changedHitY));
  sick->updateHitbox();
  FlxG::mouse.visible = true;
}

void GameplayCustomizeState::buildStage() {
  for (auto* piece : {background.get(), curt.get(), front.get()}) piece->scrollFactor.set(0.9, 0.9);
  // The order of add() is the drawing order: curtains over the stage front, then the characters,
  // then the rating.
  add(background);
  add(front);
  add(curt);

  auto camFollow = std::make_shared<FlxObject>(0, 0, 1, 1);
  dad = std::make_shared<Character>(100, 100, "dad");
  const FlxPoint mid = dad->getGraphicMidpoint();
  camFollow->setPosition(mid.x + 400, mid.y);
  add(bf);
  add(dad);
  add(sick);
  add(camFollow);
  // Following at 0.01 would creep toward the target, so focusOn() below places the camera there at
  // once.
  FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON, 0.01);
  FlxG::camera->zoom = 0.9;
  FlxG::camera->focusOn({camFollow->x, camFollow->y});
}

// Builds one row of four arrows: player 0 in the left half, player 1 in the right. It needs
// strumLine, camHUD and both groups to exist. At a width of 1280, the first arrow sits at x = 50
// for player 0 and at 50 + 640 = 690 for player 1.
void GameplayCustomizeState::generateStaticArrows(int player) {
  static const char* dirs[] = {"LEFT", "DOWN", "UP", "RIGHT"};
  static const char* lower[] = {"left", "down", "up", "right"};
  static const char* colours[] = {"purple", "blue", "green", "red"};
  for (int i = 0; i < 4; ++i) {
    auto arrow = std::make_shared<FlxSprite>(0, strumLine->y);
    arrow->setFrames(Paths::getSparrowAtlas("NOTE_assets", "shared"));
    arrow->animation.addByPrefix(colours[i], std::string("arrow") + dirs[i]);
    arrow->antialiasing = true;
    arrow->setGraphicSize(static_cast<int>(arrow->width * 0.7));
    arrow->x += Note::swagWidth * i;
    arrow->animation.addByPrefix("static", std::string("arrow") + dirs[i]);
    arrow->animation.addByPrefix("pressed", std::string(lower[i]) + " press", 24, false);
    arrow->animation.addByPrefix("confirm", std::string(lower[i]) + " confirm", 24, false);
    arrow->updateHitbox();
    arrow->scrollFactor.set(0, 0);
    arrow->ID = i;
    // Player one's arrows are in both groups; strumLineNotes is the one added to the screen.
    if (player == 1) playerStrums->add(arrow);
    arrow->animation.play("static");
    arrow->x += 50;
    arrow->x += FlxG::width / 2.0 * player;
    arrow->cameras = {camHUD};
    strumLineNotes->add(arrow);
  }
}

void GameplayCustomizeState::update(double elapsed) {
  // Set ahead of the base update, so whatever that derives from songPosition uses this frame's
  // time.
  if (FlxG::sound.music) Conductor::songPosition = FlxG::sound.music->time();
  MusicBeatState::update(elapsed);
  // Each update keeps 95% of the distance from rest: after a beat 0.915 becomes 0.91425, then
  // nears 0.9.
  FlxG::camera->zoom = 0.9 + (FlxG::camera->zoom - 0.9) * 0.95;
  camHUD->zoom = 1 + (camHUD->zoom - 1) * 0.95;
  dragRating();
  // Tested after dragRating(), so a drop in the same frame is already in the record when it is
  // flushed.
  if (controls().BACK()) {
    FlxG::mouse.visible = false;
    FlxG::sound.play(Paths::sound("cancelMenu"));
    // The options screen writes the save only when it changes a setting itself.
    if (stored_ && FlxG::save.isBound()) FlxG::save.flush();
    FlxG::switchState(std::make_shared<OptionsMenu>());
  }
}

// The pointer is read through the HUD camera, the camera that draws the sprite here and
// in play, so the sprite's centre stays under the pointer whatever the stage camera does.
void GameplayCustomizeState::dragRating() {
  const FlxCamera* hud = camHUD.get();
  if (!FlxG::mouse.overlaps(*sick, hud)) return;
  if (FlxG::mouse.pressed()) {
    const FlxPoint pointer = FlxG::mouse.worldPosition(hud);
    sick->x = pointer.x - sick->width * 0.5;
    sick->y = pointer.y - sick->height * 0.5;
  }
  if (FlxG::mouse.justReleased()) {
    // The sprite's top-left corner is stored, not the pointer. Setting changedHit stops create()
    // from writing the defaults over it next time.
    FlxG::save.set(SaveData::changedHitX, sick->x);
    FlxG::save.set(SaveData::changedHitY, sick->y);
    FlxG::save.set(SaveData::changedHit, true);
    stored_ = true;
  }
}

void GameplayCustomizeState::beatHit() {
  MusicBeatState::beatHit();
  bf->playAnim("idle");
  dad->dance();
  FlxG::camera->zoom += 0.015;
  camHUD->zoom += 0.01;
  ZV_TRACE("beat");
}
