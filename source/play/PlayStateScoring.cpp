// The play screen's scoring: what a rated hit is worth, the rating display that pops
// up on each hit, accuracy and the grade text.
#include <cmath>
#include <numeric>

#include "core/Conductor.h"
#include "core/Paths.h"
#include "core/SaveData.h"
#include "engine/core/Dynamic.h"
#include "engine/core/Format.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "engine/tween/FlxTween.h"
#include "play/ConvertScore.h"
#include "play/AccuracyCurve.h"
#include "play/PlayState.h"
#include "play/SongPictures.h"
#include "play/Ranking.h"
#include "stage/Note.h"

namespace {

// One rating's effect on a hit: points, health change, and the share of a full hit credited to
// totalNotesHit when accuracyMode() is 0.
struct RatingRow {
  const char* name;
  int score;
  double health;
  double weight;
};

// Matched by name in applyRating(); a rating without a row here changes neither score nor health.
constexpr RatingRow ratingRows[] = {
    {"sick", 350, 0.1, 1}, {"good", 200, 0.04, 0.75}, {"bad", 0, -0.06, 0.5}, {"shit", -300, -0.2, 0.25}};

// Bad, shit and any unlisted rating fall through to opaque red.
FlxColor timingColor(const std::string& rating) {
  if (rating == "good") return 0xFF008000;
  if (rating == "sick") return 0xFF00FFFF;
  return 0xFFFF0000;
}

}  // namespace

double PlayState::truncateFloat(double number, int precision) { return Ranking::truncateFloat(number, precision); }

std::string PlayState::generateRanking() const { return Ranking::generate(accuracy, misses, shits, bads, goods); }

void PlayState::updateAccuracy() {
  totalPlayed += 1;
  accuracy = std::max(0.0, totalNotesHit / totalPlayed * 100);
}

// A mode taken from a replay wins over the saved setting until restorePlayerJudging() clears it.
int PlayState::accuracyMode() const {
  return recordedAccuracyMod_.value_or(dyn::toInt(FlxG::save.get(SaveData::accuracyMod)));
}

// Applies one rated hit: totals first, then the sprites. The note's rating must already be set, as
// it is read here and not worked out. A positive signedDiff is a late hit: position 1030 against
// strum time 1000 gives 30.
void PlayState::popUpScore(const std::shared_ptr<Note>& daNote) {
  const double signedDiff = Conductor::songPosition - daNote->strumTime;
  const double noteDiff = std::abs(signedDiff);
  const double curveValue = AccuracyCurve::hitValue(noteDiff, Conductor::timeScale);
  if (vocals) vocals->setVolume(1);
  // Mode 1 credits the timing curve here, while mode 0 credits the row's weight in applyRating().
  // Keep the two exclusive, or a hit counts twice.
  if (accuracyMode() == 1) totalNotesHit += curveValue;
  applyRating(daNote->rating);
  songScoreDef += ConvertScore::convertScore(noteDiff);

  const double msTiming = truncateFloat(noteDiff, 3);
  // The rating sprite comes first because the timing text and the combo digits are placed from its
  // position.
  auto ratingSprite = showRatingSprite(daNote->rating);
  showTimingText(daNote->rating, msTiming, *ratingSprite);
  recordOffsetHit(signedDiff, msTiming);
  add(currentTimingShown);
  add(ratingSprite);
  const bool school = fmt::startsWith(curStage, "school");
  ratingSprite->setGraphicSize(std::floor(ratingSprite->width * (school ? daPixelZoom * 0.7 : 0.7)));
  ratingSprite->antialiasing = !school;
  ratingSprite->updateHitbox();
  currentTimingShown->updateHitbox();
  showComboDigits(*ratingSprite);

  TweenOptions fade;
  // The crochet is in milliseconds and the delay in seconds, so the fade starts one beat after the
  // hit: 500 gives 0.5.
  fade.startDelay = Conductor::crochet * 0.001;
  // This tween also fades the timing text and counts updates for ratingFadeEnd(). Fades of
  // successive hits can overlap and share both, and an earlier one may already have cleared the
  // text, hence the null check.
  fade.onUpdate = [this](FlxTween&) {
    if (currentTimingShown) currentTimingShown->setAlpha(currentTimingShown->alpha() - 0.02);
    ++timeShown;
  };
  fade.onComplete = [this, ratingSprite](FlxTween&) { ratingFadeEnd(ratingSprite); };
  FlxTween::tween(ratingSprite, {{"alpha", 0}}, 0.2, fade);
  curSection += 1;
}

void PlayState::applyRating(const std::string& rating) {
  const bool weighByRow = accuracyMode() == 0;
  for (const RatingRow& row : ratingRows) {
    if (rating != row.name) continue;
    songScore += row.score;
    // Losses always apply, gains only while health is below 2. The test comes before the addition,
    // so 1.95 plus a sick ends at 2.05.
    if (row.health < 0 || health < 2) health += row.health;
    noteDeath();
    if (weighByRow) totalNotesHit += row.weight;
    break;
  }
  ss = false;
  if (rating == "sick") ++sicks;
  else if (rating == "good") ++goods;
  else if (rating == "bad") ++bads;
  else if (rating == "shit") {
    // This rating also counts as a miss and breaks the combo, so a single one rules out every
    // full-combo class in Ranking.
    ++shits;
    ++misses;
    combo = 0;
  }
}

