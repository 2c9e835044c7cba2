/*
 * Places a note in its lane, loads the art for the stage and tracks whether it can still be hit. A
 * hold is a chain of sustain notes: each new one shows the tail end and, through prevNote, turns
 * the sustain before it into a stretched middle piece, so a chain has to be built in order.
 */
#include "stage/Note.h"

#include <cmath>

#include "core/Conductor.h"
#include "core/Paths.h"
#include "engine/game/FlxG.h"
#include "engine/graphics/GraphicCache.h"
#include "play/PlayState.h"

namespace {

const char* const kColours[] = {"purple", "blue", "green", "red"};

bool validLane(int lane) { return lane >= 0 && lane < 4; }

bool pixelStage() { return PlayState::curStage == "school" || PlayState::curStage == "schoolEvil"; }

void addPixelHeads(FlxSprite& s) {
  for (int lane = 0; lane < 4; ++lane) s.animation.add(std::string(kColours[lane]) + "Scroll", {4 + lane});
}

void addPixelTails(FlxSprite& s) {
  for (int lane = 0; lane < 4; ++lane) {
    s.animation.add(std::string(kColours[lane]) + "holdend", {4 + lane});
    s.animation.add(std::string(kColours[lane]) + "hold", {lane});
  }
}

void addSheetAnimations(FlxSprite& s) {
  // The closing 0 keeps "purple0" from also matching the "purple hold piece" frames.
  const char* const headPrefix[] = {"purple0", "blue0", "green0", "red0"};
  const char* const endPrefix[] = {"pruple end hold", "blue hold end", "green hold end", "red hold end"};
  for (int lane = 0; lane < 4; ++lane) {
    const std::string colour = kColours[lane];
    s.animation.addByPrefix(colour + "Scroll", headPrefix[lane]);
    s.animation.addByPrefix(colour + "holdend", endPrefix[lane]);
    s.animation.addByPrefix(colour + "hold", colour + " hold piece");
  }
}

}  // namespace

Note::Note(double time, int lane, Note* previous, bool sustainNote) : FlxSprite(0, 0) {
  // A first note points at itself, so joinTail() can compare with this and needs no null test.
  prevNote = previous ? previous : this;
  isSustainNote = sustainNote;
  x += 50;
  y -= 2000;
  strumTime = time < 0 ? 0 : time;
  noteData = lane;
  loadSheet();
  if (validLane(lane)) {
    x += swagWidth * lane;
    animation.play(std::string(kColours[lane]) + "Scroll");
  }
  if (isSustainNote) joinTail();
}

// A saved setting other than 1 overrides the song's speed. The result is rounded to two decimals:
// 2.347 becomes floor(235.2) / 100 = 2.35.
double Note::scrollSpeedInUse() {
  const double saved = PlayState::judging().scrollSetting();
  const double speed = saved != 1 ? saved : (PlayState::SONG ? PlayState::SONG->speed : 1);
  return std::floor(speed * 100 + 0.5) / 100;
}

void Note::loadSheet() {
  if (pixelStage()) {
    loadGraphic(Paths::image("retro/pixelUI/arrows-pixels"), true, 17, 17);
    addPixelHeads(*this);
    if (isSustainNote) {
      loadGraphic(Paths::image("retro/pixelUI/arrowEnds"), true, 7, 6);
      addPixelTails(*this);
    }
    setGraphicSize(static_cast<int>(width * PlayState::daPixelZoom));
    updateHitbox();
    return;
  }
  setFrames(Paths::getSparrowAtlas("NOTE_assets"));
  addSheetAnimations(*this);
  setGraphicSize(static_cast<int>(width * 0.7));
  updateHitbox();
  antialiasing = true;
}

void Note::joinTail() {
  alpha_ = 0.6;
  // Adding half the old width and later subtracting half the new one centres the tail under the
  // head: widths 100 and 40 shift it by 50 - 20 = 30.
  x += width / 2;
  if (validLane(noteData)) animation.play(std::string(kColours[noteData]) + "holdend");
  updateHitbox();
  x -= width / 2;
  if (PlayState::curStage.rfind("school", 0) == 0) x += 30;
  if (prevNote == this || !prevNote->isSustainNote) return;
  if (validLane(prevNote->noteData)) prevNote->animation.play(std::string(kColours[prevNote->noteData]) + "hold");
  // The piece must span one step at the speed the notes really scroll at, or holds show gaps.
  prevNote->scale.y *= Conductor::stepCrochet / 100 * 1.8 * scrollSpeedInUse();
  prevNote->updateHitbox();
}

void Note::update(double elapsed) {
  FlxSprite::update(elapsed);
  const double pos = Conductor::songPosition, zone = Conductor::safeZoneOffset;
  if (mustPress) {
    canBeHit = inHitWindowAt(pos, zone);
    // With strumTime 1000 and a zone of 160, an unhit note becomes too late once the position
    // passes 1160.
    if (pos - zone > strumTime && !wasGoodHit) tooLate = true;
  } else {
    canBeHit = false;
    // Notes the player does not press count as hit as soon as their time arrives.
    if (pos >= strumTime) wasGoodHit = true;
  }
  if (tooLate && alpha() > 0.3) setAlpha(0.3);
}
