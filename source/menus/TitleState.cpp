/*
 * Starts the game's services and save data, plays the beat-timed intro over the title screen, then
 * checks the version on the way to the menu. create prepares the data and starts a timer;
 * startIntro builds the sprites a second later, and introBuilt_ holds back beats and skipping
 * until then. beatHit steps through the intro lines up to skipIntro, which uncovers the title. A
 * confirm after that leads through requestVersion to either the outdated notice or the main menu.
 */
#include "menus/TitleState.h"

#include <cstdlib>
#include <filesystem>

#include "core/Conductor.h"
#include "core/Highscore.h"
#include "core/Paths.h"
#include "core/PlayerSettings.h"
#include "core/SaveData.h"
#include "core/TyvoEngineData.h"
#include "core/Main.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxTransitionableState.h"
#include "engine/net/HttpRequest.h"
#include "engine/tween/FlxTimer.h"
#include "menus/MainMenuState.h"
#include "menus/OutdatedSubState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleSprites.h"
#include "services/PresenceClient.h"
#include "stage/Alphabet.h"

bool TitleState::initialized = false;

namespace {

// getenv returns null for an unset variable, which must not reach the string constructor; the
// address is then empty.
std::string initialVersionUrl() {
  const char* fromEnvironment = std::getenv("ZV_VERSION_URL");
  return fromEnvironment ? fromEnvironment : "";
}

const std::vector<std::string> kCreditLines = {"Zorbit Team", "Oskava Studio", "and friends"};

}  // namespace

std::string TitleState::versionUrl = initialVersionUrl();

TitleState::TitleState() = default;
TitleState::~TitleState() = default;

// The presence thread and its exit listener belong to the process, not to one screen:
// returning to the title must not start another (the client starts once and registers
// its exit listener once).
void TitleState::startPresenceOnce() { PresenceClient::initialize(); }

void TitleState::create() {
  ModLoader::init({"mods", {"introMod"}});
  // With an error code passed in, a folder that cannot be created does not throw and stop the
  // start.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::current_path() / "assets" / "replays", ignored);
  ZV_TRACE("Loaded " + std::to_string(Assets::count("default")) + " assets (DEFAULT)");
  PlayerSettings::init();
  startPresenceOnce();
  curWacky = pickIntroPair();
  MusicBeatState::create();
  // The save is bound before the calls and the check below that work on stored data.
  FlxG::save.bind(SaveData::slotName, SaveData::companyPath);
  TyvoEngineData::initSave();
  Highscore::load();
  if (!dyn::isNull(FlxG::save.get(SaveData::weekUnlocked))) {
    auto& weeks = StoryMenuState::weekUnlocked;
    // Keeps week 0 open: a list shorter than four gains a true entry at the front, and a false
    // first entry is turned to true.
    if (weeks.size() < 4) weeks.insert(weeks.begin(), true);
    if (weeks.empty() || !weeks.front()) weeks.front() = true;
  }
  FlxTimer::create()->start(1, [this](FlxTimer&) { startIntro(); });
}

// "a--b" and "c" on two lines give {a, b} and {c}. Every entry has at least one part, even for an
// empty line, but a second part is not guaranteed.
std::vector<std::vector<std::string>> TitleState::splitIntroText(const std::string& text) {
  auto split = [](const std::string& whole, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = whole.find(separator, start)) != std::string::npos; start = at + separator.size())
      parts.push_back(whole.substr(start, at - start));
    parts.push_back(whole.substr(start));
    return parts;
  };
  std::vector<std::vector<std::string>> entries;
  for (const auto& line : split(text, "\n")) entries.push_back(split(line, "--"));
  return entries;
}

// A missing or broken table only costs the intro its two lines, never the game.
std::vector<std::string> TitleState::pickIntroPair() {
  try {
    return FlxG::random.getObject(getIntroTextShit());
  } catch (const EngineError& error) {
    ZV_TRACE(std::string("No intro text: ") + error.what());
    return {};
  }
}

std::vector<std::vector<std::string>> TitleState::getIntroTextShit() {
  return splitIntroText(Assets::getText(Paths::txt("introText")));
}

void TitleState::setUpTransitions() {
  auto make = [](double duration, double dirY) {
    auto data = std::make_shared<TransitionData>();
    data->type = "fade";
    data->color = FlxColors::BLACK;
    data->duration = duration;
    data->direction = FlxPoint(0, dirY);
    data->tileData = {"diamond", 32, 32};
    data->region = FlxRect(-200, -200, FlxG::width * 1.4, FlxG::height * 1.4);
    return data;
  };
  FlxTransitionableState::defaultTransIn = make(1.0, -1);
  FlxTransitionableState::defaultTransOut = make(0.7, 1);
}

