// The chart editor's frame: song clock, play-head, section advance, mouse and keys.
#include <algorithm>
#include <cmath>

#include "core/Conductor.h"
#include "core/Controls.h"
#include "core/PlayerSettings.h"
#include "editor/ChartEdits.h"
#include "editor/EditorGrid.h"
#include "editor/ChartingState.h"
#include "editor/GridNote.h"
#include "editor/SaveDialog.h"
#include "engine/audio/FlxSound.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUITabMenu.h"
#include "play/PlayState.h"

namespace {
// Rounds to the nearest hundredth by shifting half a unit before the floor: 2.346 becomes 235.1,
// then 235, then 2.35.
double roundTo2(double value) { return std::floor(value * 100 + 0.5) / 100; }
}  // namespace

// The order of steps matters: the clock is read from the music first, so that notes written this
// frame, the play-head and the section advance all work from the same song position. The base
// class updates last, after the edits are done.
void ChartingState::update(double elapsed) {
  curStep = recalculateSteps();
  if (FlxG::keys.justPressed(FlxKey::ALT) && UI_box->selectedTab() == 0) writingNotes = !writingNotes;
  writingNotesText->setText(writingNotes ? "WRITING NOTES" : "");
  // Without loaded music the song position keeps its last value, so the play-head and the info
  // text still have a time to work with.
  if (FlxG::sound.music && FlxG::sound.music->loaded()) Conductor::songPosition = FlxG::sound.music->time();
  _song->song = typingShit->text();

  handleWritingMode();
  strumLine->y = getYfromStrum(EditorGrid::positionInSection(Conductor::songPosition, sectionStartTime(),
                                                             Conductor::stepCrochet, lengthInSteps()));
  // Step 16 leaves section 0, step 32 leaves section 1, and so on. Past the last section a new one
  // is appended first, so the index given to changeSection exists. Passing false leaves the audio
  // unsought, since playback itself has just crossed the border.
  if (curBeat % 4 == 0 && curStep >= 16 * (curSection + 1)) {
    ZV_TRACE(std::to_string(curStep));
    ZV_TRACE(std::to_string(static_cast<long long>(lengthInSteps()) * (curSection + 1)));
    ZV_TRACE("DUMBSHIT");
    if (curSection + 1 >= static_cast<int>(_song->notes.size())) addSection();
    changeSection(curSection + 1, false);
  }
  handleMouse();
  handleKeys(elapsed);
  // The tempo box holds whole numbers: a fractional chart tempo stays as it was until changed.
  if (static_cast<int>(_song->bpm) != tempBpm) _song->bpm = tempBpm;
  updateInfoText();
  pollSave();
  MusicBeatState::update(elapsed);
}

// Records lane presses at the current song time, into lanes 0 to 3 of the eight. The early return
// also keeps controls() from being reached while there is no player1.
void ChartingState::handleWritingMode() {
  if (!writingNotes || !PlayerSettings::player1) return;
  Controls& input = controls();
  const bool pressed[4] = {input.LEFT_P(), input.DOWN_P(), input.UP_P(), input.RIGHT_P()};
  for (int lane = 0; lane < 4; ++lane) {
    if (!pressed[lane]) continue;
    // A press replaces what removeAt finds at this time and lane, rather than stacking on it. The
    // selection is held as an index, so forgetRemoved has to hear of the removed indices before
    // the list is changed again.
    const auto removed = ChartEdits::removeAt(section(), Conductor::songPosition, lane);
    for (size_t i = 0; i < removed.size(); ++i) ZV_TRACE("GAMING");
    forgetRemoved(curSection, removed);
    ZV_TRACE("adding note");
    section().sectionNotes.push_back({Conductor::songPosition, static_cast<double>(lane), 0});
    updateGrid();
  }
}

// Strict comparisons leave the border itself outside. The width is eight lanes of 40, 320 pixels,
// while the height follows the section's length.
bool ChartingState::mouseInGrid() const {
  const double mx = FlxG::mouse.x, my = FlxG::mouse.y;
  return mx > gridBG->x && mx < gridBG->x + GRID_SIZE * 8 && my > gridBG->y && my < gridBG->y + gridHeight();
}

void ChartingState::handleMouse() {
  if (FlxG::mouse.justPressed()) {
    // Hits are gathered first and acted on after the walk, so the group is not edited while it is
    // being iterated.
    std::vector<std::shared_ptr<GridNote>> under;
    curRenderedNotes->forEach([&](const std::shared_ptr<GridNote>& note) {
      if (FlxG::mouse.overlaps(*note)) under.push_back(note);
    });
    // One note a click: of two stacked notes a second click takes the other.
    if (!under.empty()) {
      if (FlxG::keys.pressed(FlxKey::CONTROL)) selectNote(under.front());
      else deleteNote(under.front());
    } else if (mouseInGrid()) {
      addNote();
    }
  }
  if (mouseInGrid()) {
    // Snaps to the cell's left edge: a mouse at 130 gives 120. The cells are counted from the
    // origin, not from gridBG, so the grid has to sit on multiples of GRID_SIZE for the two to
    // line up.
    dummyArrow->x = std::floor(FlxG::mouse.x / GRID_SIZE) * GRID_SIZE;
    // Shift frees the vertical position for placing between rows; the lane still snaps.
    dummyArrow->y = FlxG::keys.pressed(FlxKey::SHIFT) ? FlxG::mouse.y : std::floor(FlxG::mouse.y / GRID_SIZE) * GRID_SIZE;
  }
}

