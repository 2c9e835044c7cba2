/*
 * Runs the week selection screen: create builds the sprites, update refreshes the texts and reads
 * the keys, and selectWeek hands the choice to PlayState. The week and difficulty indices drive
 * everything shown; changeWeek and changeDifficulty wrap them, then refresh what depends on them.
 * Both set the target score, which update approaches frame by frame. Starting a week loads its
 * chart first, so a failure leaves the menu usable, and only then fills PlayState's statics and
 * starts the timer that switches state.
 */
#include "menus/StoryMenuState.h"

#include <cmath>

#include "core/Controls.h"
#include "core/Highscore.h"
#include "core/Paths.h"
#include "core/Song.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxTransitionableState.h"
#include "engine/graphics/FlxFrame.h"
#include "engine/text/FlxText.h"
#include "engine/tween/FlxTimer.h"
#include "engine/tween/FlxTween.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuNotice.h"
#include "menus/MenuCharacter.h"
#include "menus/MenuItem.h"
#include "play/PlayState.h"
#include "services/PresenceClient.h"
#include "services/VideoState.h"

// The three lists run in parallel, indexed by week. A new week needs an entry in each, with
// exactly three character keys, since updateText reads slots 0 to 2.
StoryMenuState::StoryMenuState()
    : weekData({{"refamiliarize", "approaching", "until"}}),
      weekCharacters({{"vireel", "", ""}}),
      weekNames({"Vireel"}) {}

StoryMenuState::StoryMenuState(std::string notice) : StoryMenuState() { notice_ = std::move(notice); }

// A week outside the list counts as locked, so callers need no range check of their own.
bool StoryMenuState::isUnlocked(int week) const {
  return week >= 0 && week < static_cast<int>(weekUnlocked.size()) && weekUnlocked[week];
}

// Halves the gap on each call: 0 toward 1000 gives 500, 750, 875, 937, 968, 984, then 992, which
// is within 10 and becomes 1000. Without that snap, rounding down would hold a rising score at 999
// for good.
int StoryMenuState::lerpedScore(int shown, int target) {
  int next = static_cast<int>(std::floor(shown + (target - shown) * 0.5));
  if (std::abs(next - target) <= 10) next = target;
  return next;
}

void StoryMenuState::create() {
  PresenceClient::changePresence("In the Story Mode Menu", "");
  transIn = FlxTransitionableState::defaultTransIn;
  transOut = FlxTransitionableState::defaultTransOut;
  if (FlxG::sound.music && !FlxG::sound.music->playing()) FlxG::sound.playMusic(Paths::music("freakyMenu"));
  persistentUpdate = persistentDraw = true;

  scoreText = std::make_shared<FlxText>(10, 10, 0, "SCORE: 49324858", 36);
  scoreText->setFormat("VCR OSD Mono", 32);
  txtWeekTitle = std::make_shared<FlxText>(FlxG::width * 0.7, 10, 0, "", 32);
  txtWeekTitle->setFormat("VCR OSD Mono", 32, FlxColors::WHITE, "right");
  txtWeekTitle->setAlpha(0.7);

  auto band = std::make_shared<FlxSprite>(0, 56);
  band->makeGraphic(FlxG::width, 400, 0xFFF9CF51);
  grpWeekText = std::make_shared<FlxTypedGroup<MenuItem>>();
  add(grpWeekText);
  auto blackBar = std::make_shared<FlxSprite>(0, 0);
  blackBar->makeGraphic(FlxG::width, 56, FlxColors::BLACK);
  add(blackBar);
  grpWeekCharacters = std::make_shared<FlxTypedGroup<MenuCharacter>>();
  grpLocks = std::make_shared<FlxTypedGroup<FlxSprite>>();
  add(grpLocks);
  ZV_TRACE("Line 70");
  addWeekTitles(band);
  ZV_TRACE("Line 96");
  // The order of these three adds is the slot order of weekCharacters.
  grpWeekCharacters->add(std::make_shared<MenuCharacter>(0, 100, 0.5, false));
  grpWeekCharacters->add(std::make_shared<MenuCharacter>(450, 25, 0.9, true));
  grpWeekCharacters->add(std::make_shared<MenuCharacter>(850, 100, 0.5, true));
  difficultySelectors = std::make_shared<FlxGroup>();
  add(difficultySelectors);
  ZV_TRACE("Line 124");
  addDifficultySelectors();
  ZV_TRACE("Line 150");
  // Added after the titles and locks, so it is drawn over those that scroll up behind it.
  add(band);
  add(grpWeekCharacters);

  txtTracklist = std::make_shared<FlxText>(FlxG::width * 0.05, band->x + band->height + 100, 0, "Tracks", 32);
  txtTracklist->setAlignment("center");
  txtTracklist->setFont(Paths::font("vcr.ttf"));
  txtTracklist->setColor(0xFFE55777);
  add(txtTracklist);
  add(scoreText);
  add(txtWeekTitle);
  messageText = MenuNotice::make();
  messageText->setText(notice_);
  add(messageText);
  // Needs the three character slots and the track list, so it comes after both are built.
  updateText();
  ZV_TRACE("Line 165");
  MusicBeatState::create();
}

