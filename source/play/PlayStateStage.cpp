// The stage of a song: its sprites, characters and the gimmicks that move them.
#include <cmath>

#include "core/Conductor.h"
#include "core/Paths.h"
#include "engine/addons/FlxTrail.h"
#include "engine/audio/FlxSound.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Format.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/tween/FlxEase.h"
#include "engine/tween/FlxTimer.h"
#include "engine/tween/FlxTween.h"
#include "play/PlayState.h"
#include "stage/BackgroundDancer.h"
#include "stage/BackgroundGirls.h"
#include "stage/Boyfriend.h"
#include "stage/Character.h"

namespace {

// Maps songs to a stage. An empty zoom leaves defaultCamZoom at the value it already had.
struct StageRule {
  std::vector<std::string> songs;
  std::string stage;
  std::optional<double> zoom;
};

// Built once, on the first call. Song names must be lower case, because buildStage() lowers the
// chart's name before comparing; the first rule that lists the song wins.
const std::vector<StageRule>& stageRules() {
  static const std::vector<StageRule> rules = {
      {{"approaching", "refamiliarize", "until"}, "vireelStage", std::nullopt},
      {{"cocoa", "eggnog"}, "mall", 0.8},
      {{"monster", "south", "gravewalk"}, "spooky", std::nullopt},
      {{"ricochet", "metro", "vex"}, "metro", std::nullopt},
      {{"high", "overdrive", "velvet-night"}, "limo", 0.9},
      {{"roses", "kohai"}, "school", std::nullopt},
      {{"thorns"}, "schoolEvil", std::nullopt},
      {{"frost-hollow"}, "mallEvil", std::nullopt},
  };
  return rules;
}

std::shared_ptr<FlxSprite> image(double x, double y, const std::string& key) {
  auto sprite = std::make_shared<FlxSprite>(x, y);
  sprite->loadGraphic(Paths::image(key));
  return sprite;
}

std::shared_ptr<FlxSprite> sheet(double x, double y, const std::string& key) {
  auto sprite = std::make_shared<FlxSprite>(x, y);
  sprite->setFrames(Paths::getSparrowAtlas(key));
  return sprite;
}

// Scales to a whole pixel width, dropping any fraction: 1000 at 0.8 becomes 800. The hitbox is
// refreshed last so that it follows the new scale.
void resizeWidth(FlxSprite& sprite, double factor) {
  sprite.setGraphicSize(static_cast<int>(sprite.width * factor));
  sprite.updateHitbox();
}

// For sprites that neither move nor animate: an inactive sprite is skipped by the group's update
// but still drawn.
void still(FlxSprite& sprite) {
  sprite.antialiasing = true;
  sprite.active = false;
}

std::string gfKeyFor(const std::string& stage) {
  if (stage == "limo") return "gf-car";
  if (stage == "mall" || stage == "mallEvil") return "gf-christmas";
  if (stage == "school" || stage == "schoolEvil") return "gf-pixel";
  return "gf";
}

}  // namespace

// Picks the stage, then builds it. Sprites come before characters for two reasons: members added
// later are drawn on top, and placeCharacters() uses the limo and fast car that
// buildStageSprites() creates. "Roses" is lowered to "roses" and gets the school stage with the
// zoom untouched.
void PlayState::buildStage() {
  const std::string song = fmt::toLower(SONG->song);
  curStage = "stage";
  bool matched = false;
  for (const auto& rule : stageRules()) {
    if (std::find(rule.songs.begin(), rule.songs.end(), song) == rule.songs.end()) continue;
    curStage = rule.stage;
    if (rule.zoom) defaultCamZoom = *rule.zoom;
    matched = true;
    break;
  }
  // Only a song with no rule gets this zoom. A matched rule without one keeps the earlier value,
  // so this is not a default for all stages.
  if (!matched) defaultCamZoom = 0.9;
  buildStageSprites();
  placeCharacters();
}

