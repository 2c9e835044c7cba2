// The song clock against the music over a whole song, in real time: the audio device
// runs (SDL's dummy audio driver consumes at the real rate), frames are paced at 120 a
// second and drawing is off. Prints the mean and largest gap between the song clock and
// the music's position while the music plays (frames once it has reached its end are left
// out), how many frames ended past the 20 ms resync line, and how often the resync fired.
// Also the longest frame while the music plays and the work of the frame that started it,
// where a decode of the track would show.
//   bench_clock [SONG] [DIFFICULTY]          default: Tutorial, hard (0 easy, 1 normal, 2 hard)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/Conductor.h"
#include "core/Highscore.h"
#include "core/Paths.h"
#include "core/Song.h"
#include "engine/core/Format.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/FlxSound.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxGame.h"
#include "play/PlayState.h"
#include "support/BenchRunTree.h"
#include "support/BenchSongChoice.h"
#include "support/PerfectReplay.h"

namespace {

std::string chartId(const std::string& song, int difficulty) {
  return Paths::json(fmt::toLower(song) + "/" + fmt::toLower(Highscore::formatSong(song, difficulty)));
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  const auto choice = BenchSongChoice::parse(argc, argv, "a song of the run tree", status);
  if (!choice) return status;
  const std::string song = choice->song;
  const int difficulty = choice->difficulty;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (!prepareBenchRunTree()) {
    std::fprintf(stderr, "bench_clock: no generated run tree\n");
    return 1;
  }
  if (!Assets::exists(chartId(song, difficulty), AssetType::TEXT)) {
    std::fprintf(stderr, "bench_clock: no chart %s\n", chartId(song, difficulty).c_str());
    return 2;
  }
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  PlayState::SONG = std::make_shared<SongData>(Song::loadFromJson(Highscore::formatSong(song, difficulty), song));
  PlayState::isStoryMode = false;
  PlayState::storyDifficulty = difficulty;
  PlayState::loadRep = false;
  Paths::setCurrentLevel("week0");

  Application app;
  WindowAttributes window;
  app.createWindow(window, true);
  app.setLogicalSize(1280, 720);
  app.setRendering(false);
  FlxGame game(1280, 720, [] { return std::make_shared<PlayState>(); }, 1, 120, 120, true, false);
  app.setCallbacks({[&](double elapsed) { game.frame(elapsed); }, [&] { game.draw(); }, nullptr, nullptr});
  game.start();

  using Steady = std::chrono::steady_clock;
  const auto frame = std::chrono::duration<double>(1.0 / 120);
  auto last = Steady::now();
  bool replaySet = false;
  PlayState* play = nullptr;
  double sum = 0, largest = 0, longestFrame = 0, startFrameMs = 0;
  long measured = 0, pastResyncLine = 0, resyncs = 0;
  while (true) {
    auto start = Steady::now();
    const long resyncsBefore = PlayState::driftResyncs;
    const double interval = std::chrono::duration<double>(start - last).count();
    const bool startedBefore = play && play->songStarted;
    app.runFrame(interval);
    last = start;
    if (play && play->songStarted && !startedBefore)
      startFrameMs = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
    if (!replaySet) {
      play = dynamic_cast<PlayState*>(FlxG::state().get());
      if (!play) break;
      PlayState::loadRep = true;
      PlayState::rep->replay = perfectReplay(play->unspawnNotes);
      replaySet = true;
    }
    if (FlxG::state().get() != play) break;  // the song ended
    const auto& music = FlxG::sound.music;
    if (play->songStarted && music && music->playing() && music->time() < music->length()) {
      const double gap = std::abs(Conductor::songPosition - music->time());
      sum += gap;
      largest = std::max(largest, gap);
      pastResyncLine += gap > 20;
      longestFrame = std::max(longestFrame, interval * 1000);
      resyncs += PlayState::driftResyncs - resyncsBefore;
      ++measured;
    }
    std::this_thread::sleep_until(start + frame);
  }
  std::printf("%s: %ld frames with the music playing; clock vs music: mean %.3f ms, max %.3f ms; "
              "frames past the 20 ms resync line: %ld; resyncs while it played: %ld; longest frame %.1f ms; "
              "the frame that started the music %.1f ms\n",
              song.c_str(), measured, measured ? sum / measured : 0.0, largest, pastResyncLine, resyncs, longestFrame,
              startFrameMs);
  return 0;
}
