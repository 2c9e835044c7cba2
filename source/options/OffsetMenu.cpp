/*
 * Loads the test song's chart, sets PlayState's static fields for a single offset test and
 * switches to the play screen. The chart comes first, so a failed load changes none of those
 * fields and only sets the bottom line.
 */
#include "options/OffsetMenu.h"

#include "core/Highscore.h"
#include "core/Song.h"
#include "engine/assets/Assets.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "menus/LoadingState.h"
#include "options/OptionsMenu.h"
#include "play/PlayState.h"

bool OffsetMenu::press() {
  ZV_TRACE("switch");
  try {
    PlayState::SONG = std::make_shared<SongData>(Song::loadFromJson(Highscore::formatSong(song, difficulty), song));
  } catch (const EngineError& error) {
    ZV_TRACE(std::string("offset test not started: ") + error.what());
    OptionsMenu::setBottomLine("The offset test song could not be loaded.");
    return false;
  }
  PlayState::isStoryMode = false;
  // The score is kept under the difficulty that is played.
  PlayState::storyDifficulty = difficulty;
  PlayState::storyWeek = 0;
  PlayState::storyPlaylist.clear();
  // Cleared because an earlier replay may have left it true.
  PlayState::loadRep = false;
  PlayState::offsetTesting = true;
  ZV_TRACE("CUR WEEK" + std::to_string(PlayState::storyWeek));
  FlxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
  // Both outcomes return false, as the label is fixed.
  return false;
}