// Adds the layers from back to front, so the order of the add() calls is the drawing order. A
// smaller scroll factor makes a layer follow the camera less and look farther away. Members set
// here, such as the dancers or the train, exist only for their own stage, and stageBeat() relies
// on the same curStage check before using them.
void PlayState::buildStageSprites() {
  if (curStage == "vireelStage") {
    auto bg = image(-908.85, -514.1, "Vireel/bg");
    bg->scrollFactor.set(0.9, 0.9);
    bg->updateHitbox();
    still(*bg);
    add(bg);
  } else if (curStage == "spooky") {
    halloweenLevel = true;
    halloweenBG = sheet(-200, -100, "halloween_bg");
    // The prefixes have to match the atlas's frame names letter for letter. Idle loops, while
    // lightning plays once per strike.
    halloweenBG->animation.addByPrefix("idle", "halloweem bg0", 30, true);
    halloweenBG->animation.addByPrefix("lightning", "halloweem bg lightning strike", 24, false);
    halloweenBG->animation.play("idle");
    halloweenBG->antialiasing = true;
    add(halloweenBG);
    // Lets stageBeat() roll for lightning.
    isHalloween = true;
  } else if (curStage == "metro") {
    auto sky = image(-100, 0, "metro/sky");
    sky->scrollFactor.set(0.1, 0.1);
    add(sky);
    auto city = image(-10, 0, "metro/city");
    city->scrollFactor.set(0.3, 0.3);
    resizeWidth(*city, 0.85);
    add(city);
    // The group is added while still empty, which fixes its place in front of the city and behind
    // the layers that follow.
    metroCityLights = std::make_shared<FlxTypedGroup<FlxSprite>>();
    add(metroCityLights);
    for (int i = 0; i < 5; ++i) {
      // Each window layer shares the city's x, scale and scroll factor so that the lights stay on
      // the buildings. All start hidden; stageBeat() shows one at a time.
      auto light = image(city->x, 0, "metro/win" + std::to_string(i));
      light->scrollFactor.set(0.3, 0.3);
      light->visible = false;
      resizeWidth(*light, 0.85);
      light->antialiasing = true;
      metroCityLights->add(light);
    }
    auto behindTrain = image(-40, 50, "metro/behindTrain");
    add(behindTrain);
    // The platform wall and the street are opaque: what they hide need not be drawn.
    sky->coveredBy.push_back(behindTrain);
    city->coveredBy.push_back(behindTrain);
    // Waits at the right, between the platform wall and the street in drawing order, until
    // updateTrainPos() moves it.
    metroTrain = image(2000, 360, "metro/train");
    add(metroTrain);
    trainSound = std::make_shared<FlxSound>();
    trainSound->loadEmbedded(Paths::sound("train_passes"));
    FlxG::sound.list.push_back(trainSound);
    auto street = image(-40, behindTrain->y, "metro/street");
    add(street);
    for (auto* back : {sky.get(), city.get(), behindTrain.get()}) back->coveredBy.push_back(street);
  } else if (curStage == "limo") {
    auto sunset = image(-120, -50, "limo/limoSunset");
    sunset->scrollFactor.set(0.1, 0.1);
    add(sunset);
    auto bgLimo = sheet(-200, 480, "limo/bgLimo");
    bgLimo->animation.addByPrefix("drive", "background limo pink", 24, true);
    bgLimo->animation.play("drive");
    bgLimo->scrollFactor.set(0.4, 0.4);
    add(bgLimo);
    grpLimoDancers = std::make_shared<FlxTypedGroup<BackgroundDancer>>();
    add(grpLimoDancers);
    // Dancers stand 370 pixels apart, at x 130, 500, 870, 1240 and 1610, and 400 above the
    // background limo's y.
    for (int i = 0; i < 5; ++i) {
      auto dancer = std::make_shared<BackgroundDancer>(370.0 * i + 130, bgLimo->y - 400);
      dancer->scrollFactor.set(0.4, 0.4);
      grpLimoDancers->add(dancer);
    }
    // The limo and the fast car are only created here. placeCharacters() adds them, because their
    // places in the drawing order depend on the characters.
    limo = sheet(-120, 550, "limo/limoDrive");
    limo->animation.addByPrefix("drive", "Limo stage", 24, true);
    limo->animation.play("drive");
    limo->antialiasing = true;
    fastCar = image(-300, 160, "limo/fastCarLol");
  } else if (curStage == "mall") {
    auto walls = image(-1000, -500, "christmas/bgWalls");
    walls->scrollFactor.set(0.2, 0.2);
    resizeWidth(*walls, 0.8);
    still(*walls);
    add(walls);
    upperBoppers = sheet(-240, -90, "christmas/upperBop");
    // Does not loop: stageBeat() restarts it on the beat, as it does for the bottom crowd and
    // santa.
    upperBoppers->animation.addByPrefix("bop", "Upper Crowd Bob", 24, false);
    upperBoppers->antialiasing = true;
    upperBoppers->scrollFactor.set(0.33, 0.33);
    resizeWidth(*upperBoppers, 0.85);
    add(upperBoppers);
    auto escalator = image(-1100, -600, "christmas/bgEscalator");
    escalator->scrollFactor.set(0.3, 0.3);
    resizeWidth(*escalator, 0.9);
    still(*escalator);
    add(escalator);
    auto tree = image(370, -250, "christmas/christmasTree");
    tree->antialiasing = true;
    tree->scrollFactor.set(0.4, 0.4);
    add(tree);
    bottomBoppers = sheet(-300, 140, "christmas/bottomBop");
    bottomBoppers->animation.addByPrefix("bop", "Bottom Level Boppers", 24, false);
    bottomBoppers->antialiasing = true;
    bottomBoppers->scrollFactor.set(0.9, 0.9);
    resizeWidth(*bottomBoppers, 1);
    add(bottomBoppers);
    auto snow = image(-600, 700, "christmas/fgSnow");
    still(*snow);
    add(snow);
    santa = sheet(-840, 150, "christmas/santa");
    santa->animation.addByPrefix("idle", "santa idle in fear", 24, false);
    santa->antialiasing = true;
    add(santa);
  } else if (curStage == "mallEvil") {
    auto bg = image(-400, -500, "christmas/evilBG");
    bg->scrollFactor.set(0.2, 0.2);
    resizeWidth(*bg, 0.8);
    still(*bg);
    add(bg);
    auto tree = image(300, -300, "christmas/evilTree");
    tree->antialiasing = true;
    tree->scrollFactor.set(0.2, 0.2);
    add(tree);
    auto snow = image(-200, 700, "christmas/evilSnow");
    snow->antialiasing = true;
    add(snow);
  } else if (curStage == "school") {
    auto sky = image(0, 0, "retro/retroSky");
    sky->scrollFactor.set(0.1, 0.1);
    add(sky);
    auto school = image(-200, 0, "retro/retroSchool");
    school->scrollFactor.set(0.6, 0.9);
    add(school);
    auto street = image(-200, 0, "retro/retroStreet");
    street->scrollFactor.set(0.95, 0.95);
    add(street);
    // The school and the street are opaque: the sky and school behind them need not be drawn.
    sky->coveredBy = {school, street};
    school->coveredBy = {street};
    auto frontTrees = image(-30, 130, "retro/retroTreesBack");
    frontTrees->scrollFactor.set(0.9, 0.9);
    add(frontTrees);
    // Added after frontTrees, so this layer is drawn over it whatever the names suggest.
    auto backTrees = std::make_shared<FlxSprite>(-580, -800);
    backTrees->setFrames(Paths::getPackerAtlas("retro/retroTrees"));
    std::vector<int> loop;
    // Both ends are included: 19 frames at 12 a second, a loop of about 1.6 seconds.
    for (int i = 0; i <= 18; ++i) loop.push_back(i);
    backTrees->animation.add("treeLoop", loop, 12, true);
    backTrees->animation.play("treeLoop");
    backTrees->scrollFactor.set(0.85, 0.85);
    add(backTrees);
    auto petals = sheet(-200, -40, "retro/petals");
    petals->animation.addByPrefix("leaves", "PETALS ALL", 24, true);
    petals->animation.play("leaves");
    petals->scrollFactor.set(0.85, 0.85);
    add(petals);
    // Measured before the sky itself is resized, so every layer scales from the same original
    // width. A sky 300 wide gives 1800, with 2520 for backTrees and 1440 for frontTrees. Reading
    // the width after the resize and hitbox update would enlarge the rest again.
    const int w = static_cast<int>(sky->width * 6);
    sky->setGraphicSize(w);
    school->setGraphicSize(w);
    street->setGraphicSize(w);
    backTrees->setGraphicSize(static_cast<int>(w * 1.4));
    frontTrees->setGraphicSize(static_cast<int>(w * 0.8));
    petals->setGraphicSize(w);
    for (auto* s : {frontTrees.get(), sky.get(), school.get(), street.get(), backTrees.get(), petals.get()})
      s->updateHitbox();
    bgGirls = std::make_shared<BackgroundGirls>(-100, 190);
    bgGirls->scrollFactor.set(0.9, 0.9);
    if (fmt::toLower(SONG->song) == "roses") bgGirls->getScared();
    bgGirls->setGraphicSize(static_cast<int>(bgGirls->width * daPixelZoom));
    bgGirls->updateHitbox();
    add(bgGirls);
  } else if (curStage == "schoolEvil") {
    auto bg = sheet(400, 200, "retro/animatedEvilSchool");
    bg->animation.addByPrefix("idle", "background 2", 24, true);
    bg->animation.play("idle");
    bg->scrollFactor.set(0.8, 0.9);
    bg->scale.set(6, 6);
    add(bg);
  } else {
    auto back = image(-600, -200, "stageback");
    back->scrollFactor.set(0.9, 0.9);
    still(*back);
    add(back);
    auto front = image(-650, 600, "stagefront");
    resizeWidth(*front, 1.1);
    front->scrollFactor.set(0.9, 0.9);
    still(*front);
    add(front);
    auto curtains = image(-500, -300, "stagecurtains");
    resizeWidth(*curtains, 0.9);
    curtains->scrollFactor.set(1.3, 1.3);
    still(*curtains);
    add(curtains);
  }
}

