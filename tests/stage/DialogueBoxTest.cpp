/*
 * Steps a dialogue box by hand through opening, advancing lines, changing portraits and closing.
 * The fixture supplies tiny sheets and sets the song and stage before a test builds its box over a
 * vector of ":speaker:text" lines. The box works on that very vector, so the tests read progress
 * from it as well as from the box's own fields. Time moves only through the frame helper and
 * direct ticks of the global timer manager, which drives the closing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/game/FlxG.h"
#include "engine/text/FlxTypeText.h"
#include "engine/tween/FlxTimer.h"
#include "play/PlayState.h"
#include "stage/DialogueBox.h"
#include "stage/StageFixture.h"

namespace {

using stagetest::numbered;

class DialogueBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.sparrow("retro/pixelUI/dialogueBox-pixel", std::nullopt, numbered("Text Box Appear", 0, 5, 40, 20));
    assets.sparrow("retro/kohaiPortrait", std::nullopt, numbered("Kohai Portrait Enter", 0, 3));
    assets.sparrow("Vireel/bfPortrait", std::nullopt, numbered("Boyfriend portrait enter", 0, 3));
    assets.image("retro/pixelUI/hand_textbox", std::nullopt, 10, 10);
    PlayState::SONG = std::make_shared<SongData>();
    PlayState::SONG->song = "Kohai";
    PlayState::curStage = "school";
    // The timer manager is global, so it is emptied before and after each test; a leftover timer
    // would otherwise tick in the next one.
    TimerManager::global().clear();
  }
  void TearDown() override {
    TimerManager::global().clear();
    PlayState::SONG.reset();
    PlayState::curStage.clear();
  }

  // One frame of the fake clock: keys, the box, then the timers.
  void frame(DialogueBox& box, double dt, bool key = false) {
    // The key goes down before the update so that the box sees a fresh press in this frame.
    if (key) FlxG::keys.onKeyDown(FlxKey::SPACE);
    FlxG::keys.update();
    box.update(dt);
    TimerManager::global().update(dt);
    // Released and updated again at once, so a key frame right after this one counts as a new
    // press, not a held key.
    if (key) FlxG::keys.onKeyUp(FlxKey::SPACE);
    FlxG::keys.update();
  }

  stagetest::StageAssets assets;
};

TEST_F(DialogueBoxTest, CleanDialogSplitsOnTheFirstTwoColons) {
  struct Case {
    const char* line;
    const char* speaker;
    const char* text;
  };
  // The text starts at speaker length plus two and is trimmed: for ":bf:a:b" the speaker is "bf",
  // four characters go and "a:b" stays. "abc" has no speaker, so only two go, leaving "c".
  const Case cases[] = {{":dad:hi", "dad", "hi"},    {":bf:a:b", "bf", "a:b"}, {":dad:   ", "dad", ""},
                        {"abc", "", "c"},            {":x", "x", ""},          {":dad hi", "dad hi", ""},
                        {"", "", ""}};
  for (const auto& c : cases) {
    std::vector<std::string> lines{c.line};
    DialogueBox box(false, lines);
    box.cleanDialog();
    EXPECT_EQ(box.curCharacter, c.speaker) << c.line;
    EXPECT_EQ(lines[0], c.text) << c.line;
  }
}

TEST_F(DialogueBoxTest, LinesAdvanceByKeyThenTheBoxClosesAndCallsBackOnce) {
  std::vector<std::string> lines{":dad:first", ":bf:second"};
  DialogueBox box(false, lines);
  int calls = 0;
  box.finishThing = [&] { ++calls; };
  // The cap of 30 frames, 1.25 seconds, ends the loop even if the opening never finishes.
  for (int i = 0; i < 30 && !box.dialogueStarted; ++i) frame(box, 1.0 / 24);
  ASSERT_TRUE(box.dialogueStarted);
  EXPECT_EQ(box.swagDialogue->finalText(), "first");
  EXPECT_TRUE(box.portraitLeft->visible);
  EXPECT_FALSE(box.portraitRight->visible);

  frame(box, 0.01, true);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(box.swagDialogue->finalText(), "second");
  EXPECT_TRUE(box.portraitRight->visible);
  EXPECT_FALSE(box.portraitLeft->visible);

  frame(box, 0.01, true);
  EXPECT_TRUE(box.isEnding);
  // The closing press already gave the timers 0.01 s; eleven steps bring them to 1.11 s with no
  // callback, and the twelfth, at 1.21 s, fires it. Presses at steps 0, 3, 6 and 9 must not start
  // a second close.
  for (int i = 0; i < 11; ++i) frame(box, 0.1, i % 3 == 0);
  EXPECT_EQ(calls, 0);
  frame(box, 0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(box.exists);
  for (int i = 0; i < 20; ++i) TimerManager::global().update(0.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(DialogueBoxTest, ASpeakerWithoutAPortraitKeepsTheOneShowing) {
  std::vector<std::string> lines{":gf:before anyone", ":bf:right", ":gf:still right", ":dad:left", ":spirit:still left"};
  DialogueBox box(false, lines);
  for (int i = 0; i < 30 && !box.dialogueStarted; ++i) frame(box, 1.0 / 24);
  ASSERT_TRUE(box.dialogueStarted);
  struct Shown {
    const char* text;
    bool left, right;
  };
  const Shown shown[] = {{"before anyone", false, false},
                         {"right", false, true},
                         {"still right", false, true},
                         {"left", true, false},
                         {"still left", true, false}};
  // Each press drops the front line, so the checks come before it; the press after the last line
  // starts the close.
  for (const Shown& s : shown) {
    EXPECT_EQ(box.swagDialogue->finalText(), s.text);
    EXPECT_EQ(box.portraitLeft->visible, s.left) << s.text;
    EXPECT_EQ(box.portraitRight->visible, s.right) << s.text;
    frame(box, 0.01, true);
  }
}

TEST_F(DialogueBoxTest, EmptyListClosesAtOnceAndUnsetCallbackIsSkipped) {
  std::vector<std::string> lines;
  DialogueBox box(false, lines);
  for (int i = 0; i < 30 && !box.isEnding; ++i) frame(box, 1.0 / 24, true);
  EXPECT_TRUE(box.isEnding);
  for (int i = 0; i < 15; ++i) frame(box, 0.1, true);
  EXPECT_FALSE(box.exists);
}

TEST_F(DialogueBoxTest, SongWithoutALookHoldsOnlyTheBackdrop) {
  PlayState::SONG->song = "Tutorial";
  std::vector<std::string> lines{":dad:hi"};
  DialogueBox box(false, lines);
  EXPECT_EQ(box.length(), 1);
  EXPECT_EQ(box.box, nullptr);
  // The box refers to the caller's vector and does not copy it, so the vector must outlive the
  // box.
  EXPECT_EQ(&box.dialogueList, &lines);
}

}  // namespace
