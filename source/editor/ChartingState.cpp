/*
 * Runs the chart editor: it shows one section of the song record as a grid, changes the record on
 * clicks and widget events, and redraws from it. `_song` is the same object as PlayState::SONG
 * when that is set, so edits reach it at once. Note sprites are throwaway copies that updateGrid()
 * rebuilds, and the selection is a section and an index rather than a pointer. Much of the code
 * indexes with curSection, which must name an existing section. Loading a chart replaces
 * PlayState::SONG and switches to a fresh editor.
 */
#include "editor/ChartingState.h"

#include <algorithm>
#include <cmath>

#include "core/Conductor.h"
#include "core/CoolUtil.h"
#include "core/Paths.h"
#include "core/SaveData.h"
#include "core/SongClock.h"
#include "editor/ChartEdits.h"
#include "editor/ChartExport.h"
#include "editor/EditorGrid.h"
#include "editor/GridNote.h"
#include "editor/SaveDialog.h"
#include "editor/ZenityDialog.h"
#include "engine/audio/FlxSound.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Trace.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxButton.h"
#include "engine/ui/FlxGridOverlay.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIDropDownMenu.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUITabMenu.h"
#include "play/PlayState.h"
#include "stage/Boyfriend.h"
#include "stage/Character.h"
#include "stage/HealthIcon.h"

namespace {

// The chart has no sections yet; create() appends one before anything reads them.
std::shared_ptr<SongData> defaultChart() {
  auto song = std::make_shared<SongData>();
  song->song = "Test";
  song->bpm = 150;
  song->needsVoices = true;
  song->player1 = "bf";
  song->player2 = "dad";
  song->speed = 1;
  song->validScore = false;
  return song;
}

// A column of any height from a one-pixel-tall image: a texture as tall as the column
// could be more than the renderer holds.
std::shared_ptr<FlxSprite> column(double x, double y, int width, double height, FlxColor color) {
  auto bar = std::make_shared<FlxSprite>(x, y);
  bar->makeGraphic(width, 1, color);
  // setGraphicSize only changes the scale. updateHitbox has to follow, so that width, height and
  // offset match the stretched bar.
  bar->setGraphicSize(width, height);
  bar->updateHitbox();
  return bar;
}

// A missing or unreadable list is traced and replaced by two names, so the menus have something to
// offer.
std::vector<std::string> characterList() {
  try {
    return CoolUtil::coolTextFile(Paths::txt("characterList"));
  } catch (const EngineError& error) {
    ZV_TRACE(std::string("No character list: ") + error.what());
    return {"bf", "dad"};
  }
}

}  // namespace

ChartingState::ChartingState() {
  player2 = std::make_shared<Character>(0, 0, "dad");
  player1 = std::make_shared<Boyfriend>(0, 0, "bf");
  // A factory that is empty or returns null makes saveLevel() write to the fallback folder instead
  // of asking.
  saveDialogFactory = []() -> std::unique_ptr<SaveDialog> {
    if (!ZenityDialog::available()) return nullptr;
    return std::make_unique<ZenityDialog>();
  };
}

ChartingState::~ChartingState() = default;

// --- screen ---

