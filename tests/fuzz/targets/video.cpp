// A song folder's cutscene as a mod would ship it (after a first byte that picks how it
// plays): read, decoded as the player's clock passes its frames, and drawn.
#include "FuzzSession.h"
#include "engine/video/WebmPlayer.h"
#include "support/GameHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::startSession();
  GameHarness& game = fuzzing::harness();
  const auto [selector, bytes] = fuzzing::split(data, size);
  const auto path = fuzzing::writeModFile("videos/fuzz/vid.webm", bytes);
  WebmPlayer player;
  if (!player.open(path, false)) return 0;
  player.width = 160;
  player.height = 90;
  player.SKIP_STEP_LIMIT = selector & 1 ? 2 : 0;
  // A sixtieth of a second, or a whole second: each frame in turn, or many at once.
  const double elapsed = selector & 2 ? 1.0 : 1.0 / 60;
  SDL_Renderer* renderer = game.app().renderer();
  player.play();
  for (int frame = 0; frame < 8; ++frame) {
    if (frame == 4 && selector & 4) player.restart();
    player.step(elapsed);
    player.draw(renderer);
  }
  player.releaseTexture();
  return 0;
}
