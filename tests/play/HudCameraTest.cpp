// The receptors and notes draw on the HUD camera: in screen pixels they keep their
// places whatever the stage zoom, and follow only the HUD's own beat bump.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/camera/FlxCamera.h"
#include "engine/game/FlxG.h"
#include "play/ClockedPlayFixture.h"
#include "play/PlayState.h"
#include "stage/Note.h"

namespace {

using namespace playtest;

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
  double centreX() const { return (left + right + 1) / 2.0; }
  double centreY() const { return (top + bottom + 1) / 2.0; }
};

// The painted (non-black) pixels of the last frame inside rows [fromY, toY).
Box paintedBox(GameHarness& harness, int fromY, int toY) {
  Box box;
  SDL_Surface* s = harness.app().readGamePixels();
  if (!s) return box;
  for (int y = std::max(fromY, 0); y < std::min(toY, s->h); ++y) {
    const Uint32* row = static_cast<const Uint32*>(s->pixels) + y * (s->pitch / 4);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & 0x00FFFFFF) == 0) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  SDL_FreeSurface(s);
  return box;
}

// Where the HUD camera puts a world point of a sprite that does not scroll.
FlxPoint onHud(const PlayState& play, double x, double y) {
  const double z = play.camHUD->effectiveZoom();
  return {(x - FlxG::width / 2.0) * z + FlxG::width / 2.0, (y - FlxG::height / 2.0) * z + FlxG::height / 2.0};
}

class HudCameraTest : public ClockedPlayFixture,
                      public ::testing::WithParamInterface<std::tuple<const char*, double, bool>> {
 protected:
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame(1.0 / 120);
  }
  // Leaves only the receptor row and the notes to draw, on the game camera's black.
  void hideStage(PlayState& play) {
    for (auto& member : play.members)
      if (member && member != play.strumLineNotes && member != play.notes) member->visible = false;
  }
  // One drawn frame; a bump first when asked (the beat handler's own, on a bar line).
  void drawFrame(PlayState& play, bool bump) {
    if (bump) {
      play.camHUD->zoom = 1;
      play.camZooming = true;
      play.curBeat = 8;
      play.curStep = 32;
      play.beatHit();
    }
    frames(1);
  }
};

TEST_P(HudCameraTest, ReceptorsAndNotesKeepTheirScreenPlaces) {
  const auto [song, stageZoom, bump] = GetParam();
  PlayState* screen = startClocked(song);
  ASSERT_NE(screen, nullptr);
  PlayState& play = *screen;
  harness_->setDrawing(false);
  frames(264);  // the receptors' fade-in is over after 2.1 s
  harness_->setDrawing(true);
  if (const char* dir = std::getenv("ZV_SCREENSHOT_DIR")) {
    frames(1);
    harness_->screenshot(std::string(dir) + "/hud-" + song + (bump ? "-bump" : "") + ".png");
  }
  hideStage(play);

  ASSERT_EQ(play.strumLineNotes->members.size(), 8u);
  double lastCentre = 0;
  for (size_t i = 0; i < 8; ++i) {
    for (size_t j = 0; j < 8; ++j) play.strumLineNotes->members[j]->visible = i == j;
    play.notes->visible = false;
    drawFrame(play, bump);
    if (!bump) EXPECT_NEAR(FlxG::camera->zoom, stageZoom, 1e-9);
    else EXPECT_GT(play.camHUD->zoom, 1.01);
    const auto& r = *play.strumLineNotes->members[i];
    const Box box = paintedBox(*harness_, 0, FlxG::height);
    ASSERT_FALSE(box.empty()) << "receptor " << i << " drew nothing";
    const FlxPoint expected = onHud(play, r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_NEAR(box.centreX(), expected.x, 2.5) << "receptor " << i;
    EXPECT_NEAR(box.centreY(), expected.y, 2.5) << "receptor " << i;
    // Lane spacing in HUD units, whatever the zoom of this frame.
    const double centre = (box.centreX() - FlxG::width / 2.0) / play.camHUD->zoom;
    if (i % 4 != 0) {
      EXPECT_NEAR(centre - lastCentre, 112, 1.5) << "receptor " << i;
    }
    lastCentre = centre;
  }

  // A note that spawned during play: it too lands where the HUD camera puts it.
  for (auto& r : play.strumLineNotes->members) r->visible = true;
  play.notes->visible = true;
  std::shared_ptr<Note> probe;
  for (int frame = 0; frame < 1800 && !probe; ++frame) {
    harness_->setDrawing(false);
    frames(1);
    for (auto& n : play.notes->members)
      if (n && !n->isSustainNote && n->y > 300 && n->y < 450) probe = n;
  }
  ASSERT_TRUE(probe) << "no note came into view " << play.notes->length() << " " << play.unspawnNotes.size() << " " << play.generatedMusic;
  for (auto& n : std::vector(play.notes->members))
    if (n != probe) play.notes->remove(n, true);
  play.unspawnNotes.clear();
  harness_->setDrawing(true);
  hideStage(play);
  drawFrame(play, bump);
  const Box box = paintedBox(*harness_, 250, FlxG::height);
  ASSERT_FALSE(box.empty()) << "the note drew nothing";
  const FlxPoint expected = onHud(play, probe->x + probe->width / 2, probe->y + probe->height / 2);
  EXPECT_NEAR(box.centreX(), expected.x, 2.5);
  EXPECT_NEAR(box.centreY(), expected.y, 2.5);
}

INSTANTIATE_TEST_SUITE_P(StageZooms, HudCameraTest,
                         ::testing::Values(std::make_tuple("cocoa", 0.8, false),
                                           std::make_tuple("approaching", 1.05, false),
                                           std::make_tuple("cocoa", 0.8, true)));

}  // namespace