void ChartingState::create() {
  curSection = lastSection;
  gridBG = makeGrid(16);
  add(gridBG);

  leftIcon = std::make_shared<HealthIcon>("bf");
  rightIcon = std::make_shared<HealthIcon>("dad");
  for (auto& icon : {leftIcon, rightIcon}) {
    icon->scrollFactor.set(1, 1);
    // A width of 0 lets the width follow from the height of 45, keeping the icon's proportions.
    icon->setGraphicSize(0, 45);
    icon->updateHitbox();
    add(icon);
  }
  leftIcon->setPosition(0, -100);
  rightIcon->setPosition(gridBG->width / 2, -100);

  // Marks the border between lanes 0-3 and 4-7. updateGrid() soon replaces it with one fitted to
  // the section.
  gridBlackLine = column(gridBG->x + GRID_SIZE * 4, 0, 2, GRID_SIZE * 16, FlxColors::BLACK);
  add(gridBlackLine);

  // Both groups must exist before updateGrid() is called below, because it clears and fills them;
  // they join the screen at the end of create().
  curRenderedNotes = std::make_shared<FlxTypedGroup<GridNote>>();
  curRenderedSustains = std::make_shared<FlxTypedGroup<FlxSprite>>();

  // The pointer is shared, not the record copied: editing here changes the chart PlayState holds.
  _song = PlayState::SONG ? PlayState::SONG : defaultChart();
  FlxG::mouse.visible = true;
  FlxG::save.bind(SaveData::slotName, SaveData::companyPath);
  tempBpm = static_cast<int>(_song->bpm);

  // Guarantees at least one section. Without it, an empty chart would give the clamp below an
  // upper bound of -1 and section() nothing to return.
  addSection();
  // A section remembered from another chart may lie past this one's end.
  curSection = std::clamp(curSection, 0, static_cast<int>(_song->notes.size()) - 1);
  updateGrid();
  loadSong(_song->song);
  // updateGrid() has set the section's tempo, so the song's own is put back; the tempo steppers
  // built below start from Conductor::bpm.
  Conductor::changeBPM(static_cast<int>(_song->bpm));
  try {
    Conductor::mapBPMChanges(*_song);
  } catch (const ChartError& error) {
    showMessage(error.what());
  }

  bpmTxt = std::make_shared<FlxText>(1000, 50, 0, "", 16);
  bpmTxt->scrollFactor.set(0, 0);
  add(bpmTxt);
  strumLine = std::make_shared<FlxSprite>(0, 50);
  strumLine->makeGraphic(FlxG::width / 2, 4);
  add(strumLine);
  dummyArrow = std::make_shared<FlxSprite>();
  dummyArrow->makeGraphic(GRID_SIZE, GRID_SIZE);
  add(dummyArrow);

  UI_box = std::make_shared<FlxUITabMenu>(
      std::vector<FlxUITab>{{"Song", "Song"}, {"Section", "Section"}, {"Note", "Note"}}, true);
  UI_box->resize(300, 400);
  UI_box->x = FlxG::width / 2.0;
  UI_box->y = 20;
  add(UI_box);
  addSongUI();
  addSectionUI();
  addNoteUI();
  UI_box->setScrollFactorDeep(0, 0);
  FlxG::camera->follow(strumLine);

  messageTxt = std::make_shared<FlxText>(FlxG::width / 2.0, 430, 620, "", 16);
  messageTxt->setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColors::BLACK);
  messageTxt->scrollFactor.set(0, 0);
  add(messageTxt);
  // The grid, the audio or the tempo map may have reported a problem before this text existed. The
  // latest message was kept and is shown now.
  if (!message_.empty()) messageTxt->setText(message_);

  add(curRenderedNotes);
  add(curRenderedSustains);
  MusicBeatState::create();
}

