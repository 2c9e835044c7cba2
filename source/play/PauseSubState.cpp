/*
 * Builds the pause overlay in the constructor and then runs it from update(), which turns key
 * presses into a new selection, a new song offset or the chosen action. menuItems_ holds the row
 * texts, grpMenuShit_ their pictures and curSelected_ the index into both, so a change to the list
 * has to be followed by buildRows(), changeSelection() and drawOnLastCamera(), in that order.
 * Offset changes go to PlayState::songOffset and to the marker file together.
 */
#include "play/PauseSubState.h"

#include "core/Controls.h"
#include "core/CoolUtil.h"
#include "core/Paths.h"
#include "engine/audio/FlxSound.h"
#include "engine/camera/FlxCamera.h"
#include "engine/core/Format.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "engine/tween/FlxEase.h"
#include "engine/tween/FlxTween.h"
#include "menus/MainMenuState.h"
#include "play/ModchartBridge.h"
#include "play/OffsetMarker.h"
#include "play/PlayState.h"
#include "stage/Alphabet.h"

namespace {

// Empty when no chart is loaded, so the header and the marker calls need no null check.
std::string songName() { return PlayState::SONG ? PlayState::SONG->song : std::string(); }

TweenOptions quartInOut(double delay = 0) {
  TweenOptions options;
  options.ease = FlxEase::quartInOut;
  options.startDelay = delay;
  return options;
}

}  // namespace

PauseSubState::PauseSubState(double, double) {
  startMusic();
  addHeader();
  grpMenuShit_ = std::make_shared<FlxTypedGroup<Alphabet>>();
  add(grpMenuShit_);
  perSongOffset_ = std::make_shared<FlxText>(5, FlxG::height - 18, 0, offsetLine(PlayState::songOffset), 12);
  perSongOffset_->scrollFactor.set(0, 0);
  perSongOffset_->setFormat("VCR OSD Mono", 16, FlxColors::WHITE, "left", FlxTextBorderStyle::OUTLINE,
                            FlxColors::BLACK);
  add(perSongOffset_);
  buildRows();
  changeSelection();
  // Last, because it sets the camera on members that already exist.
  drawOnLastCamera();
}

std::string PauseSubState::offsetLine(double offset) {
  return "Additive Offset (Left, Right): " + fmt::number(offset) + " - Description - " +
         "Adds value to global offset, per song.";
}

std::string PauseSubState::musicId() { return Paths::music("breakfast"); }

void PauseSubState::startMusic() {
  pauseMusic_ = std::make_shared<FlxSound>();
  pauseMusic_->loadEmbedded(musicId(), true, true);
  pauseMusic_->setVolume(0);
  // Starts silent at a random point in the first half of the track; update() fades it in.
  pauseMusic_->play(false, FlxG::random.intRange(0, static_cast<int>(pauseMusic_->length() / 2)));
  FlxG::sound.list.push_back(pauseMusic_);
}

void PauseSubState::addHeader() {
  auto bg = std::make_shared<FlxSprite>();
  bg->makeGraphic(FlxG::width, FlxG::height, FlxColors::BLACK);
  bg->setAlpha(0);
  bg->scrollFactor.set(0, 0);
  add(bg);

  auto makeLine = [this](double y, const std::string& text) {
    auto line = std::make_shared<FlxText>(20, y, 0, text, 32);
    line->scrollFactor.set(0, 0);
    line->setFormat(Paths::font("vcr.ttf"), 32);
    // The hit box must match the new font before line->width is used to set the text 20 pixels
    // from the right edge.
    line->updateHitbox();
    add(line);
    line->setAlpha(0);
    line->x = FlxG::width - (line->width + 20);
    return line;
  };
  auto song = makeLine(15, songName());
  auto difficulty = makeLine(15 + 32, CoolUtil::difficultyString().value_or(""));

  // The header appears in turn: the dimming at once, the song after 0.3 seconds, the difficulty
  // after 0.5. Each text sinks 5 pixels, the song from 15 to 20 and the difficulty from 47 to 52.
  FlxTween::tween(bg, {{"alpha", 0.6}}, 0.4, quartInOut());
  FlxTween::tween(song, {{"alpha", 1}, {"y", 20}}, 0.4, quartInOut(0.3));
  FlxTween::tween(difficulty, {{"alpha", 1}, {"y", difficulty->y + 5}}, 0.4, quartInOut(0.5));
}