void ChartingState::playTest() {
  lastSection = curSection;
  PlayState::SONG = _song;
  if (FlxG::sound.music) FlxG::sound.music->stop();
  if (vocals) vocals->stop();
  // A play-test is neither a replay nor a step of a story week.
  PlayState::loadRep = false;
  PlayState::rep = nullptr;
  PlayState::isStoryMode = false;
  PlayState::storyPlaylist.clear();
  PlayState::offsetTesting = false;
  FlxG::switchState(std::make_shared<PlayState>());
}

// A focused text field holds the keyboard, so none of these keys arrive while one is typed
// into; the wheel is no key and waits for the title box alone.
void ChartingState::handleKeys(double elapsed) {
  if (FlxG::keys.justPressed(FlxKey::ENTER)) {
    // Returning here keeps the other keys of this frame from acting once the switch is requested.
    playTest();
    return;
  }
  if (FlxG::keys.justPressed(FlxKey::E)) changeNoteSustain(Conductor::stepCrochet);
  if (FlxG::keys.justPressed(FlxKey::Q)) changeNoteSustain(-Conductor::stepCrochet);
  if (FlxG::keys.justPressed(FlxKey::TAB)) {
    // Wraps over tabs 0 to 2: Shift+Tab on 0 gives -1 and lands on 2, Tab on 2 gives 3 and lands
    // on 0.
    int tab = UI_box->selectedTab() + (FlxG::keys.pressed(FlxKey::SHIFT) ? -1 : 1);
    if (tab < 0) tab = 2;
    if (tab >= 3) tab = 0;
    UI_box->setSelectedTab(tab);
  }
  if (!typingShit->hasFocus()) handleUnfocusedKeys(elapsed);
}

void ChartingState::handleUnfocusedKeys(double elapsed) {
  auto& keys = FlxG::keys;
  // Works as a toggle on lastNote: drawn in the current grid it is deleted, otherwise it is handed
  // back to addNote.
  if (keys.pressed(FlxKey::CONTROL) && keys.justPressed(FlxKey::Z) && lastNote) {
    if (curRenderedNotes->contains(lastNote)) {
      ZV_TRACE("delete note");
      deleteNote(lastNote);
    } else {
      ZV_TRACE("add note");
      addNote(lastNote);
    }
  }
  const int jump = keys.pressed(FlxKey::SHIFT) ? 4 : 1;
  if (!writingNotes) {
    // The target is not clamped here: Shift+Left in section 2 asks for -2, so bounds are left to
    // changeSection.
    if (keys.anyJustPressed({FlxKey::RIGHT, FlxKey::D})) changeSection(curSection + jump);
    if (keys.anyJustPressed({FlxKey::LEFT, FlxKey::A})) changeSection(curSection - jump);
  }
  auto& music = FlxG::sound.music;
  if (keys.justPressed(FlxKey::SPACE) && music) {
    if (music->playing()) {
      pauseTracks();
    } else {
      if (vocals) vocals->play();
      music->play();
    }
  }
  if (keys.justPressed(FlxKey::R)) resetSection(keys.pressed(FlxKey::SHIFT));
  // Read once, after a possible reset. The wheel and W/S both seek from this value, so their moves
  // do not add up within a frame.
  const double position = music ? music->time() : Conductor::songPosition;
  if (FlxG::mouse.wheel != 0) {
    pauseTracks();
    // Scrolling by +1 goes back 0.4 of a step: 40 ms when a step lasts 100 ms.
    seekTo(position - FlxG::mouse.wheel * Conductor::stepCrochet * 0.4);
  }
  // With Shift each press jumps two steps; without it a held key scrubs at 700 ms of song per
  // second, whatever the frame rate. W wins when both are down.
  if (keys.pressed(FlxKey::SHIFT)) {
    if (keys.justPressed(FlxKey::W) || keys.justPressed(FlxKey::S)) {
      pauseTracks();
      const double move = 2 * Conductor::stepCrochet;
      seekTo(keys.justPressed(FlxKey::W) ? position - move : position + move);
    }
  } else if (keys.pressed(FlxKey::W) || keys.pressed(FlxKey::S)) {
    pauseTracks();
    const double move = 700 * elapsed;
    seekTo(keys.pressed(FlxKey::W) ? position - move : position + move);
  }
}

void ChartingState::updateInfoText() {
  // Length shows as 0 until the music has loaded. Times are in milliseconds and shown in seconds,
  // so 83456 reads 83.46.
  const double length = FlxG::sound.music && FlxG::sound.music->loaded() ? FlxG::sound.music->length() : 0;
  bpmTxt->setText(fmt::number(roundTo2(Conductor::songPosition / 1000)) + " / " + fmt::number(roundTo2(length / 1000)) +
                  "\nSection: " + std::to_string(curSection) + "\nCurStep: " + std::to_string(curStep));
}