void ChartingState::addSongUI() {
  typingShit = std::make_shared<FlxUIInputText>(10, 10, 70, _song->song, 8);
  check_voices = std::make_shared<FlxUICheckBox>(10, 25, "Has voice track", 100);
  check_voices->setChecked(_song->needsVoices);
  check_voices->callback = [this] {
    _song->needsVoices = check_voices->checked();
    ZV_TRACE("CHECKED!");
  };
  check_mute = std::make_shared<FlxUICheckBox>(10, 200, "Mute Instrumental (in editor)", 100);
  // The music is looked up at each click, since loadSong() may have replaced it or left none.
  check_mute->callback = [this] {
    if (FlxG::sound.music) FlxG::sound.music->setVolume(check_mute->checked() ? 0 : 1);
  };
  auto saveButton = std::make_shared<FlxButton>(110, 8, "Save", [this] { saveLevel(); });
  auto reloadSong = std::make_shared<FlxButton>(saveButton->x + saveButton->width + 10, saveButton->y,
                                                "Reload Audio", [this] { loadSong(_song->song); });
  // Reads the chart file again by the record's title. On success the record is replaced, so edits
  // not saved to that file are gone from the editor.
  auto reloadJson = std::make_shared<FlxButton>(reloadSong->x, saveButton->y + 30, "Reload JSON",
                                                [this] { loadJson(fmt::toLower(_song->song)); });
  auto reset = std::make_shared<FlxButton>(10, 140, "Reset", [this] {
    // The sections stay, with their lengths and tempos; only their notes go. The selection is
    // dropped because its index no longer points at a note.
    for (auto& s : _song->notes) s.sectionNotes.clear();
    selection_.reset();
    resetSection(true);
  });
  auto loadAutosaveBtn =
      std::make_shared<FlxButton>(reloadJson->x, reloadJson->y + 30, "load autosave", [this] { loadAutosave(); });
  stepperBPM = std::make_shared<FlxUINumericStepper>(10, 65, 0.1, 1, 1, 5000, 1);
  stepperBPM->setValue(Conductor::bpm);
  // getEvent() tells steppers apart by name, so this text has to match the one compared there.
  stepperBPM->name = "song_bpm";
  stepperSpeed = std::make_shared<FlxUINumericStepper>(10, 80, 0.1, 1, 0.1, 10, 1);
  stepperSpeed->setValue(_song->speed);
  stepperSpeed->name = "song_speed";

  const auto characters = characterList();
  // The list is captured by value because the local one ends with this function. The field is
  // captured by reference and lies inside *_song, so a callback is valid only while that record
  // lives.
  auto pickFrom = [characters](std::string& field) {
    return [characters, &field](const std::string& id) {
      // The menu hands over an index as text: "1" picks the second name. Text that is no number or
      // lies outside the list leaves the field unchanged.
      const auto index = fmt::parseInt(id);
      if (index && *index >= 0 && *index < static_cast<long long>(characters.size())) field = characters[*index];
    };
  };
  auto player1List = std::make_shared<FlxUIDropDownMenu>(10, 100, FlxUIDropDownMenu::makeStrIdLabelArray(characters),
                                                         pickFrom(_song->player1));
  player1List->setSelectedLabel(_song->player1);
  auto player2List = std::make_shared<FlxUIDropDownMenu>(140, 100, FlxUIDropDownMenu::makeStrIdLabelArray(characters),
                                                         pickFrom(_song->player2));
  player2List->setSelectedLabel(_song->player2);

  auto tab = std::make_shared<FlxUI>("Song");
  for (const std::shared_ptr<FlxSprite>& widget :
       std::initializer_list<std::shared_ptr<FlxSprite>>{typingShit, reset, check_voices, check_mute, saveButton,
                                                         reloadSong, reloadJson, loadAutosaveBtn, stepperBPM,
                                                         stepperSpeed, player1List, player2List})
    tab->add(widget);
  UI_box->addGroup(tab);
}

void ChartingState::addSectionUI() {
  // The stepper itself allows 0; getEvent() raises small values to 4 before they reach the
  // section.
  stepperLength = std::make_shared<FlxUINumericStepper>(10, 10, 4, 0, 0, EditorGrid::kMaxShownSteps, 0);
  stepperLength->setValue(lengthInSteps());
  stepperLength->name = "section_length";
  stepperSectionBPM = std::make_shared<FlxUINumericStepper>(10, 80, 1, Conductor::bpm, 0, 999, 0);
  stepperSectionBPM->setValue(Conductor::bpm);
  stepperSectionBPM->name = "section_bpm";
  stepperCopy = std::make_shared<FlxUINumericStepper>(110, 130, 1, 1, -999, 999, 0);
  check_mustHitSection = std::make_shared<FlxUICheckBox>(10, 30, "Must hit section", 100);
  check_mustHitSection->name = "check_mustHit";
  check_mustHitSection->setChecked(true);
  check_altAnim = std::make_shared<FlxUICheckBox>(10, 400, "Alt Animation", 100);
  check_altAnim->name = "check_altAnim";
  check_changeBPM = std::make_shared<FlxUICheckBox>(10, 60, "Change BPM", 100);
  check_changeBPM->name = "check_changeBPM";
  // The distance is read at the click, not when the button is built. A negative one copies from a
  // later section.
  auto copyButton = std::make_shared<FlxButton>(10, 130, "Copy last section",
                                                [this] { copySection(static_cast<int>(stepperCopy->value())); });
  auto clearButton = std::make_shared<FlxButton>(10, 150, "Clear", [this] { clearSection(); });
  auto swapButton = std::make_shared<FlxButton>(10, 170, "Swap section", [this] { swapSection(); });

  auto tab = std::make_shared<FlxUI>("Section");
  for (const std::shared_ptr<FlxSprite>& widget : std::initializer_list<std::shared_ptr<FlxSprite>>{
           stepperLength, stepperSectionBPM, stepperCopy, check_mustHitSection, check_altAnim, check_changeBPM,
           copyButton, clearButton, swapButton})
    tab->add(widget);
  UI_box->addGroup(tab);
}