// Places the three characters in steps that add up: a base position, a shift for the opponent,
// then one for the stage. A "monster-christmas" opponent on "mallEvil" ends at y 100 + 130 - 80 =
// 150. The girlfriend is made first because a "gf" opponent copies her position.
void PlayState::placeCharacters() {
  gf = std::make_shared<Character>(400, 130, gfKeyFor(curStage), false);
  gf->scrollFactor.set(0.95, 0.95);
  dad = std::make_shared<Character>(100, 100, SONG->player2, false);
  // Taken before the shifts below, so a branch that only moves the opponent leaves the camera
  // target at the midpoint of the base position.
  camPos = dad->getGraphicMidpoint();
  const std::string& p2 = SONG->player2;
  // Reads the midpoint afresh, so it has to be called after the opponent has been moved.
  auto midpointPlus300 = [this] {
    auto mid = dad->getGraphicMidpoint();
    camPos = {mid.x + 300, mid.y};
  };
  if (p2 == "vireel") {
    dad->setPosition(128.3, 14.5);
    midpointPlus300();
  } else if (p2 == "dad") {
    camPos.x += 400;
  } else if (p2 == "gf") {
    // The opponent takes her spot and she is hidden, so she does not appear twice.
    dad->setPosition(gf->x, gf->y);
    gf->visible = false;
    if (isStoryMode) {
      camPos.x += 600;
      tweenCamIn();
    }
  } else if (p2 == "monster") {
    dad->y += 100;
  } else if (p2 == "monster-christmas") {
    dad->y += 130;
  } else if (p2 == "parents-christmas") {
    dad->x -= 500;
  } else if (p2 == "vex") {
    camPos.x += 600;
    dad->y += 300;
  } else if (p2 == "kohai" || p2 == "kohai-angry") {
    dad->x += 150;
    dad->y += 360;
    midpointPlus300();
  } else if (p2 == "spirit") {
    dad->x -= 150;
    dad->y += 100;
    midpointPlus300();
  } else if (p2 == "spooky") {
    dad->y += 200;
  }
  boyfriend = std::make_shared<Boyfriend>(770, 450, SONG->player1);
  if (curStage == "vireelStage") {
    gf->x -= 1839.7;
    gf->y -= 1128.25;
    boyfriend->setPosition(706.05, 263.7);
  } else if (curStage == "limo") {
    boyfriend->y -= 220;
    boyfriend->x += 260;
    // Parks the car out of view and allows the first drive before the car is added. It needs the
    // car made by buildStageSprites().
    resetFastCar();
    add(fastCar);
  } else if (curStage == "mall") {
    boyfriend->x += 200;
  } else if (curStage == "mallEvil") {
    boyfriend->x += 320;
    dad->y -= 80;
  } else if (curStage == "school" || curStage == "schoolEvil") {
    if (curStage == "schoolEvil") {
      evilTrail = std::make_shared<FlxTrail>(dad, nullptr, 4, 24, 0.3, 0.069);
      // Added before the opponent so that the trail is drawn behind him.
      add(evilTrail);
    }
    boyfriend->x += 200;
    boyfriend->y += 220;
    gf->x += 180;
    gf->y += 300;
  }
  // Drawing order matters here: on the limo stage the limo covers the girlfriend but stays under
  // the opponent and the player.
  add(gf);
  if (curStage == "limo") add(limo);
  add(dad);
  add(boyfriend);
}

