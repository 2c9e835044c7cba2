// The wait from ENTER on a free-play song to the first frame of its count-in, in a real
// window (run it under Xvfb on a machine without a GPU) with the game's transitions and
// frames paced at 120 a second: the free-play screen's out-transition, then the play
// screen's set-up and its first frame.
//   bench_enter [SONG] [DIFFICULTY]          default: Tutorial, hard (0 easy, 1 normal, 2 hard)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxGame.h"
#include "engine/input/FlxKey.h"
#include "menus/FreeplayState.h"
#include "menus/TitleState.h"
#include "play/PlayState.h"
#include "support/BenchRunTree.h"
#include "support/BenchSongChoice.h"

namespace {

using Steady = std::chrono::steady_clock;

double msBetween(Steady::time_point from, Steady::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  const auto choice = BenchSongChoice::parse(argc, argv, "a free-play song", status);
  if (!choice) return status;
  const std::string& song = choice->song;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!prepareBenchRunTree()) {
    std::fprintf(stderr, "bench_enter: no generated run tree\n");
    return 1;
  }
  SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);
  Application app;
  WindowAttributes window;
  window.title = "bench";
  window.resizable = false;
  window.context.type = "opengl";
  app.createWindow(window, false);
  app.setLogicalSize(1280, 720);
  TitleState::setUpTransitions();
  FlxGame game(1280, 720, [] { return std::make_shared<FreeplayState>(); }, 1, 120, 120, true, false);
  app.setCallbacks({[&](double elapsed) { game.frame(elapsed); }, [&] { game.draw(); }, nullptr, nullptr});
  game.start();

  auto last = Steady::now();
  // One paced frame; the moment its present was done.
  const auto frame = [&] {
    const auto start = Steady::now();
    app.runFrame(std::chrono::duration<double>(start - last).count());
    last = start;
    const auto drawn = Steady::now();
    std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / 120));
    return drawn;
  };
  for (int i = 0; i < 180; ++i) frame();  // past the in-transition
  auto* freeplay = dynamic_cast<FreeplayState*>(FlxG::state().get());
  int index = -1;
  for (size_t i = 0; freeplay && i < freeplay->songs.size(); ++i)
    if (freeplay->songs[i].songName == song) index = static_cast<int>(i);
  if (index < 0) {
    std::fprintf(stderr, "bench_enter: no free-play song %s\n", song.c_str());
    return 2;
  }
  freeplay->changeSelection(index - freeplay->curSelected);
  freeplay->changeDiff(choice->difficulty - freeplay->curDifficulty);
  frame();

  FlxG::keys.onKeyDown(FlxKey::ENTER);
  const auto pressed = Steady::now();
  for (int i = 0; i < 120 * 10; ++i) {
    const auto before = Steady::now();
    const auto drawn = frame();
    if (i == 0) FlxG::keys.onKeyUp(FlxKey::ENTER);
    auto* play = dynamic_cast<PlayState*>(FlxG::state().get());
    if (!play) continue;
    const double switchedMs = msBetween(pressed, before), totalMs = msBetween(pressed, drawn);
    std::printf("%s: ENTER to the first count-in frame %.0f ms (out-transition %.0f ms, set-up and first frame "
                "%.0f ms); counting in: %s\n",
                song.c_str(), totalMs, switchedMs, totalMs - switchedMs, play->startedCountdown ? "yes" : "no");
    return 0;
  }
  std::fprintf(stderr, "bench_enter: the play screen never opened\n");
  return 1;
}