void ChartingState::addNoteUI() {
  writingNotesText = std::make_shared<FlxText>(20, 100, 0, "");
  writingNotesText->setFormat("Arial", 20, FlxColors::WHITE, "left", FlxTextBorderStyle::OUTLINE, FlxColors::BLACK);
  // With steps of 100 ms and a 16-step section, one press changes the sustain by 50 ms, up to 6400
  // ms. Both numbers are worked out once, when the tab is built.
  stepperSusLength = std::make_shared<FlxUINumericStepper>(10, 10, Conductor::stepCrochet / 2, 0, 0,
                                                           Conductor::stepCrochet * 4 * lengthInSteps());
  stepperSusLength->setValue(0);
  stepperSusLength->name = "note_susLength";
  auto apply = std::make_shared<FlxButton>(100, 10, "Apply");

  auto tab = std::make_shared<FlxUI>("Note");
  tab->add(writingNotesText);
  tab->add(stepperSusLength);
  tab->add(apply);
  UI_box->addGroup(tab);
}

// Receives events from the widgets and writes their values into the record. Check boxes are told
// apart by label and steppers by name, so renaming either in the tab builders cuts the link
// without an error. The two song check boxes match no label here; they work through their own
// callbacks.
void ChartingState::getEvent(const std::string& id, FlxBasic* sender, const Dynamic& data,
                             const std::vector<Dynamic>&) {
  if (id == FlxUICheckBox::CLICK_EVENT) {
    auto* box = dynamic_cast<FlxUICheckBox*>(sender);
    if (!box) return;
    const std::string label = box->labelText();
    if (label == "Alt Animation") section().altAnim = box->checked();
    else if (label == "Change BPM") section().changeBPM = box->checked();
    else if (label == "Must hit section") {
      section().mustHitSection = box->checked();
      updateHeads();
    }
    return;
  }
  if (id != FlxUINumericStepper::CHANGE_EVENT) return;
  auto* stepper = dynamic_cast<FlxUINumericStepper*>(sender);
  if (!stepper) return;
  double value = dyn::toFloat(data);
  const std::string& name = stepper->name;
  if (name == "section_length") {
    // The raised value also goes back to the stepper: entering 2 shows and stores 4.
    if (value <= 4) value = 4;
    stepper->setValue(value);
    section().lengthInSteps = static_cast<int>(value);
    updateGrid();
  } else if (name == "song_speed") {
    if (value <= 0) value = 0;
    _song->speed = value;
  } else if (name == "song_bpm") {
    if (value <= 0) value = 1;
    tempBpm = static_cast<int>(value);
    try {
      // The map is rebuilt from the record and can raise ChartError; the message is shown and the
      // editor stays open.
      Conductor::mapBPMChanges(*_song);
    } catch (const ChartError& error) {
      showMessage(error.what());
    }
    Conductor::changeBPM(static_cast<int>(value));
  } else if (name == "note_susLength") {
    ChartNote* note = selectedNote();
    // Nothing is selected, or the selection no longer points at a note, so there is nothing to
    // change.
    if (!note) return;
    if (value <= 0) value = 0;
    ChartEdits::setSustain(*note, value);
    updateGrid();
  } else if (name == "section_bpm") {
    // A tempo below 1 would be divided by later.
    value = std::max(1.0, std::trunc(value));
    // Shows the value that is really stored: 150.7 becomes 150, and 0 becomes 1.
    stepper->setValue(value);
    section().bpm = value;
    updateGrid();
  }
}

// Copies the current section into the widgets, so it has to run after curSection changes. The
// heads come last because updateHeads() reads the check box set here.
void ChartingState::updateSectionUI() {
  const SectionData& sec = section();
  stepperLength->setValue(sec.lengthInSteps);
  check_mustHitSection->setChecked(sec.mustHitSection);
  check_altAnim->setChecked(sec.altAnim);
  check_changeBPM->setChecked(sec.changeBPM);
  stepperSectionBPM->setValue(sec.bpm);
  updateHeads();
}