// Replaces the row objects. The new ones have neither a highlight nor a camera until
// changeSelection() and drawOnLastCamera() run.
void PauseSubState::buildRows() {
  for (auto& row : grpMenuShit_->members)
    if (row) row->destroy();
  grpMenuShit_->clear();
  for (size_t i = 0; i < menuItems_.size(); ++i) {
    auto row = std::make_shared<Alphabet>(0, 30 + 70.0 * static_cast<double>(i), menuItems_[i], true, false);
    row->isMenuItem = true;
    row->targetY = static_cast<double>(i);
    grpMenuShit_->add(row);
  }
}

// The play screen adds its HUD camera last, so the overlay is drawn there, above the game and
// unaffected by the game camera's zoom.
void PauseSubState::drawOnLastCamera() {
  if (FlxG::cameras.list.empty()) return;
  const std::vector<std::shared_ptr<FlxCamera>> last = {FlxG::cameras.list.back()};
  cameras = last;
  for (auto& member : members)
    if (member) member->cameras = last;
  // Rows go through setCameras() one by one, since the loop above assigns just the group's own
  // camera list.
  for (auto& row : grpMenuShit_->members)
    if (row) row->setCameras(last);
}

// Wraps at both ends. A change of 0 refreshes the rows and also brings the index back in range
// after the list has shrunk: index 2 of three rows becomes 0 when two are left.
void PauseSubState::changeSelection(int change) {
  const int count = static_cast<int>(menuItems_.size());
  curSelected_ += change;
  if (curSelected_ < 0) curSelected_ = count - 1;
  if (curSelected_ >= count) curSelected_ = 0;
  int k = 0;
  for (auto& row : grpMenuShit_->members) {
    if (!row) continue;
    // Distance from the selected row: with row 1 selected, the three rows get -1, 0 and 1.
    row->targetY = k - curSelected_;
    row->setAlpha(row->targetY == 0 ? 1 : 0.6);
    ++k;
  }
}

void PauseSubState::update(double elapsed) {
  // Adds 0.01 a second, so reaching 0.5 takes about 50 seconds.
  if (pauseMusic_->volume() < 0.5) pauseMusic_->setVolume(pauseMusic_->volume() + 0.01 * elapsed);
  MusicBeatSubstate::update(elapsed);

  Controls& input = controls();
  // The keys are read before any of them is acted on. One direction counts per frame, up before
  // down before left before right.
  const bool up = input.UP_P(), down = input.DOWN_P(), left = input.LEFT_P(), right = input.RIGHT_P();
  const bool accepted = input.ACCEPT();
  if (up)
    changeSelection(-1);
  else if (down)
    changeSelection(1);
  else if (left)
    changeOffset(-1);
  else if (right)
    changeOffset(1);
  // Runs after the move, so pressing a direction and accept in one frame accepts the newly
  // selected row.
  if (accepted) acceptSelected();
}

void PauseSubState::changeOffset(int step) {
  const double old = PlayState::songOffset;
  PlayState::songOffset = old + step;
  // Takes the old and the new value, as the marker is found by the old one when no kept path fits.
  OffsetMarker::move(songName(), old, PlayState::songOffset);
  perSongOffset_->setText(offsetLine(PlayState::songOffset));
  // The list is shortened on the first shift; later ones change just the number and the marker.
  if (offsetChanged_) return;
  menuItems_ = {"Restart Song", "Exit to menu"};
  buildRows();
  changeSelection();
  drawOnLastCamera();
  offsetChanged_ = true;
}

void PauseSubState::acceptSelected() {
  const std::string& item = menuItems_[static_cast<size_t>(curSelected_)];
  if (item == "Resume") {
    close();
  } else if (item == "Restart Song") {
    // The new screen's set-up makes a fresh script state if the song has one.
    ModchartBridge::closeState();
    FlxG::switchState(std::make_shared<PlayState>());
  } else if (item == "Exit to menu") {
    // Playback and offset testing are static settings that would otherwise carry over into the
    // next song started from the menu.
    PlayState::loadRep = false;
    PlayState::offsetTesting = false;
    ModchartBridge::closeState();
    FlxG::switchState(std::make_shared<MainMenuState>());
  }
}

void PauseSubState::onDestroy() {
  if (pauseMusic_) pauseMusic_->destroy();
  MusicBeatSubstate::onDestroy();
}
