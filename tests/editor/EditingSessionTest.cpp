// One editing session as a player would run it: from a song into the editor with its
// key, notes clicked onto the grid, ENTER, and the new play screen playing them.
#include <algorithm>

#include "editor/EditorFixture.h"
#include "services/PresenceClient.h"
#include "stage/Note.h"

namespace {

using EditingSession = EditorFixture;

TEST_F(EditingSession, NotesClickedInTheEditorArePlayedByThePlayTest) {
  harness_ = playtest::startPlay("hopbeat");
  harness_->setDrawing(false);
  ASSERT_NE(playtest::currentPlay(), nullptr);
  harness_->tap(FlxKey::SEVEN);
  harness_->runFrames(1);
  ChartingState& e = editor();
  EXPECT_EQ(PresenceClient::last().details, "Chart Editor");
  EXPECT_TRUE(PresenceClient::last().hasStartTimestamp);
  EXPECT_EQ(e._song, PlayState::SONG) << "the editor edits the record being played";

  e.clearSection();
  clickWorld(1 * 40 + 20, 4 * 40 + 20);  // lane 1, step 4
  clickWorld(5 * 40 + 20, 8 * 40 + 20);  // lane 5, step 8
  ASSERT_EQ(e._song->notes[0].sectionNotes, (std::vector<ChartNote>{{400, 1, 0}, {800, 5, 0}}));
  const bool mustHit = e._song->notes[0].mustHitSection;

  harness_->tap(FlxKey::ENTER);
  PlayState* play = playtest::currentPlay();
  ASSERT_NE(play, nullptr);
  auto find = [&](double time, int lane) -> const Note* {
    for (const auto& note : play->unspawnNotes)
      if (note->strumTime == time && note->noteData == lane && !note->isSustainNote) return note.get();
    return nullptr;
  };
  const Note* first = find(400, 1);
  const Note* second = find(800, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->mustPress, mustHit);
  EXPECT_EQ(second->mustPress, !mustHit) << "lane 5 belongs to the other side";
  const auto inSection0 = std::count_if(play->unspawnNotes.begin(), play->unspawnNotes.end(),
                                        [](const auto& n) { return n->strumTime < 1600 && !n->isSustainNote; });
  EXPECT_EQ(inSection0, 2) << "the cleared section holds only the clicked notes";
}

}  // namespace
