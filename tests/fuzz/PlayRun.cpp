/*
 * Runs the play screen for a fixed number of frames without drawing. The caller sets
 * PlayState::SONG first; the other static play fields are set before the run and the song and
 * replay dropped after it, so the next input starts without them.
 */
#include "PlayRun.h"

#include "core/Paths.h"
#include "core/Song.h"
#include "engine/game/FlxG.h"
#include "play/PlayState.h"
#include "support/GameHarness.h"

namespace fuzzing {

const SongData& shortTutorial() {
  static const SongData chart = [] {
    SongData full = Song::loadFromJson("tutorial", "tutorial");
    if (full.notes.size() > 3) full.notes.resize(3);
    return full;
  }();
  return chart;
}

void runPlay(int frames, double elapsed, const std::string& slot, const std::string& slotPath) {
  PlayState::isStoryMode = false;
  PlayState::storyDifficulty = 1;
  PlayState::storyWeek = 0;
  PlayState::offsetTesting = false;
  PlayState::prevCamFollow = nullptr;
  Paths::setCurrentLevel("week0");
  {
    // The block destroys the game, and its screen, before the chart is released below.
    GameHarness game(
        [&] {
          FlxG::save.bind(slot, slotPath);
          return std::make_shared<PlayState>();
        },
        320, 240);
    game.setDrawing(false);
    game.runFrames(frames, elapsed);
  }
  PlayState::SONG.reset();
  PlayState::rep.reset();
  PlayState::loadRep = false;
}

}  // namespace fuzzing