void TitleState::startIntro() {
  // The static flag is still false only on the first visit of a run. Later visits keep the
  // transitions and the music as they are, and skip the intro below.
  if (!initialized) {
    setUpTransitions();
    transIn = FlxTransitionableState::defaultTransIn;
    transOut = FlxTransitionableState::defaultTransOut;
    FlxG::sound.playMusic(Paths::music("freakyMenu"), 0);
    // playMusic creates the music object this uses, so it goes first; the volume then rises from 0
    // to 0.7 in four seconds.
    FlxG::sound.music->fadeIn(4, 0, 0.7);
  }
  // At 102 beats a minute a beat lasts about 0.59 s, so the intro's end on beat 16 comes after
  // some 9.4 s.
  Conductor::changeBPM(102);
  persistentUpdate = true;
  auto backdrop = std::make_shared<FlxSprite>();
  backdrop->makeGraphic(FlxG::width, FlxG::height, FlxColors::BLACK);
  add(backdrop);
  addTitleSprites();
  // Added after the title sprites, so its black screen hides them until skipIntro removes it.
  addIntroOverlay();
  FlxG::mouse.visible = false;
  // Set only once all sprites exist, because beatHit and skipIntro dereference them.
  introBuilt_ = true;
  if (initialized) skipIntro();
  else initialized = true;
}

void TitleState::addTitleSprites() {
  logoBl = TitleSprites::makeLogo();
  gfDance = TitleSprites::makeDancer();
  add(gfDance);
  add(logoBl);

  titleText = std::make_shared<FlxSprite>(100, FlxG::height * 0.8);
  titleText->setFrames(Paths::getSparrowAtlas("titleEnter"));
  titleText->animation.addByPrefix("idle", "Press Enter to Begin", 24);
  titleText->animation.addByPrefix("press", "ENTER PRESSED", 24);
  titleText->antialiasing = true;
  titleText->animation.play("idle");
  titleText->updateHitbox();
  add(titleText);
}

void TitleState::addIntroOverlay() {
  credGroup = std::make_shared<FlxGroup>();
  add(credGroup);
  // Never added to the state: it only keeps track of the lines, while credGroup draws them.
  textGroup = std::make_shared<FlxTypedGroup<Alphabet>>();
  blackScreen = std::make_shared<FlxSprite>();
  blackScreen->makeGraphic(FlxG::width, FlxG::height, FlxColors::BLACK);
  credGroup->add(blackScreen);

  ngSpr = std::make_shared<FlxSprite>(0, FlxG::height * 0.52, Paths::image("cindervale_logo"));
  // Added after credGroup so that it shows above the black screen.
  add(ngSpr);
  ngSpr->visible = false;
  ngSpr->setGraphicSize(static_cast<int>(ngSpr->width * 0.8));
  // Scaling leaves the hitbox as it was, and centring needs the scaled width.
  ngSpr->updateHitbox();
  ngSpr->screenCenter(FlxAxes::X);
  ngSpr->antialiasing = true;
}

// Places rows from y 200 in steps of 60 by its own index, so it expects textGroup to be empty;
// beatHit clears the old lines before each new block.
void TitleState::createCoolText(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    auto line = std::make_shared<Alphabet>(0, 0, lines[i], true, false);
    line->screenCenter(FlxAxes::X);
    line->y += 200 + static_cast<double>(i) * 60;
    credGroup->add(line);
    textGroup->add(line);
  }
}

void TitleState::addMoreText(const std::string& text) {
  auto line = std::make_shared<Alphabet>(0, 0, text, true, false);
  line->screenCenter(FlxAxes::X);
  // Continues below the lines already there: after three credit lines the next one goes to 380.
  line->y += textGroup->length() * 60 + 200;
  credGroup->add(line);
  textGroup->add(line);
}

void TitleState::deleteCoolText() {
  while (!textGroup->members.empty()) {
    auto first = textGroup->members.front();
    // Each line sits in both groups and has to leave both. The true argument shrinks the member
    // list; without it the loop would not end.
    credGroup->remove(first, true);
    textGroup->remove(first, true);
  }
}

void TitleState::skipIntro() {
  // Enter, beat 16 and a return visit can all lead here, but the flash and the removal happen
  // once.
  if (skippedIntro) return;
  remove(ngSpr);
  FlxG::camera->flash(FlxColors::WHITE, 4);
  remove(credGroup);
  skippedIntro = true;
}

