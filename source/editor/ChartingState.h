#pragma once
// The chart editor: one section of the chart at a time on an eight-lane grid, the song's
// audio under a play-head, and tabs of widgets for the song, the section and the note.
// It edits PlayState::SONG in place; ENTER play-tests the edited chart.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/MusicBeatState.h"
#include "core/Song.h"
#include "engine/group/FlxGroup.h"

class Boyfriend;
class Character;
class FlxSound;
class FlxSprite;
class FlxText;
class FlxUI;
class FlxUICheckBox;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
class GridNote;
class HealthIcon;
class SaveDialog;

class ChartingState : public MusicBeatState {
 public:
  static constexpr int GRID_SIZE = 40;
  // The section shown when the editor was left for a play-test.
  inline static int lastSection = 0;

  ChartingState();
  ~ChartingState() override;

  void create() override;
  void update(double elapsed) override;
  void getEvent(const std::string& id, FlxBasic* sender, const Dynamic& data,
                const std::vector<Dynamic>& params) override;
  void beatHit() override;

  void updateSectionUI();
  void updateHeads();

  // --- grid and editing ---
  double getStrumTime(double y) const;
  double getYfromStrum(double time) const;
  double sectionStartTime() const;
  int recalculateSteps();
  void updateGrid();
  void addNote(const std::shared_ptr<GridNote>& note = nullptr);
  void deleteNote(const std::shared_ptr<GridNote>& note);
  void selectNote(const std::shared_ptr<GridNote>& note);
  void changeNoteSustain(double delta);
  void addSection(int lengthInSteps = 16);
  void copySection(int distance = 1);
  void clearSection();
  void clearSong();
  void swapSection();
  void changeSection(int index = 0, bool seekAudio = true);
  void resetSection(bool toSongStart = false);
  // The selected entry of the chart, or null.
  ChartNote* selectedNote();

  // --- chart in and out, audio ---
  void saveLevel();
  void autosaveSong();
  void loadAutosave();
  void loadJson(const std::string& song);
  void loadSong(const std::string& song);
  // The save dialog for an export (null: none on this desktop); tests put a fake in its place.
  std::function<std::unique_ptr<SaveDialog>()> saveDialogFactory;

  // --- state, read by tests ---
  std::shared_ptr<SongData> _song;
  int curSection = 0;
  int tempBpm = 0;
  bool writingNotes = false;
  std::shared_ptr<GridNote> lastNote;
  std::shared_ptr<FlxTypedGroup<GridNote>> curRenderedNotes;
  std::shared_ptr<FlxTypedGroup<FlxSprite>> curRenderedSustains;
  std::shared_ptr<FlxSprite> gridBG, gridBlackLine, strumLine, dummyArrow;
  std::shared_ptr<HealthIcon> leftIcon, rightIcon;
  std::shared_ptr<FlxText> bpmTxt, writingNotesText, messageTxt;
  std::shared_ptr<FlxUITabMenu> UI_box;
  std::shared_ptr<FlxUIInputText> typingShit;
  std::shared_ptr<FlxUICheckBox> check_mustHitSection, check_changeBPM, check_altAnim, check_voices, check_mute;
  std::shared_ptr<FlxUINumericStepper> stepperLength, stepperSectionBPM, stepperSusLength, stepperSpeed, stepperBPM,
      stepperCopy;
  std::shared_ptr<FlxSound> vocals;
  bool savePending() const { return _file != nullptr; }
  // The last message shown to the user ("" for none).
  std::string message() const;

 private:
  struct Selection {
    int section;
    size_t index;
  };

  void addSongUI();
  void addSectionUI();
  void addNoteUI();
  SectionData& section();
  int lengthInSteps() const;
  // The grid's height in pixels: the section's rows, as many as a grid shows.
  double gridHeight() const;
  // The checkerboard of `rows` rows, or an empty sprite (with a message) when no image can be made.
  std::shared_ptr<FlxSprite> makeGrid(int rows);
  void showMessage(const std::string& text);
  void forgetRemoved(int sectionIndex, const std::vector<size_t>& removed);
  void replaceGridSprites();
  void addRenderedNote(const ChartNote& entry, size_t index);
  void seekTo(double milliseconds);
  void pauseTracks();
  void handleWritingMode();
  void handleMouse();
  void handleKeys(double elapsed);
  void handleUnfocusedKeys(double elapsed);
  void playTest();
  void pollSave();
  void finishSave(const std::string& path);
  void updateInfoText();
  bool mouseInGrid() const;

  std::unique_ptr<SaveDialog> _file;
  std::optional<Selection> selection_;
  std::shared_ptr<Character> player2;
  std::shared_ptr<Boyfriend> player1;
  std::string message_;
};