// Goes by the check box, not the record; a caller must have brought the box up to date first.
void ChartingState::updateHeads() {
  const bool mustHit = check_mustHitSection->checked();
  leftIcon->animation.play(mustHit ? "bf" : "dad");
  rightIcon->animation.play(mustHit ? "dad" : "bf");
}

void ChartingState::beatHit() {
  ZV_TRACE("beat");
  // A singing animation is not cut off: the idle one starts only when the present name does not
  // begin with "sing".
  if (!fmt::startsWith(player2->animation.name(), "sing")) player2->playAnim("idle");
  player1->dance();
  MusicBeatState::beatHit();
}

std::string ChartingState::message() const { return message_; }

// Can be called before create() has made the text; the message is then only kept and traced.
void ChartingState::showMessage(const std::string& text) {
  message_ = text;
  ZV_TRACE(text);
  if (messageTxt) messageTxt->setText(text);
}

// --- grid and editing ---

SectionData& ChartingState::section() { return _song->notes[curSection]; }

// Indexes without a range check, as section() does; create() and changeSection() keep curSection
// within the list.
int ChartingState::lengthInSteps() const { return _song->notes[curSection].lengthInSteps; }

// Built from the shown rows, not the stored length, so the drawn grid, the notes and the clicks
// use one scale when the two differ.
double ChartingState::gridHeight() const { return GRID_SIZE * EditorGrid::shownSteps(lengthInSteps()); }

// The result counts from the start of the section; addNote() adds sectionStartTime() to get a song
// time.
double ChartingState::getStrumTime(double y) const {
  return EditorGrid::getStrumTime(y, gridBG->y, gridHeight(), Conductor::stepCrochet);
}

// Takes a time within the section, not a song time. Passing a song time in a later section would
// give a place far off its grid.
double ChartingState::getYfromStrum(double time) const {
  return EditorGrid::getYfromStrum(time, gridBG->y, gridHeight(), Conductor::stepCrochet);
}

double ChartingState::sectionStartTime() const { return EditorGrid::sectionStartTime(*_song, curSection); }

int ChartingState::recalculateSteps() {
  const double position = FlxG::sound.music ? FlxG::sound.music->time() : Conductor::songPosition;
  // With Reach::After, a position exactly on a tempo event still counts from the event before it.
  curStep = SongClock::stepAt(position, SongClock::Reach::After);
  updateBeat();
  return curStep;
}

// The pointer leads into the section's vector, so adding or removing notes makes it invalid: fetch
// it again after each edit. A selection past the end of either list gives null.
ChartNote* ChartingState::selectedNote() {
  if (!selection_) return nullptr;
  if (selection_->section >= static_cast<int>(_song->notes.size())) return nullptr;
  auto& notes = _song->notes[selection_->section].sectionNotes;
  return selection_->index < notes.size() ? &notes[selection_->index] : nullptr;
}

// Keeps the selection on the same note after a removal. `removed` must hold indices from before
// it: with note 5 selected and 1 and 3 removed, the selection becomes 3; if 5 itself went, it is
// cleared.
void ChartingState::forgetRemoved(int sectionIndex, const std::vector<size_t>& removed) {
  if (!selection_ || selection_->section != sectionIndex) return;
  size_t before = 0;
  for (size_t index : removed) {
    if (index == selection_->index) {
      selection_.reset();
      return;
    }
    if (index < selection_->index) ++before;
  }
  selection_->index -= before;
}

// Returns a sprite even when the grid cannot be made, so callers can read its position without a
// null test.
std::shared_ptr<FlxSprite> ChartingState::makeGrid(int rows) {
  try {
    return FlxGridOverlay::createInPieces(GRID_SIZE, GRID_SIZE, GRID_SIZE * 8, GRID_SIZE * rows);
  } catch (const EngineError& error) {
    // Notes and clicks still work on the grid's rows; only its squares are missing.
    showMessage(error.what());
    return std::make_shared<FlxSprite>();
  }
}

