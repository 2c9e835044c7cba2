// A chart as a mod would ship it: loaded by name through the asset layer, then set up
// and played for a moment by the play screen (tempo map, sections, notes, lanes, speed).
#include "FuzzSession.h"
#include "PlayRun.h"
#include "core/Song.h"
#include "engine/assets/Assets.h"
#include "play/PlayState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::startSession();
  fuzzing::writeModFile("data/tutorial/tutorial.json", fuzzing::text(data, size));
  SongData chart;
  try {
    chart = Song::loadFromJson("tutorial", "tutorial");
  } catch (const ChartError&) {
    return 0;  // refused with a message: what a bad chart should get
  }
  PlayState::SONG = std::make_shared<SongData>(std::move(chart));
  PlayState::loadRep = false;
  try {
    fuzzing::runPlay(12, 0.25);
  } catch (const ChartError&) {
    // The play screen's own refusal (its tempo check), which the game reports.
    PlayState::SONG.reset();
  }
  return 0;
}