void StoryMenuState::addWeekTitles(const std::shared_ptr<FlxSprite>& band) {
  const auto ui = Paths::getSparrowAtlas("campaign_menu_UI_assets");
  for (size_t i = 0; i < weekData.size(); ++i) {
    const int week = static_cast<int>(i);
    auto title = std::make_shared<MenuItem>(0, band->y + band->height + 10, week);
    title->y += (title->height + 20) * week;
    // Counts slots from the selected week, which is 0 at the start; MenuItem::update turns it into
    // a y position.
    title->targetY = week;
    grpWeekText->add(title);
    title->screenCenter(FlxAxes::X);
    title->antialiasing = true;
    if (isUnlocked(week)) continue;
    // Reads the title's x, so the title must already be centred.
    auto lock = std::make_shared<FlxSprite>(title->width + 10 + title->x);
    lock->setFrames(ui);
    lock->animation.addByPrefix("lock", "lock");
    lock->animation.play("lock");
    // Ties the lock to its title, whose y update copies every frame.
    lock->ID = week;
    lock->antialiasing = true;
    grpLocks->add(lock);
  }
}

void StoryMenuState::addDifficultySelectors() {
  const auto ui = Paths::getSparrowAtlas("campaign_menu_UI_assets");
  // Requires at least one week title, so addWeekTitles has to run first.
  const auto& first = grpWeekText->members.front();
  leftArrow = std::make_shared<FlxSprite>(first->x + first->width + 10, first->y + 10);
  leftArrow->setFrames(ui);
  leftArrow->animation.addByPrefix("idle", "arrow left");
  leftArrow->animation.addByPrefix("press", "arrow push left");
  leftArrow->animation.play("idle");
  difficultySelectors->add(leftArrow);

  sprDifficulty = std::make_shared<FlxSprite>(leftArrow->x + 130, leftArrow->y);
  sprDifficulty->setFrames(ui);
  sprDifficulty->animation.addByPrefix("easy", "EASY");
  sprDifficulty->animation.addByPrefix("normal", "NORMAL");
  sprDifficulty->animation.addByPrefix("hard", "HARD");
  sprDifficulty->animation.play("easy");
  // The right arrow is placed from this width: the easy word's, not the sheet's first frame.
  sprDifficulty->width = sprDifficulty->frameWidth;
  // Without a change this applies the starting difficulty, 1 or "normal", in place of the "easy"
  // played above for its width. It reads leftArrow, which must exist by now.
  changeDifficulty();
  difficultySelectors->add(sprDifficulty);

  rightArrow = std::make_shared<FlxSprite>(sprDifficulty->x + sprDifficulty->width + 50, leftArrow->y);
  rightArrow->setFrames(ui);
  rightArrow->animation.addByPrefix("idle", "arrow right");
  rightArrow->animation.addByPrefix("press", "arrow push right", 24, false);
  rightArrow->animation.play("idle");
  difficultySelectors->add(rightArrow);
}

void StoryMenuState::update(double elapsed) {
  lerpScore = lerpedScore(lerpScore, intendedScore);
  scoreText->setText("WEEK SCORE:" + std::to_string(lerpScore));
  txtWeekTitle->setText(fmt::toUpper(weekNames[curWeek]));
  // The width must match the new text before the next line uses it to keep the title 10 pixels
  // from the right edge.
  txtWeekTitle->updateHitbox();
  txtWeekTitle->x = FlxG::width - (txtWeekTitle->width + 10);
  difficultySelectors->visible = isUnlocked(curWeek);
  grpLocks->forEach([this](const std::shared_ptr<FlxSprite>& lock) {
    if (lock->ID >= 0 && lock->ID < static_cast<int>(grpWeekText->members.size()))
      lock->y = grpWeekText->members[lock->ID]->y;
  });
  handleInput();
  MusicBeatState::update(elapsed);
}

void StoryMenuState::handleInput() {
  auto& c = controls();
  // After a week has been started, accept still reaches selectWeek, which turns it away itself;
  // the other keys are ignored here.
  if (!movedBack) {
    if (!selectedWeek) {
      if (c.UP_P()) changeWeek(-1);
      if (c.DOWN_P()) changeWeek(1);
      rightArrow->animation.play(c.RIGHT() ? "press" : "idle");
      leftArrow->animation.play(c.LEFT() ? "press" : "idle");
      if (c.RIGHT_P()) changeDifficulty(1);
      if (c.LEFT_P()) changeDifficulty(-1);
    }
    if (c.ACCEPT()) selectWeek();
  }
  // Going back is refused once a week has started, because its timer will switch state on its own.
  if (c.BACK() && !movedBack && !selectedWeek) {
    FlxG::sound.play(Paths::sound("cancelMenu"));
    movedBack = true;
    FlxG::switchState(std::make_shared<MainMenuState>());
  }
}

