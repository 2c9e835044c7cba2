// The editor screen frame by frame: its widgets' events, the mouse on the grid, the
// keys, the play-test, the export and the autosave.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Conductor.h"
#include "core/SaveData.h"
#include "editor/ChartEdits.h"
#include "editor/SaveDialog.h"
#include "editor/GridNote.h"
#include "engine/assets/Assets.h"
#include "engine/audio/FlxSound.h"
#include "engine/core/Format.h"
#include "engine/save/FlxSave.h"
#include "engine/group/FlxSpriteGroup.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/ui/FlxGridOverlay.h"
#include "engine/ui/FlxUICheckBox.h"
#include "engine/ui/FlxUIInputText.h"
#include "engine/ui/FlxUINumericStepper.h"
#include "engine/ui/FlxUITabMenu.h"
#include "editor/EditorFixture.h"
#include "stage/HealthIcon.h"

namespace fs = std::filesystem;

namespace {

using EditorScreen = EditorFixture;

// Audio positions are whole samples.
constexpr double kSampleMs = 1.0;

// The tests from here on open the editor through the fixture, drive it with simulated input,
// direct event calls or field changes, run frames where it has to react, and then compare the
// chart in _song. The reference that open returns stands for one screen only: after a reload or a
// play-test another screen is current and must be fetched again. Here a null chart yields the
// built-in one, with a single empty section of 16 steps, each drawn 40 pixels high.
TEST_F(EditorScreen, WithoutAChartItOpensTheTestChartOnTheNoteTab) {
  ChartingState& e = open(nullptr);
  EXPECT_EQ(e._song->song, "Test");
  EXPECT_EQ(e._song->bpm, 150);
  ASSERT_EQ(e._song->notes.size(), 1u);
  EXPECT_EQ(e._song->notes[0].lengthInSteps, 16);
  EXPECT_TRUE(e._song->notes[0].sectionNotes.empty());
  EXPECT_EQ(e.UI_box->selectedTab(), 0);
  EXPECT_EQ(e.UI_box->selectedTabName(), "Note");
  EXPECT_EQ(e.UI_box->tabs()[2].name, "Song");
  EXPECT_EQ(e.gridBG->height, 640);

  // lastSection is static and outlives a screen, so it can point beyond a shorter chart. With one
  // section, 10 has to come down to 0.
  ChartingState::lastSection = 10;  // left from a longer chart
  ChartingState& again = open(nullptr);
  EXPECT_EQ(again.curSection, 0) << "a remembered section past the chart's end shows its last section";
}

TEST_F(EditorScreen, OpeningAndSavingKeepsTheChartAsLoaded) {
  // The input holds what a careless round trip would lose: a fractional tempo, a fractional note
  // time and the unknown key "cue". Whole numbers such as 2.0 are expected back as 2.
  const std::string file =
      R"({"song":{"song":"Hopbeat","bpm":150.5,"speed":2.0,"notes":[{"sectionNotes":[[100.25,4,0.0]],)"
      R"("mustHitSection":true,"lengthInSteps":16,"cue":"x"}],"player1":"bf","player2":"dad","needsVoices":true}})";
  // Opening the chart adds one empty section behind the last, which takes the song's tempo, so the
  // saved text differs from the input by this piece too.
  const std::string appended =
      R"(,{"sectionNotes":[],"lengthInSteps":16,"typeOfSection":0,"mustHitSection":true,"bpm":150.5,)"
      R"("changeBPM":false,"altAnim":false})";
  ChartingState& e = open(std::make_shared<SongData>(Song::parseJSONshit(file)));
  harness_->runFrames(10);
  std::string expected = R"({"song":{"song":"Hopbeat","bpm":150.5,"speed":2,"notes":[{"sectionNotes":[[100.25,4,0]],)"
                         R"("mustHitSection":true,"lengthInSteps":16,"cue":"x"})" +
                         appended + R"(],"player1":"bf","player2":"dad","needsVoices":true}})";
  EXPECT_EQ(e._song->toChartText(), expected) << "a fractional tempo survives the editor's frames";
}

TEST_F(EditorScreen, WritingModeReplacesOnlyTheSameLane) {
  ChartingState& e = open(chart("hopbeat"));
  FlxG::sound.music->setTime(500);
  // Lanes 0 and 4 hold notes at the same time. LEFT writes lane 0, so the old note there gives way
  // to a new one at the end of the list, while lane 4 stays untouched.
  e._song->notes[0].sectionNotes = {{500, 0, 0}, {500, 4, 0}};
  harness_->tap(FlxKey::ALT);
  ASSERT_TRUE(e.writingNotes);
  harness_->tap(FlxKey::LEFT);
  EXPECT_EQ(e._song->notes[0].sectionNotes, (std::vector<ChartNote>{{500, 4, 0}, {500, 0, 0}}));
  EXPECT_EQ(e.curSection, 0) << "writing mode keeps the arrows off the section jump";
}

TEST_F(EditorScreen, StepperAndCheckBoxEvents) {
  ChartingState& e = open(nullptr);
  // Hands the event straight to the screen, without changing the stepper itself first.
  auto send = [&](FlxUINumericStepper& stepper, double value) {
    e.getEvent(FlxUINumericStepper::CHANGE_EVENT, &stepper, value, {});
  };
  // A length of 1 is raised to 4, and the corrected number must also reach the stepper and the
  // grid: 4 rows of 40 pixels make 160.
  send(*e.stepperLength, 1);
  EXPECT_EQ(e._song->notes[0].lengthInSteps, 4);
  EXPECT_EQ(e.stepperLength->value(), 4);
  EXPECT_EQ(e.gridBG->height, 160);
  send(*e.stepperLength, 32);
  EXPECT_EQ(e._song->notes[0].lengthInSteps, 32);

  send(*e.stepperSectionBPM, 0);
  EXPECT_EQ(e._song->notes[0].bpm, 1) << "a section tempo below 1 is never stored";
  // The tempo is cut to a whole number, not rounded, so 97.8 gives 97 and not 98.
  send(*e.stepperSectionBPM, 97.8);
  EXPECT_EQ(e._song->notes[0].bpm, 97);

  // The song tempo waits in tempBpm and reaches the chart only with the next frame, which is why a
  // frame is run before the second check.
  send(*e.stepperBPM, 0);
  EXPECT_EQ(e.tempBpm, 1);
  harness_->runFrames(1);
  EXPECT_EQ(e._song->bpm, 1) << "the frame writes the song tempo back";

  const std::string before = e._song->toChartText();
  send(*e.stepperSusLength, 200);
  EXPECT_EQ(e._song->toChartText(), before) << "no entry selected: nothing changes";

  // The box is changed first and the event sent separately, because here no mouse click does both.
  e.check_mustHitSection->setChecked(false);
  e.getEvent(FlxUICheckBox::CLICK_EVENT, e.check_mustHitSection.get(), false, {});
  EXPECT_FALSE(e._song->notes[0].mustHitSection);
  EXPECT_EQ(e.leftIcon->animation.name(), "dad");
  e.check_altAnim->setChecked(true);
  e.getEvent(FlxUICheckBox::CLICK_EVENT, e.check_altAnim.get(), true, {});
  EXPECT_TRUE(e._song->notes[0].altAnim);
}

TEST_F(EditorScreen, AltTogglesWritingModeOnlyOnTheNoteTab) {
  ChartingState& e = open(nullptr);
  // The other two tabs are tried first, while writing mode is still off, so any reaction to ALT
  // there would show.
  for (int tab : {1, 2}) {
    e.UI_box->setSelectedTab(tab);
    harness_->tap(FlxKey::ALT);
    EXPECT_FALSE(e.writingNotes) << "tab " << tab;
  }
  e.UI_box->setSelectedTab(0);
  harness_->tap(FlxKey::ALT);
  EXPECT_TRUE(e.writingNotes);
  harness_->press(FlxKey::SHIFT);
  harness_->tap(FlxKey::TAB);
  harness_->release(FlxKey::SHIFT);
  EXPECT_EQ(e.UI_box->selectedTab(), 2) << "SHIFT+TAB wraps backwards";
}

TEST_F(EditorScreen, ClickingALaneRemovesOnlyItsNoteAndUndoKeepsTheOtherSide) {
  auto song = std::make_shared<SongData>(*chart("hopbeat"));
  song->notes[0].sectionNotes = {{300, 2, 0}, {300, 6, 0}};
  ChartingState& e = open(song);
  ASSERT_DOUBLE_EQ(Conductor::stepCrochet, 100);
  // The point lies in the middle of a cell: x = 100 is column 2, and y = 140 is row 3, which
  // begins at 300 ms. The note in lane 6 shares that time and must stay.
  clickWorld(2 * 40 + 20, 120 + 20);
  EXPECT_EQ(e._song->notes[0].sectionNotes, (std::vector<ChartNote>{{300, 6, 0}}));
  harness_->press(FlxKey::CONTROL);
  harness_->tap(FlxKey::Z);
  EXPECT_EQ(e._song->notes[0].sectionNotes, (std::vector<ChartNote>{{300, 6, 0}, {300, 2, 0}}))
      << "undo brings the note back in its own lane";
  // With CONTROL still held, a second Z reverses the first one and takes the note out again.
  harness_->tap(FlxKey::Z);
  harness_->release(FlxKey::CONTROL);
  EXPECT_EQ(e._song->notes[0].sectionNotes, (std::vector<ChartNote>{{300, 6, 0}}));
}

TEST_F(EditorScreen, ClicksAddSelectAndSustainNotes) {
  ChartingState& e = open(nullptr);
  // y = 150 lies three quarters down row 3, yet the note gets the row's start: 120 / 40 * 100 =
  // 300 ms.
  clickWorld(5 * 40 + 10, 120 + 30);
  ASSERT_EQ(e._song->notes[0].sectionNotes, (std::vector<ChartNote>{{300, 5, 0}})) << "snapped to the row";
  harness_->tap(FlxKey::E);
  EXPECT_EQ(e._song->notes[0].sectionNotes[0], (ChartNote{300, 5, 100})) << "E adds a step";
  // The stepper sets the sustain to 250 outright; the E that follows adds one step of 100 to it.
  e.getEvent(FlxUINumericStepper::CHANGE_EVENT, e.stepperSusLength.get(), 250, {});
  harness_->tap(FlxKey::E);
  EXPECT_EQ(e._song->notes[0].sectionNotes[0], (ChartNote{300, 5, 350}));
  // Four steps of 100 from 350 would end at -50, so the last press has to stop at 0. No sustain
  // bar may remain for a length of 0.
  harness_->tap(FlxKey::Q);
  harness_->tap(FlxKey::Q);
  harness_->tap(FlxKey::Q);
  harness_->tap(FlxKey::Q);
  EXPECT_EQ(e._song->notes[0].sectionNotes[0], (ChartNote{300, 5, 0})) << "never below 0";
  EXPECT_EQ(e.curRenderedSustains->length(), 0);
  clickWorld(0, 40 + 10);
  EXPECT_EQ(e._song->notes[0].sectionNotes.size(), 1u) << "the grid's border line adds nothing";
  // The autosave is chart text, so it is parsed again and its notes are compared.
  const auto autosave = FlxG::save.get(SaveData::autosave);
  ASSERT_TRUE(autosave.is_string());
  EXPECT_EQ(Song::parseJSONshit(autosave.get<std::string>()).notes[0].sectionNotes,
            (std::vector<ChartNote>{{300, 5, 0}}))
      << "the autosave is written when a note is added";
}

TEST_F(EditorScreen, WheelAndKeysSeekWithinTheSong) {
  ChartingState& e = open(chart("hopbeat"));
  auto& music = FlxG::sound.music;
  ASSERT_TRUE(music && music->loaded());
  ASSERT_DOUBLE_EQ(Conductor::stepCrochet, 100);
  music->setTime(1000);
  // One wheel notch moves 40 ms, and scrolling up goes back in the song.
  FlxG::mouse.onWheel(1);
  harness_->runFrames(1);
  EXPECT_NEAR(music->time(), 960, kSampleMs);

  music->setTime(1000);
  harness_->press(FlxKey::W);
  // At 120 frames per second, 60 frames are half a second. The position falls by 350 ms in that
  // time, a rate of 700 ms per second, and the vocals must follow the music.
  harness_->runFrames(60);
  harness_->release(FlxKey::W);
  harness_->runFrames(1);
  EXPECT_NEAR(music->time(), 650, kSampleMs) << "W held half a second";
  EXPECT_NEAR(e.vocals->time(), music->time(), kSampleMs);

  music->setTime(1000);
  harness_->press(FlxKey::SHIFT);
  // With SHIFT a single tap moves 200 ms at once, not the few milliseconds that one frame of
  // holding the key gives.
  harness_->tap(FlxKey::S);
  harness_->release(FlxKey::SHIFT);
  EXPECT_NEAR(music->time(), 1200, kSampleMs);

  music->setTime(100);
  // Five notches would move back 200 ms from 100, which is before the start.
  FlxG::mouse.onWheel(5);
  harness_->runFrames(1);
  EXPECT_NEAR(music->time(), 0, kSampleMs) << "never before the start";
  FlxG::mouse.onWheel(-1000000);
  harness_->runFrames(1);
  EXPECT_NEAR(music->time(), music->length(), kSampleMs) << "never past the end";
  EXPECT_EQ(e.curSection, 0) << "seeks do not change the section shown";
}

TEST_F(EditorScreen, PlayingPastTheLastSectionAppendsOne) {
  auto song = chart("hopbeat");
  // Cut to one section, the chart has two after opening, which cover 0 to 3200 ms. The position
  // 3250 set below is therefore just past its end.
  song->notes.resize(1);
  ChartingState& e = open(song);
  ASSERT_EQ(e._song->notes.size(), 2u) << "opening appends one section";
  FlxG::sound.music->setTime(3250);
  // Several frames run beyond the end, yet only one section may be added, not one for each frame.
  harness_->runFrames(4);
  EXPECT_EQ(e._song->notes.size(), 3u);
  EXPECT_EQ(e.curSection, 2);
  EXPECT_EQ(e._song->notes[2].lengthInSteps, 16);
}

TEST_F(EditorScreen, EnterPlayTestsTheEditedChartAsAFreshSong) {
  ChartingState& e = open(chart("hopbeat"));
  e.changeSection(2);
  // This copy of the shared pointer keeps the chart reachable once the editor is gone. The
  // comparison below is by pointer, so an equal copy of the chart would fail.
  auto edited = e._song;
  // These flags are set as if left over from a replay and a story week; starting the play-test has
  // to reset all three.
  PlayState::loadRep = true;
  PlayState::isStoryMode = true;
  PlayState::storyPlaylist = {"Hopbeat", "Ricochet"};
  harness_->tap(FlxKey::ENTER);
  // The screen has been switched by now, so e must not be used below; what follows reads static
  // members only.
  auto* play = dynamic_cast<PlayState*>(FlxG::state().get());
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(ChartingState::lastSection, 2);
  EXPECT_EQ(PlayState::SONG, edited) << "the play screen plays the edited record itself";
  EXPECT_FALSE(PlayState::loadRep);
  EXPECT_FALSE(PlayState::isStoryMode);
  EXPECT_TRUE(PlayState::storyPlaylist.empty());
}

TEST_F(EditorScreen, TypingInTheTitleRenamesButDoesNotChangeSections) {
  ChartingState& e = open(chart("hopbeat"));
  focusTitle(e);
  // Typed text and key presses arrive by separate routes, so both are sent. D is also the shortcut
  // for the next section, which must not fire while the title has the focus.
  FlxG::keys.onText("d");
  harness_->tap(FlxKey::D);
  EXPECT_EQ(e._song->song, "Hopbeatd");
  EXPECT_EQ(e.curSection, 0);
}

TEST_F(EditorScreen, KeysWorkAgainOnceTheTitleBoxIsLeft) {
  // ENTER and ESCAPE give the focus up without acting as shortcuts; a click on the grid
  // is the other way out.
  for (const FlxKey leave : {FlxKey::ENTER, FlxKey::ESCAPE, FlxKey::NONE}) {
    const std::string how = leave == FlxKey::NONE ? "click" : FlxKeys::name(leave);
    ChartingState& e = open(chart("hopbeat"));
    focusTitle(e);
    FlxG::keys.onText("x");
    harness_->runFrames(1);
    // NONE stands for the case without a key, where the grid click below is what takes the focus
    // away.
    if (leave != FlxKey::NONE) {
      harness_->tap(leave);
      EXPECT_FALSE(e.typingShit->hasFocus()) << how;
      // The address is compared because ENTER, acting as a shortcut, would have replaced the
      // editor with the play screen.
      ASSERT_EQ(&editor(), &e) << how << " left the editor";
    }
    clickWorld(7 * 40 + 20, 3 * 40 + 20);
    EXPECT_FALSE(e.typingShit->hasFocus()) << how;
    harness_->tap(FlxKey::D);
    EXPECT_EQ(e.curSection, 1) << how;
    EXPECT_EQ(e._song->song, "Hopbeatx") << how;
  }
}

TEST_F(EditorScreen, AFocusedTextFieldTakesEveryKeyAlone) {
  // Each key typed into the title box: its letter (if any) lands in the title and no
  // shortcut acts on the chart, the tabs, the tracks or the screen.
  struct Case {
    FlxKey key;
    const char* typed;
  };
  // Keys with an empty text, such as TAB or the arrows, type nothing, so for them the title has to
  // stay "Hopbeat".
  const Case cases[] = {{FlxKey::E, "e"},     {FlxKey::Q, "q"},     {FlxKey::TAB, ""},   {FlxKey::SPACE, " "},
                        {FlxKey::R, "r"},     {FlxKey::S, "s"},     {FlxKey::W, "w"},    {FlxKey::D, "d"},
                        {FlxKey::A, "a"},     {FlxKey::RIGHT, ""},  {FlxKey::LEFT, ""},  {FlxKey::Z, "z"},
                        {FlxKey::ALT, ""}};
  for (const Case& c : cases) {
    const std::string key = FlxKeys::name(c.key);
    auto song = chart("hopbeat");
    // The sustain of 100 leaves room both ways, so an E or Q that got through would change it.
    song->notes[0].sectionNotes = {{300, 2, 100}};
    ChartingState& e = open(song);
    // With CONTROL held a click selects the note; a plain click would delete it.
    harness_->press(FlxKey::CONTROL);
    clickWorld(2 * 40 + 20, 120 + 20);
    harness_->release(FlxKey::CONTROL);
    ASSERT_NE(e.selectedNote(), nullptr) << key;
    // From 1000 ms a seek in either direction, or a jump to the start, would show in the time
    // checked below.
    FlxG::sound.music->setTime(1000);
    focusTitle(e);
    // Undo needs CONTROL together with Z, so only this case holds it. The release after the tap
    // runs for every case.
    if (c.key == FlxKey::Z) harness_->press(FlxKey::CONTROL);
    FlxG::keys.onText(c.typed);
    harness_->tap(c.key);
    harness_->release(FlxKey::CONTROL);
    ASSERT_EQ(&editor(), &e) << key << " left the editor";
    EXPECT_TRUE(e.typingShit->hasFocus()) << key;
    EXPECT_EQ(e._song->song, std::string("Hopbeat") + c.typed) << key;
    EXPECT_EQ(e._song->notes[0].sectionNotes, (std::vector<ChartNote>{{300, 2, 100}})) << key;
    EXPECT_EQ(e.UI_box->selectedTab(), 2) << key;
    EXPECT_EQ(e.curSection, 0) << key;
    EXPECT_FALSE(e.writingNotes) << key;
    EXPECT_FALSE(FlxG::sound.music->playing()) << key;
    EXPECT_NEAR(FlxG::sound.music->time(), 1000, kSampleMs) << key;
  }
}

TEST_F(EditorScreen, AFocusedStepperFieldKeepsWritingModeAndTheLanesOff) {
  ChartingState& e = open(chart("hopbeat"));
  // Writing mode is switched on before a field has the focus, as ALT does nothing to it
  // afterwards.
  harness_->tap(FlxKey::ALT);
  ASSERT_TRUE(e.writingNotes);
  FlxG::sound.music->setTime(500);
  e._song->notes[0].sectionNotes.clear();
  harness_->click(650 + 20, 50 + 4);  // the sustain field of the Note tab
  // ENTER comes last because it gives up the focus; any key after it would act on the chart again.
  for (FlxKey key : {FlxKey::LEFT, FlxKey::DOWN, FlxKey::UP, FlxKey::RIGHT, FlxKey::ALT, FlxKey::ENTER}) {
    harness_->tap(key);
    EXPECT_TRUE(e._song->notes[0].sectionNotes.empty()) << FlxKeys::name(key) << " wrote a note";
  }
  EXPECT_TRUE(e.writingNotes) << "ALT in the field left writing mode";
  ASSERT_EQ(&editor(), &e) << "ENTER in the field started the play-test";
  // The same key that wrote nothing inside the field now adds a note, which shows that the focus
  // was the only thing holding it back.
  harness_->tap(FlxKey::LEFT);
  EXPECT_EQ(e._song->notes[0].sectionNotes.size(), 1u) << "the lanes write again once the field is left";
}

TEST_F(EditorScreen, LeavingAStepperFieldUntypedKeepsTheChartsValue) {
  auto song = chart("hopbeat");
  // This value and the sustain below have digits that a field showing a rounded number would drop,
  // so storing the shown text on leaving would alter the chart.
  song->speed = 2.35;
  song->notes[0].sectionNotes = {{300, 2, 115.3846}};
  ChartingState& e = open(song);
  harness_->press(FlxKey::CONTROL);
  clickWorld(2 * 40 + 20, 120 + 20);
  harness_->release(FlxKey::CONTROL);
  ASSERT_NE(e.selectedNote(), nullptr);
  // Enters a field with one click and leaves it with a second, typing nothing in between.
  const auto visitField = [&](double x, double y) {
    harness_->click(x, y);
    harness_->click(900, 400);  // the panel's empty part
  };
  visitField(650 + 20, 50 + 4);
  EXPECT_EQ(e._song->notes[0].sectionNotes[0], (ChartNote{300, 2, 115.3846})) << "the sustain field";
  e.UI_box->setSelectedTab(2);
  harness_->runFrames(1);
  visitField(650 + 20, 120 + 4);
  EXPECT_EQ(e._song->speed, 2.35) << "the speed field";

  e.UI_box->setSelectedTab(0);
  harness_->runFrames(1);
  harness_->click(650 + 20, 50 + 4);
  // The typed 0 lands behind the 115 shown in the field, and leaving it stores 1150. The fraction
  // is lost here because the text was really edited.
  FlxG::keys.onText("0");
  harness_->runFrames(1);
  harness_->click(900, 400);
  EXPECT_EQ(e._song->notes[0].sectionNotes[0], (ChartNote{300, 2, 1150})) << "what is typed is taken";
}

TEST_F(EditorScreen, OneClickDeletesOneOfTwoStackedNotes) {
  auto song = chart("hopbeat");
  // Two notes share time and lane and differ only in sustain, which tells them apart: the first
  // click removes the earlier entry and the second click the other.
  song->notes[0].sectionNotes = {{300, 2, 0}, {300, 2, 50}};
  ChartingState& e = open(song);
  clickWorld(2 * 40 + 20, 120 + 20);
  EXPECT_EQ(e._song->notes[0].sectionNotes, (std::vector<ChartNote>{{300, 2, 50}}));
  clickWorld(2 * 40 + 20, 120 + 20);
  EXPECT_TRUE(e._song->notes[0].sectionNotes.empty());
}

TEST_F(EditorScreen, SectionsTallerThanATextureDrawAndEdit) {
  struct Case {
    int length, shownRows;
  };
  // The grid shows between 1 and 999 rows: 50,000,000 steps are drawn as 999 and -3 as 1, while
  // the chart keeps the number it came with.
  for (const Case c : {Case{64, 64}, Case{999, 999}, Case{50'000'000, 999}, Case{-3, 1}}) {
    auto song = chart("hopbeat");
    song->notes[0].lengthInSteps = c.length;
    // A sustain and a lane no grid can show.
    song->notes[0].sectionNotes = {{300, 2, 1e300}, {400, 2'000'000'000, 0}};
    ChartingState& e = open(song);
    // Frames have to be drawn here, since textures too tall to create matter only when they are
    // rendered.
    harness_->setDrawing(true);
    harness_->runFrames(3);
    const std::string what = std::to_string(c.length) + " steps";
    EXPECT_EQ(e.gridBG->height, 40.0 * c.shownRows) << what;
    // The grid is a group of pieces, each within the height limit, whose sum gives the full
    // height.
    auto pieces = std::dynamic_pointer_cast<FlxSpriteGroup>(e.gridBG);
    ASSERT_TRUE(pieces) << what;
    for (const auto& piece : pieces->members())
      EXPECT_LE(piece->graphic()->height(), FlxGridOverlay::kMaxPieceHeight) << what;
    // The image is at most one pixel high and is stretched to size, so a tall grid needs no tall
    // texture.
    EXPECT_LE(e.gridBlackLine->graphic()->height(), 1) << what;
    e.curRenderedSustains->forEach([&](const std::shared_ptr<FlxSprite>& bar) {
      EXPECT_LE(bar->height, e.gridBG->height) << what;
      EXPECT_LE(bar->graphic()->height(), 1) << what;
    });
    EXPECT_EQ(e._song->notes[0].lengthInSteps, c.length) << "the chart keeps its number";

    const int row = c.shownRows - 1;
    // Clicks the last visible row, so the whole height must accept input.
    clickWorld(5 * 40 + 10, row * 40 + 10);
    const auto& notes = e._song->notes[0].sectionNotes;
    ASSERT_EQ(notes.size(), 3u) << what;
    // The visible rows share the section's 1600 ms. With 64 rows, row 63 starts at 63 * 1600 / 64
    // = 1575 ms; with a single row the note lands at 0.
    EXPECT_NEAR(notes.back()[0], row * 16 * 100.0 / c.shownRows, 1e-6) << what;
    EXPECT_EQ(notes.back()[1], 5) << what;
  }
}

// Gives its fixed answer at the first poll and records the suggested name. It does not own the
// string behind opened_, which must still exist when open is called.
class FakeDialog : public SaveDialog {
 public:
  explicit FakeDialog(Result answer, std::string* opened) : answer_(std::move(answer)), opened_(opened) {}
  void open(const std::string& name) override { *opened_ = name; }
  Result poll() override { return answer_; }

 private:
  Result answer_;
  std::string* opened_;
};

TEST_F(EditorScreen, ExportThroughTheDialogWritesTheChartText) {
  const fs::path target = session_->workDir() / "out" / "picked.json";
  struct Case {
    const char* what;
    SaveDialog::Result answer;
    const char* message;
    bool written;
  };
  const Case cases[] = {
      {"chosen", {SaveDialog::State::Chosen, target.string(), ""}, "Saved ", true},
      {"cancelled", {SaveDialog::State::Cancelled, "", ""}, "Save cancelled", false},
      {"failed", {SaveDialog::State::Failed, "", "no display"}, "Save failed: no display", false},
  };
  for (const auto& c : cases) {
    // A file written by an earlier case would make the existence check meaningless for a case that
    // should write nothing.
    fs::remove(target);
    ChartingState& e = open(chart("hopbeat"));
    std::string opened;
    e.saveDialogFactory = [&] { return std::make_unique<FakeDialog>(c.answer, &opened); };
    e.saveLevel();
    EXPECT_EQ(opened, "hopbeat.json") << c.what;
    // saveLevel only opens the dialog. The answer is fetched by the next frame, so the export is
    // still pending here even though the fake is ready at once.
    EXPECT_TRUE(e.savePending());
    harness_->runFrames(1);
    EXPECT_FALSE(e.savePending()) << c.what;
    // Finding the text at position 0 makes this a prefix check, which leaves the path after "Saved
    // " open.
    EXPECT_EQ(e.message().rfind(c.message, 0), 0u) << c.what << ": " << e.message();
    EXPECT_EQ(fs::exists(target), c.written) << c.what;
    if (c.written) {
      std::ifstream in(target);
      std::stringstream text;
      text << in.rdbuf();
      EXPECT_EQ(text.str(), e._song->toChartText());
    }
  }
}

TEST_F(EditorScreen, ExportWithoutADialogGoesToTheSaveFolder) {
  ChartingState& e = open(nullptr);
  // A factory that returns null means there is no dialog. The chart is then written within
  // saveLevel itself, so no frame is run before the checks.
  e.saveDialogFactory = [] { return std::unique_ptr<SaveDialog>(); };
  e.saveLevel();
  const fs::path expected = FlxSave::rootFolder() / "charts" / "test.json";
  EXPECT_TRUE(fs::exists(expected));
  EXPECT_NE(e.message().find(expected.string()), std::string::npos) << e.message();

  e._song->song = "../../Escape";
  e.saveLevel();
  const fs::path kept = FlxSave::rootFolder() / "charts" / ".._.._escape.json";
  EXPECT_TRUE(fs::exists(kept)) << "a title with separators saves under a name that stays in the folder";
  EXPECT_EQ(e.message(), "Saved " + kept.string());
}

TEST_F(EditorScreen, TitlesWithAColonOrDotsInsideSaveReloadAndLoadTheirAudio) {
  const fs::path mods = session_->workDir() / "mods";
  // The mod root and folder list are global, so both are kept and put back by the last line of the
  // test.
  const fs::path oldModRoot = Assets::modRoot();
  const std::vector<std::string> oldModDirs = Assets::modDirs();
  ModLoader::init({mods.string(), {"t"}});
  for (const std::string title : {"Wait...", "Song: Remix"}) {
    ChartingState& e = open(chart("hopbeat"));
    // A mod's song, declared as the generated ones are, with hopbeat's audio.
    const std::string folder = fmt::toLower(title);
    auto defaults = Assets::getLibrary("default");
    auto songs = Assets::getLibrary("songs");
    ASSERT_TRUE(defaults && songs);
    // An asset is found through its library's table, so the chart and both tracks are entered
    // there as well as placed in the mod folder.
    defaults->assets["assets/data/" + folder + "/" + folder + ".json"] = AssetType::TEXT;
    for (const char* track : {"Inst.ogg", "Voices.ogg"}) {
      songs->assets["assets/songs/" + folder + "/" + track] = AssetType::MUSIC;
      fs::create_directories(mods / "t" / "songs" / folder);
      fs::copy_file(Assets::resolve("songs:assets/songs/hopbeat/" + std::string(track)),
                    mods / "t" / "songs" / folder / track, fs::copy_options::overwrite_existing);
    }
    e.typingShit->setText(title);
    // One frame carries the text of the title box into the song, and saveLevel takes its file name
    // from there.
    harness_->runFrames(1);
    const fs::path target = mods / "t" / "data" / folder / (folder + ".json");
    std::string opened;
    e.saveDialogFactory = [&] {
      return std::make_unique<FakeDialog>(SaveDialog::Result{SaveDialog::State::Chosen, target.string(), ""}, &opened);
    };
    e.saveLevel();
    harness_->runFrames(1);
    EXPECT_EQ(opened, folder + ".json");
    EXPECT_EQ(e.message(), "Saved " + target.string());

    // The load puts a new editor in place on the next frame, so a different address is the proof
    // that it succeeded. A refused load would leave its reason in the old screen's message.
    e.loadJson(title);
    harness_->runFrames(1);
    ChartingState& reloaded = editor();
    ASSERT_NE(&reloaded, &e) << title << ": " << e.message();
    EXPECT_EQ(reloaded._song->song, title);
    ASSERT_TRUE(FlxG::sound.music && reloaded.vocals) << title;
    EXPECT_TRUE(FlxG::sound.music->loaded() && reloaded.vocals->loaded()) << title;
  }
  ModLoader::init({oldModRoot.string(), oldModDirs});
}

TEST_F(EditorScreen, AutosaveRoundTripAndBadInputKeepTheChart) {
  ChartingState& first = open(nullptr);
  // Adding a note is what writes the autosave. The click falls in column 1 and row 0.
  clickWorld(40 + 10, 10);
  // The sections are copied by value, because the screen they come from is about to be replaced.
  const auto notes = first._song->notes;
  first.loadAutosave();
  harness_->runFrames(1);
  ChartingState& second = editor();
  ASSERT_NE(&second, &first);
  EXPECT_TRUE(second._song->validScore);
  // Reopening adds one empty section once more, so the reloaded chart is one longer than the saved
  // one.
  ASSERT_EQ(second._song->notes.size(), notes.size() + 1);
  EXPECT_EQ(second._song->notes[0].sectionNotes, notes[0].sectionNotes);

  const std::string before = second._song->toChartText();
  // Four bad loads follow: text that is no chart, an empty slot, an unknown song and a name with a
  // path in it. Each has to end in its own message.
  FlxG::save.set(SaveData::autosave, "not a chart");
  second.loadAutosave();
  EXPECT_NE(second.message().find("not a chart"), std::string::npos);
  FlxG::save.set(SaveData::autosave, nullptr);
  second.loadAutosave();
  EXPECT_EQ(second.message(), "No autosave to load");
  second.loadJson("no-such-song");
  EXPECT_NE(second.message().find("Chart not loaded"), std::string::npos);
  second.loadJson("../data");
  EXPECT_NE(second.message().find("cannot name a chart"), std::string::npos);
  // A successful load switches screens only on a later frame, so one is run before checking that
  // the editor and its chart are unchanged.
  harness_->runFrames(1);
  EXPECT_EQ(&editor(), &second) << "the editor stays";
  EXPECT_EQ(second._song->toChartText(), before);
}

}  // namespace