// Runs the stage's beat effects from curBeat. Each branch touches members built only for that
// stage, so curStage must still be the one buildStage() chose.
void PlayState::stageBeat() {
  if (curStage == "limo") {
    grpLimoDancers->forEach([](const std::shared_ptr<BackgroundDancer>& d) { d->dance(); });
    // The chance is rolled even while a car is on its way, so swapping the two conditions would
    // change how many random numbers are drawn.
    if (FlxG::random.chance(10) && fastCarCanDrive) fastCarDrive();
  } else if (curStage == "mall") {
    upperBoppers->animation.play("bop", true);
    bottomBoppers->animation.play("bop", true);
    santa->animation.play("idle", true);
  } else if (curStage == "metro") {
    // Counts beats only while no train is running.
    if (!trainMoving) ++trainCooldown;
    // Every fourth beat all windows go dark and one is lit. The same window may be picked again.
    if (curBeat % 4 == 0) {
      metroCityLights->forEach([](const std::shared_ptr<FlxSprite>& l) { l->visible = false; });
      curLight = FlxG::random.intRange(0, metroCityLights->length() - 1);
      metroCityLights->members[curLight]->visible = true;
    }
    // A train can start only on beats 4, 12, 20 and so on, and only once the cooldown is above 8.
    // Resetting it to between -4 and 0 means 9 to 13 counted beats must pass after a train has
    // left.
    if (curBeat % 8 == 4 && FlxG::random.chance(30) && !trainMoving && trainCooldown > 8) {
      trainCooldown = FlxG::random.intRange(-4, 0);
      trainStart();
    }
  } else if (curStage == "school") {
    bgGirls->dance();
  }
  // Sits outside the stage chain and depends on isHalloween alone. After a strike on beat 16 with
  // an offset of 8, the next can come on beat 25 at the earliest.
  if (isHalloween && FlxG::random.chance(10) && curBeat > lightningStrikeBeat + lightningOffset)
    lightningStrikeShit();
}