void StoryMenuState::selectWeek() {
  // Once started, a week is not started again: one chart load, one timer, one switch.
  if (!isUnlocked(curWeek) || selectedWeek) return;
  const auto& songsOfWeek = weekData[curWeek];
  const std::string first = fmt::toLower(songsOfWeek.front());
  const std::string chart = Highscore::formatSong(first, curDifficulty);
  std::shared_ptr<SongData> song;
  // Nothing has been changed yet at this point. A chart that fails to load only shows the notice,
  // and selectedWeek stays false, so the player can choose again.
  try {
    song = std::make_shared<SongData>(Song::loadFromJson(chart, first));
  } catch (const EngineError& error) {
    ZV_TRACE(std::string("Cannot open the chart: ") + error.what());
    messageText->setText("No playable chart for " + songsOfWeek.front());
    return;
  }
  if (!stopspamming) {
    FlxG::sound.play(Paths::sound("confirmMenu"));
    grpWeekText->members[curWeek]->startFlashing();
    stopspamming = true;
  }
  // PlayState takes the week through these statics, so they are all set before the timer below
  // constructs it.
  PlayState::storyPlaylist = songsOfWeek;
  PlayState::isStoryMode = true;
  selectedWeek = true;
  PlayState::storyDifficulty = curDifficulty;
  PlayState::SONG = song;
  PlayState::storyWeek = curWeek;
  PlayState::campaignScore = 0;
  PlayState::loadRep = false;
  // The one-second wait leaves the title time to flash. The lambda captures nothing and so does
  // not depend on this menu.
  FlxTimer::create()->start(1, [](FlxTimer&) {
    auto video = std::make_shared<VideoState>(weekVideo, std::make_shared<PlayState>());
    FlxG::switchState(LoadingState::getNextState(video, false));
  });
}

void StoryMenuState::changeWeek(int change) {
  const int weeks = static_cast<int>(weekData.size());
  curWeek += change;
  // Wraps at both ends: with a single week, 1 and -1 both come back to 0.
  if (curWeek >= weeks) curWeek = 0;
  else if (curWeek < 0) curWeek = weeks - 1;
  int k = 0;
  grpWeekText->forEach([&](const std::shared_ptr<MenuItem>& title) {
    // The selected title gets 0 and its neighbours -1 and 1, which rest at y 480, 360 and 600.
    title->targetY = k - curWeek;
    title->setAlpha(title->targetY == 0 && isUnlocked(curWeek) ? 1 : 0.6);
    ++k;
  });
  FlxG::sound.play(Paths::sound("scrollMenu"));
  updateText();
}

void StoryMenuState::changeDifficulty(int change) {
  curDifficulty += change;
  // Keeps the index within 0 to 2, the bounds of both tables below: -1 becomes 2 and 3 becomes 0.
  if (curDifficulty < 0) curDifficulty = 2;
  if (curDifficulty > 2) curDifficulty = 0;
  static const char* const names[] = {"easy", "normal", "hard"};
  static const double offsets[] = {20, 70, 20};
  sprDifficulty->offset.x = 0;
  sprDifficulty->animation.play(names[curDifficulty]);
  sprDifficulty->offset.x = offsets[curDifficulty];
  // The word starts invisible 15 pixels above the arrow's y, and the tween below fades it in while
  // moving it to 15 below.
  sprDifficulty->setAlpha(0);
  sprDifficulty->y = leftArrow->y - 15;
  // Scores are kept per week and difficulty, so a change of either needs a new target.
  intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
  FlxTween::tween(sprDifficulty, {{"y", leftArrow->y + 15}, {"alpha", 1}}, 0.07);
}

void StoryMenuState::updateText() {
  for (int slot = 0; slot < 3; ++slot)
    grpWeekCharacters->members[slot]->setCharacter(weekCharacters[curWeek][slot]);
  std::string tracks = "Tracks\n";
  for (const auto& name : weekData[curWeek]) tracks += "\n" + name;
  txtTracklist->setText(fmt::toUpper(tracks));
  // Centring relies on the size of the new text, so the hitbox is refreshed first. The shift below
  // then puts the list's middle at 15% of the screen width.
  txtTracklist->updateHitbox();
  txtTracklist->screenCenter(FlxAxes::X);
  txtTracklist->x -= FlxG::width * 0.35;
  intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
}
