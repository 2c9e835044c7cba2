// A chart as a mod would ship it: loaded by name through the asset layer, then set up
// and played for a moment by the play screen (tempo map, sections, notes, lanes, speed),
// and opened in the chart editor, drawn on a few of its sections.
#include "FuzzSession.h"
#include "PlayRun.h"
#include "core/Paths.h"
#include "core/Song.h"
#include "editor/ChartingState.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioBuffer.h"
#include "play/PlayState.h"
#include "support/GameHarness.h"

namespace {

// The editor plays the audio its title names. A shipped song's audio is the game's own,
// and decoding it in this build costs more than the timeout: such titles become the
// tutorial's, whose audio stays decoded for the whole run.
std::string titleFor(const std::string& title) {
  static const std::vector<std::shared_ptr<const AudioBuffer>> held = {
      AudioBuffer::load(Assets::resolve(Paths::inst("tutorial")).string()),
      AudioBuffer::load(Assets::resolve(Paths::voices("tutorial")).string())};
  const bool shipped = Assets::exists(Paths::inst(title), AssetType::MUSIC) ||
                       Assets::exists(Paths::voices(title), AssetType::MUSIC);
  return shipped ? "Tutorial" : title;
}

// A section length or a note that no grid can show must still draw.
void runEditor(SongData chart) {
  chart.song = titleFor(chart.song);
  PlayState::SONG = std::make_shared<SongData>(std::move(chart));
  ChartingState::lastSection = 0;
  {
    GameHarness game([] { return std::make_shared<ChartingState>(); }, 640, 360);
    game.runFrames(2, 0.25);
    for (int i = 0; i < 2; ++i) game.tap(FlxKey::D, 0.25);
  }
  PlayState::SONG.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::startSession();
  fuzzing::writeModFile("data/tutorial/tutorial.json", fuzzing::text(data, size));
  SongData chart;
  try {
    chart = Song::loadFromJson("tutorial", "tutorial");
  } catch (const ChartError&) {
    return 0;  // refused with a message: what a bad chart should get
  }
  PlayState::SONG = std::make_shared<SongData>(chart);
  PlayState::loadRep = false;
  try {
    fuzzing::runPlay(12, 0.25);
  } catch (const ChartError&) {
    // The play screen's own refusal (its tempo check), which the game reports.
    PlayState::SONG.reset();
  }
  runEditor(chart);
  return 0;
}