void PlayState::fastCarDrive() {
  FlxG::sound.play(Paths::soundRandom("carPass", 0, 1), 0.7);
  // A frame time of 0 (the first frame of a screen) would make the speed infinite; fall
  // back to the last usable frame time, or one frame at 120 updates a second.
  const double elapsed = FlxG::elapsed > 0 ? FlxG::elapsed : (lastCarSpeedElapsed_ > 0 ? lastCarSpeedElapsed_ : 1.0 / 120);
  lastCarSpeedElapsed_ = elapsed;
  // Dividing by the frame time fixes the distance per frame of that length: 170 to 220 times 3, or
  // 510 to 660 pixels. At 1/60 of a second the lowest speed is 30600 pixels a second.
  fastCar->velocity.x = FlxG::random.intRange(170, 220) / elapsed * 3;
  // Blocks another drive until the timer calls resetFastCar() two seconds later.
  fastCarCanDrive = false;
  auto timer = FlxTimer::create();
  timer->start(2, [this](FlxTimer&) { resetFastCar(); });
}

// Parks the car far to the left, stops it and allows the next drive. The new random height is used
// for the next pass.
void PlayState::resetFastCar() {
  fastCar->x = -12600;
  fastCar->y = FlxG::random.intRange(140, 250);
  fastCar->velocity.x = 0;
  fastCarCanDrive = true;
}