void ChartingState::replaceGridSprites() {
  // The old sprite must leave the screen before the pointer is overwritten; afterwards nothing
  // here could name it for removal.
  remove(gridBG);
  gridBG = makeGrid(EditorGrid::shownSteps(lengthInSteps()));
  add(gridBG);
  remove(gridBlackLine);
  gridBlackLine = column(gridBG->x + GRID_SIZE * 4, gridBG->y, 2, gridHeight(), FlxColors::BLACK);
  add(gridBlackLine);
}

// Draws one entry of the current section. `index` is its place in the record, needed to recognise
// the selected note.
void ChartingState::addRenderedNote(const ChartNote& entry, size_t index) {
  const double sustain = ChartEdits::sustain(entry);
  auto note = std::make_shared<GridNote>(ChartEdits::time(entry), ChartEdits::lane(entry), sustain);
  note->setGraphicSize(GRID_SIZE, GRID_SIZE);
  note->updateHitbox();
  note->x = std::floor(static_cast<double>(note->lane) * GRID_SIZE);
  // Stored times count from the song's start, so the section's start goes in to place the note
  // within the grid.
  note->y = std::floor(getYfromStrum(
      EditorGrid::positionInSection(note->time, sectionStartTime(), Conductor::stepCrochet, lengthInSteps())));
  // The earlier sprite was destroyed by the redraw, so lastNote is pointed at the new one.
  if (selection_ && selection_->section == curSection && selection_->index == index) lastNote = note;
  curRenderedNotes->add(note);
  if (sustain <= 0) return;
  const double steps = EditorGrid::shownSteps(lengthInSteps());
  // A sustain of 400 ms with 100 ms steps fills a quarter of a 16-step section, so the bar is four
  // rows tall.
  const double height = EditorGrid::remap(sustain, 0, Conductor::stepCrochet * steps, 0, gridHeight());
  // Past the grid's height a bar shows nothing more.
  curRenderedSustains->add(column(note->x + GRID_SIZE / 2.0, note->y + GRID_SIZE, 8,
                                  std::fmax(1, std::floor(std::fmin(height, gridHeight()))), FlxColors::WHITE));
}

// Rebuilds all that depends on the current section, and must run after each change to its notes,
// length or tempo. Sprite pointers taken before the call refer to destroyed notes afterwards.
void ChartingState::updateGrid() {
  // Comes first because note heights are measured from the new grid's y.
  replaceGridSprites();
  for (auto& note : curRenderedNotes->members)
    if (note) note->destroy();
  curRenderedNotes->clear();
  for (auto& bar : curRenderedSustains->members)
    if (bar) bar->destroy();
  curRenderedSustains->clear();
  // Sets the step length before the notes are placed; with the previous section's tempo they would
  // land on wrong rows.
  Conductor::changeBPM(EditorGrid::sectionTempo(*_song, curSection));
  const auto& entries = section().sectionNotes;
  for (size_t i = 0; i < entries.size(); ++i) addRenderedNote(entries[i], i);
}

// With a note given, its values are copied into the current section. Without one, the time comes
// from dummyArrow's height and the lane from the mouse.
void ChartingState::addNote(const std::shared_ptr<GridNote>& note) {
  const double time = getStrumTime(dummyArrow->y) + sectionStartTime();
  // Left of the grid the lane becomes 0, right of it 7, so the entry keeps a lane the grid can
  // show.
  const int lane = std::clamp(static_cast<int>(std::floor(FlxG::mouse.x / GRID_SIZE)), 0, 7);
  auto& entries = section().sectionNotes;
  if (note) entries.push_back({note->time, static_cast<double>(note->lane), note->sustainLength});
  else entries.push_back({time, static_cast<double>(lane), 0});
  // Set before the redraw, which uses it to find the sprite for lastNote.
  selection_ = Selection{curSection, entries.size() - 1};
  updateGrid();
  stepperSusLength->setValue(ChartEdits::sustain(entries.back()));
  autosaveSong();
}

void ChartingState::deleteNote(const std::shared_ptr<GridNote>& note) {
  lastNote = note;
  // removeAt() runs first, as the argument, and returns the old indices that forgetRemoved() needs
  // to move or clear the selection.
  forgetRemoved(curSection, ChartEdits::removeAt(section(), note->time, note->lane));
  updateGrid();
}