void TitleState::beatHit() {
  MusicBeatState::beatHit();
  if (!introBuilt_) return;
  danceLeft = TitleSprites::onBeat(*logoBl, *gfDance, danceLeft);

  // After an early skip these steps still run through beat 16, but they change only objects
  // already taken off the state, so nothing shows.
  switch (curBeat) {
    case 1: createCoolText(kCreditLines); break;
    case 3: addMoreText("Did a thing"); break;
    case 4: deleteCoolText(); break;
    case 5:
      createCoolText(Main::watermarks ? std::vector<std::string>{"Tyvo Engine", "by"}
                                      : std::vector<std::string>{"In Partnership", "with"});
      break;
    case 7:
      if (Main::watermarks) {
        addMoreText("TyvoDeveloper");
      } else {
        addMoreText("Cindervale");
        ngSpr->visible = true;
      }
      break;
    case 8:
      deleteCoolText();
      ngSpr->visible = false;
      break;
    // The pair may be empty or hold one part, so both halves fall back to an empty line.
    case 9: createCoolText({curWacky.empty() ? std::string() : curWacky[0]}); break;
    case 11: addMoreText(curWacky.size() > 1 ? curWacky[1] : std::string()); break;
    case 12: deleteCoolText(); break;
    case 13: addMoreText("Oskava"); break;
    case 14: addMoreText("Brell"); break;
    case 15: addMoreText("Zorbit"); break;
    case 16: skipIntro(); break;
    default: break;
  }
}

bool TitleState::confirmPressed() const {
  if (FlxG::keys.justPressed(FlxKey::ENTER)) return true;
  // No gamepad may have been used yet, so the pointer is checked first.
  const auto& pad = FlxG::gamepads.lastActive;
  return pad && pad->justPressed(FlxGamepadInputID::START);
}

void TitleState::update(double elapsed) {
  // Set before the base update below, so that it works with this frame's music time.
  if (FlxG::sound.music) Conductor::songPosition = FlxG::sound.music->time();
  if (FlxG::keys.justPressed(FlxKey::F)) FlxG::setFullscreen(!FlxG::fullscreen());
  const bool pressed = confirmPressed();
  // Tested before the skip below: the press that ends the intro finds skippedIntro still false and
  // does not confirm as well.
  if (pressed && !transitioning && skippedIntro) confirm();
  if (pressed && !skippedIntro && introBuilt_) skipIntro();
  if (versionRequest_) versionRequest_->poll();
  MusicBeatState::update(elapsed);
}

// The portal's medals would be unlocked here; nothing signs in to the portal.
void TitleState::confirm() {
  titleText->animation.play("press");
  FlxG::camera->flash(FlxColors::WHITE, 1);
  FlxG::sound.play(Paths::sound("confirmMenu"), 0.7);
  // Blocks further presses during the two-second wait, so one request is made.
  transitioning = true;
  FlxTimer::create()->start(2, [this](FlxTimer&) { requestVersion(); });
}

void TitleState::requestVersion() {
  // Kept in a member because update polls it on later frames, after this method has returned.
  versionRequest_ = std::make_unique<HttpRequest>(versionUrl);
  versionRequest_->request([this](const std::string& text) { onVersionData(text); },
                           [this](const std::string& message) { onVersionError(message); });
}

bool TitleState::isOutdated(const std::string& fetched) {
  const std::string trimmed = fmt::trim(fetched);
  // This is a substring test, not an ordering: with "1.4.2" running, a fetched "1.4" or an empty
  // reply counts as current. A non-empty nightly turns the notice off.
  return MainMenuState::tyvoEngineVer.find(trimmed) == std::string::npos && !OutdatedSubState::leftState &&
         MainMenuState::nightly.empty();
}

void TitleState::onVersionData(const std::string& fetched) {
  if (isOutdated(fetched)) {
    ZV_TRACE("outdated lmao! " + fmt::trim(fetched) + " != " + MainMenuState::tyvoEngineVer);
    // Limits what is stored; OutdatedSubState::shownVersion filters and shortens it again for
    // display.
    OutdatedSubState::needVer = fetched.substr(0, maxVersionText);
    FlxG::switchState(std::make_shared<OutdatedSubState>());
  } else {
    FlxG::switchState(std::make_shared<MainMenuState>());
  }
}

// A failed request goes on to the main menu, so playing does not depend on a connection.
void TitleState::onVersionError(const std::string& message) {
  ZV_TRACE("error: " + message);
  FlxG::switchState(std::make_shared<MainMenuState>());
}