void PlayState::lightningStrikeShit() {
  FlxG::sound.play(Paths::soundRandom("thunder_", 1, 2));
  halloweenBG->animation.play("lightning");
  // Remembers this beat and draws a new wait of 8 to 24 beats, which stageBeat() checks before the
  // next strike.
  lightningStrikeBeat = curBeat;
  lightningOffset = FlxG::random.intRange(8, 24);
  boyfriend->playAnim("scared", true);
  gf->playAnim("scared", true);
}

// Starts only the sound. The train itself waits until updateTrainPos() sees the sound reach its
// cue.
void PlayState::trainStart() {
  trainMoving = true;
  if (!trainSound->playing()) trainSound->play(true);
}

// Moves the train by a fixed 400 pixels a call once the sound has passed 4700 ms. Beyond -2000 it
// jumps back to -1150, so one sprite passes as a row of cars: -1550, -1950, -2350, then back
// again, three calls a car. When the count of cars runs out it is allowed to run on past -4000,
// where trainReset() ends the pass.
void PlayState::updateTrainPos() {
  if (trainSound->time() >= 4700) {
    startedMoving = true;
    gf->playAnim("hairBlow");
  }
  if (!startedMoving) return;
  metroTrain->x -= 400;
  if (metroTrain->x < -2000 && !trainFinishing) {
    metroTrain->x = -1150;
    if (--trainCars <= 0) trainFinishing = true;
  }
  if (metroTrain->x < -4000 && trainFinishing) trainReset();
}

// Puts the train back beyond the right edge and restores the count of 8 cars. Clearing trainMoving
// lets stageBeat() count the cooldown again; clearing startedMoving makes the next pass wait for
// its sound cue.
void PlayState::trainReset() {
  gf->playAnim("hairFall");
  metroTrain->x = FlxG::width + 200;
  trainMoving = false;
  trainCars = 8;
  trainFinishing = false;
  startedMoving = false;
}

void PlayState::tweenCamIn() {
  TweenOptions options;
  options.ease = FlxEase::elasticInOut;
  // Four steps, turned from milliseconds into seconds: a stepCrochet of 125 gives 0.5.
  FlxTween::tween(FlxG::camera, {{"zoom", 1.3}}, Conductor::stepCrochet * 4 / 1000, options);
}