// Signed, so early and late hits pull the suggestion in opposite directions.
void PlayState::recordOffsetHit(double signedDiff, double msTiming) {
  if (!offsetTesting || msTiming < 0.03) return;
  hits.push_back(truncateFloat(signedDiff, 3));
  // The hit just pushed keeps the divisor above zero. Offsets of 10 and -4 average to 3.
  const double mean = std::accumulate(hits.begin(), hits.end(), 0.0) / static_cast<double>(hits.size());
  offsetTest = truncateFloat(mean, 2);
}

std::string PlayState::popUpImage(const std::string& key) const { return SongPictures::ratingImage(curStage, key); }

// Default place is 50 pixels above centre, with x at 579 on a 1280-wide screen; a position saved
// by the player replaces both coordinates.
std::shared_ptr<FlxSprite> PlayState::showRatingSprite(const std::string& rating) {
  auto sprite = std::make_shared<FlxSprite>();
  sprite->loadGraphic(popUpImage(rating));
  sprite->screenCenter();
  sprite->y -= 50;
  sprite->x = FlxG::width * 0.55 - 125;
  if (dyn::toBool(FlxG::save.get(SaveData::changedHit))) {
    sprite->x = dyn::toFloat(FlxG::save.get(SaveData::changedHitX));
    sprite->y = dyn::toFloat(FlxG::save.get(SaveData::changedHitY));
  }
  sprite->acceleration.y = 550;
  // Negative y is up, so the sprite hops and the acceleration then pulls it down.
  sprite->velocity.y -= FlxG::random.intRange(140, 175);
  sprite->velocity.x -= FlxG::random.intRange(0, 10);
  if (camHUD) sprite->cameras = {camHUD};
  return sprite;
}

void PlayState::showTimingText(const std::string& rating, double msTiming, const FlxSprite& ratingSprite) {
  if (currentTimingShown) remove(currentTimingShown);
  currentTimingShown = std::make_shared<FlxText>(0, 0, 0, "0ms");
  // The count restarts with each new text, so an older rating's fade does not take a fresh text
  // away early.
  timeShown = 0;
  currentTimingShown->setColor(timingColor(rating));
  currentTimingShown->setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColors::BLACK, 1);
  currentTimingShown->setText(fmt::number(msTiming) + "ms");
  currentTimingShown->setSize(20);
  currentTimingShown->setAlpha(1);
  currentTimingShown->x = ratingSprite.x + 100;
  currentTimingShown->y = ratingSprite.y + 100;
  currentTimingShown->acceleration.y = 600;
  currentTimingShown->velocity.y -= 150;
  currentTimingShown->velocity.x += FlxG::random.intRange(1, 10);
  if (camHUD) currentTimingShown->cameras = {camHUD};
}

void PlayState::showComboDigits(const FlxSprite& ratingSprite) {
  std::string digits = std::to_string(combo);
  // Pads 42 to "042"; a single digit stays as it is.
  if (digits.size() == 2) digits = "0" + digits;
  const bool school = fmt::startsWith(curStage, "school");
  for (size_t k = 0; k < digits.size(); ++k) {
    auto digit = std::make_shared<FlxSprite>();
    digit->loadGraphic(popUpImage(std::string("num") + digits[k]));
    digit->screenCenter();
    digit->x = ratingSprite.x + 43.0 * static_cast<double>(k) - 50;
    digit->y = ratingSprite.y + 100;
    if (camHUD) digit->cameras = {camHUD};
    digit->antialiasing = !school;
    digit->setGraphicSize(std::floor(digit->width * (school ? daPixelZoom : 0.5)));
    digit->updateHitbox();
    digit->acceleration.y = FlxG::random.intRange(200, 300);
    digit->velocity.y -= FlxG::random.intRange(140, 160);
    digit->velocity.x = FlxG::random.floatRange(-5, 5);
    // A combo of 1 to 9 is not shown. Its digit sprites still get a fade, which discards them at
    // the end.
    if (combo == 0 || combo >= 10) add(digit);
    TweenOptions fade;
    fade.startDelay = Conductor::crochet * 0.002;
    fade.onComplete = [this, digit](FlxTween&) { discard(digit); };
    FlxTween::tween(digit, {{"alpha", 0}}, 0.2, fade);
  }
}

// The rating sprite always goes, but the shared timing text goes only after 20 counted updates,
// since it may belong to a newer hit.
void PlayState::ratingFadeEnd(const std::shared_ptr<FlxSprite>& ratingSprite) {
  if (currentTimingShown && timeShown >= 20) {
    remove(currentTimingShown);
    currentTimingShown->destroy();
    currentTimingShown = nullptr;
  }
  discard(ratingSprite);
}

// Frees the slot too, so a long song does not pile up dead members.
void PlayState::discard(const std::shared_ptr<FlxSprite>& sprite) {
  remove(sprite);
  sprite->destroy();
}