// Finds the record's entry by time and lane; of several equal ones the last is selected. If none
// matches, the earlier selection stays.
void ChartingState::selectNote(const std::shared_ptr<GridNote>& note) {
  const long index = ChartEdits::findLast(section(), note->time, note->lane);
  if (index >= 0) selection_ = Selection{curSection, static_cast<size_t>(index)};
  updateGrid();
  if (ChartNote* selected = selectedNote()) stepperSusLength->setValue(ChartEdits::sustain(*selected));
}

void ChartingState::changeNoteSustain(double delta) {
  if (ChartNote* selected = selectedNote()) {
    // The result stops at 0: 100 ms changed by -150 gives 0, not -50. An entry without a stored
    // sustain is left as it is.
    if (selected->size() >= 3) ChartEdits::setSustain(*selected, std::max(0.0, ChartEdits::sustain(*selected) + delta));
    stepperSusLength->setValue(ChartEdits::sustain(*selected));
  }
  updateGrid();
}

// Appends at the end of the song and leaves curSection alone.
void ChartingState::addSection(int length) { _song->notes.push_back(ChartEdits::newSection(*_song, length)); }

void ChartingState::copySection(int distance) {
  // The copy may land in a section other than the current one when the distance is larger than
  // curSection. The redraw still shows the current one.
  if (!ChartEdits::copySection(*_song, curSection, distance, Conductor::stepCrochet))
    showMessage("Nothing to copy: no section " + std::to_string(distance) + " back from here");
  updateGrid();
}

void ChartingState::clearSection() {
  section().sectionNotes.clear();
  // A selection in another section still points at its note and is kept.
  if (selection_ && selection_->section == curSection) selection_.reset();
  updateGrid();
}

void ChartingState::clearSong() {
  for (auto& s : _song->notes) s.sectionNotes.clear();
  selection_.reset();
  updateGrid();
}

void ChartingState::swapSection() {
  // Entries keep their number and order, so the selection stays valid without adjustment.
  ChartEdits::swapSides(section());
  updateGrid();
}

void ChartingState::changeSection(int index, bool seekAudio) {
  ZV_TRACE("changing section" + std::to_string(index));
  // Checked before curSection is assigned, so stepping past either end changes nothing.
  if (index < 0 || index >= static_cast<int>(_song->notes.size())) {
    ZV_TRACE("bro wtf I AM NULL");
    return;
  }
  ZV_TRACE("naw im not null");
  curSection = index;
  // Brings in the new section's tempo before the current step is counted again below.
  updateGrid();
  // Without seekAudio the tracks keep their position and go on as they were; only the view
  // changes.
  if (seekAudio) {
    pauseTracks();
    seekTo(sectionStartTime());
    updateCurStep();
  }
  updateGrid();
  updateSectionUI();
}

// Pauses and returns to the start of the current section or, with toSongStart, to time 0 and
// section 0. The second redraw is needed because curSection may have changed since the first.
void ChartingState::resetSection(bool toSongStart) {
  updateGrid();
  pauseTracks();
  double position = sectionStartTime();
  if (toSongStart) {
    position = 0;
    curSection = 0;
  }
  seekTo(position);
  updateCurStep();
  updateGrid();
  updateSectionUI();
}

void ChartingState::pauseTracks() {
  if (FlxG::sound.music) FlxG::sound.music->pause();
  if (vocals) vocals->pause();
}

// Moves both tracks and the song clock to one position, so they agree. With 90000 ms of music,
// 95000 becomes 90000 and -20 becomes 0.
void ChartingState::seekTo(double milliseconds) {
  double position = std::max(0.0, milliseconds);
  const auto& music = FlxG::sound.music;
  // The length limits the position only once it is known; a length of 0 would pull every seek back
  // to the start.
  if (music && music->loaded() && music->length() > 0) position = std::min(position, music->length());
  if (music) music->setTime(position);
  if (vocals) vocals->setTime(position);
  Conductor::songPosition = position;
}

// --- chart in and out, audio ---

void ChartingState::autosaveSong() {
  // Stored as chart text, the form loadAutosave() parses. It stays in memory until the flush
  // writes it out.
  FlxG::save.set(SaveData::autosave, _song->toChartText());
  if (!FlxG::save.flush()) showMessage("Autosave could not be written");
}

void ChartingState::saveLevel() {
  const std::string text = fmt::trim(_song->toChartText());
  if (text.empty()) return;
  const std::string name = ChartExport::suggestedName(_song->song);
  // Replacing the pointer also destroys a dialog from an earlier save that is still waiting.
  _file = saveDialogFactory ? saveDialogFactory() : nullptr;
  if (!_file) {
    // No dialog on this desktop: the chart goes beside the save record.
    finishSave((ChartExport::fallbackFolder() / name).string());
    return;
  }
  // The answer arrives later, through pollSave(). finishSave() builds the text anew, so edits made
  // while the dialog is open are saved too.
  _file->open(name);
  showMessage("Choose where to save " + name);
}

// Meant to be called repeatedly. A pending dialog is kept for the next call; any other answer is
// handled once and the dialog dropped.
void ChartingState::pollSave() {
  if (!_file) return;
  const SaveDialog::Result result = _file->poll();
  switch (result.state) {
    case SaveDialog::State::Pending: return;
    case SaveDialog::State::Chosen: finishSave(result.path); break;
    case SaveDialog::State::Cancelled: showMessage("Save cancelled"); break;
    case SaveDialog::State::Failed: showMessage("Save failed: " + result.message); break;
  }
  _file.reset();
}

void ChartingState::finishSave(const std::string& path) {
  std::error_code ignored;
  const std::filesystem::path file = path;
  // The error is ignored because a folder that is still missing makes the write below fail, and
  // that failure is reported.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  if (auto error = ChartExport::writeAtomically(file, fmt::trim(_song->toChartText())))
    showMessage("Save failed: " + *error);
  else
    showMessage("Saved " + path);
}

void ChartingState::loadAutosave() {
  const Dynamic& saved = FlxG::save.get(SaveData::autosave);
  if (!saved.is_string()) {
    showMessage("No autosave to load");
    return;
  }
  try {
    // The assignment happens only after parsing succeeds, so a bad autosave leaves the present
    // chart in place.
    PlayState::SONG = std::make_shared<SongData>(Song::parseJSONshit(saved.get<std::string>()));
  } catch (const ChartError& error) {
    showMessage(std::string("The autosave is not a chart: ") + error.what());
    return;
  }
  // The new state's create() picks the chart up from PlayState::SONG.
  FlxG::switchState(std::make_shared<ChartingState>());
}

void ChartingState::loadJson(const std::string& song) {
  const std::string name = fmt::toLower(song);
  if (!ChartExport::isSafeTitle(name)) {
    showMessage("Not loaded: the song title \"" + song + "\" cannot name a chart");
    return;
  }
  try {
    // The lower-case title serves as folder and file name: "Bopeebo" loads bopeebo/bopeebo.
    PlayState::SONG = std::make_shared<SongData>(Song::loadFromJson(name, name));
  } catch (const EngineError& error) {
    showMessage(std::string("Chart not loaded: ") + error.what());
    return;
  }
  FlxG::switchState(std::make_shared<ChartingState>());
}

// Stops and drops the old audio before testing the title. After a refusal the editor therefore
// runs without vocals, which is why other functions test `vocals` for null.
void ChartingState::loadSong(const std::string& song) {
  if (FlxG::sound.music) FlxG::sound.music->stop();
  if (vocals) {
    vocals->destroy();
    vocals.reset();
  }
  if (!ChartExport::isSafeTitle(song)) {
    showMessage("No audio: the song title \"" + song + "\" cannot name a song folder");
    return;
  }
  FlxG::sound.playMusic(Paths::inst(song), 0.6);
  vocals = FlxG::sound.load(Paths::voices(song));
  // Playback started with playMusic(), so it is paused here; loading a song leaves the editor
  // standing still.
  pauseTracks();
  // Both tracks wait at the song's start, however long the mixer ran before the pause.
  FlxG::sound.music->setTime(0);
  vocals->setTime(0);
  // At the end of the music both tracks are paused and rewound, then the section is shown afresh.
  // The callback captures this state, and `vocals` is tested when it runs, not when it is set.
  FlxG::sound.music->onComplete = [this] {
    if (vocals) {
      vocals->pause();
      vocals->setTime(0);
    }
    FlxG::sound.music->pause();
    FlxG::sound.music->setTime(0);
    changeSection();
  };
}
