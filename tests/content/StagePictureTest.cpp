// The characters of a song's stage, as the play screen draws them from the generated sheets:
// sizes that belong together, and a camera that frames whoever sings.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Conductor.h"
#include "engine/camera/FlxCamera.h"
#include "engine/game/FlxG.h"
#include "play/ClockedPlayFixture.h"
#include "play/PlayState.h"
#include "stage/Boyfriend.h"
#include "stage/Character.h"
#include "support/GameHarness.h"

namespace {

constexpr FlxColor kKey = 0xFF01FE03;  // a camera background no sheet uses

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive, in screen pixels
  bool empty() const { return right < left; }
  double height() const { return bottom - top + 1; }
  double centreX() const { return (left + right) / 2.0; }
  double centreY() const { return (top + bottom) / 2.0; }
};

class StagePicture : public playtest::ClockedPlayFixture {
 protected:
  PlayState& open(const std::string& song) {
    PlayState* play = startClocked(song);
    if (!play) throw std::runtime_error(song + " did not open");
    harness_->setDrawing(false);
    return *play;
  }

  // Plays without input (health kept up) to the middle of the first section sung by the
  // given side, then lets the camera arrive where it is heading.
  void playToSection(PlayState& play, bool playersSection) {
    const auto& sections = PlayState::SONG->notes;
    size_t index = 0;
    while (index < sections.size() && sections[index].mustHitSection != playersSection) ++index;
    ASSERT_LT(index, sections.size());
    const double sectionMs = 4 * 60000.0 / PlayState::SONG->bpm;
    const double target = (index + 0.5) * sectionMs;
    for (int i = 0; i < 120 * 60 && Conductor::songPosition < target; ++i) {
      play.health = 2;
      frame();
    }
    ASSERT_GE(Conductor::songPosition, target);
    FlxG::camera->focusOn({play.camFollow->x, play.camFollow->y});
  }

  // The screen pixels that `only` covers when it is drawn alone on the game camera (null:
  // every visible member); keyPixels_ counts the pixels left uncovered.
  Box drawnAlone(PlayState& play, const FlxSprite* only) {
    std::vector<std::pair<FlxBasic*, bool>> shown;
    for (const auto& member : play.members)
      if (member && only) {
        shown.emplace_back(member.get(), member->visible);
        member->visible = member.get() == only;
      }
    const bool hud = play.camHUD->visible;
    const FlxColor background = FlxG::camera->bgColor;
    play.camHUD->visible = false;
    FlxG::camera->bgColor = kKey;
    harness_->app().render();
    for (auto& [member, visible] : shown) member->visible = visible;
    play.camHUD->visible = hud;
    FlxG::camera->bgColor = background;

    SDL_Surface* pixels = harness_->app().readGamePixels();
    if (!pixels) throw std::runtime_error("no pixels");
    Box box{pixels->w, pixels->h, -1, -1};
    keyPixels_ = 0;
    for (int y = 0; y < pixels->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
      for (int x = 0; x < pixels->w; ++x)
        if ((row[x] | 0xFF000000u) == kKey) {
          ++keyPixels_;
        } else {
          box.left = std::min(box.left, x);
          box.right = std::max(box.right, x);
          box.top = std::min(box.top, y);
          box.bottom = std::max(box.bottom, y);
        }
    }
    SDL_FreeSurface(pixels);
    return box;
  }

  // Screen pixels of the game camera that no stage sprite covers (characters hidden).
  int uncovered(PlayState& play) {
    const std::vector<const FlxBasic*> cast = {play.gf.get(), play.dad.get(), play.boyfriend.get()};
    std::vector<std::pair<FlxBasic*, bool>> shown;
    for (const auto& member : play.members)
      if (member && std::find(cast.begin(), cast.end(), member.get()) != cast.end()) {
        shown.emplace_back(member.get(), member->visible);
        member->visible = false;
      }
    drawnAlone(play, nullptr);
    for (auto& [member, visible] : shown) member->visible = visible;
    return keyPixels_;
  }

  // Drawn height at the stage's own scale, whatever the camera does: seen from far enough
  // that nothing is cut off.
  double wholeHeight(PlayState& play, const FlxSprite& sprite) {
    const double zoom = FlxG::camera->zoom;
    const FlxPoint scroll = FlxG::camera->scroll;
    FlxG::camera->zoom = 0.25;
    const FlxPoint middle = sprite.getGraphicMidpoint();
    FlxG::camera->focusOn({middle.x, middle.y});
    const Box box = drawnAlone(play, &sprite);
    FlxG::camera->zoom = zoom;
    FlxG::camera->scroll = scroll;
    return box.height() / 0.25;
  }

 private:
  int keyPixels_ = 0;
};

// Wholly on screen at the top, its middle in the middle band: how the other weeks frame
// their singers (their feet may stand behind the health bar).
void expectFramed(const Box& box, const std::string& who) {
  ASSERT_FALSE(box.empty()) << who << " is off screen";
  EXPECT_GT(box.top, 0) << who << " is cut off at the top";
  EXPECT_GT(box.centreY(), 0.25 * FlxG::height) << who << " sits too high";
  EXPECT_LT(box.centreY(), 0.66 * FlxG::height) << who << " sits at the bottom edge";
  EXPECT_GT(box.centreX(), 0.1 * FlxG::width) << who;
  EXPECT_LT(box.centreX(), 0.9 * FlxG::width) << who;
}

TEST_F(StagePicture, EachSingerIsFramedOnTheSceneryAndThePartnerMatchesThePlayer) {
  // The stage week is the measure the pixel weeks are held to.
  double stageRatio = 0;
  for (const std::string song : {"Hopbeat", "Kohai", "Roses", "Thorns"}) {
    SCOPED_TRACE(song);
    PlayState& play = open(song);
    const double ratio = wholeHeight(play, *play.gf) / wholeHeight(play, *play.boyfriend);
    if (song == "Hopbeat") stageRatio = ratio;
    EXPECT_GT(ratio, stageRatio * 0.75) << "the partner is small beside the player";
    EXPECT_LT(ratio, stageRatio * 1.33) << "the partner is large beside the player";

    playToSection(play, false);
    expectFramed(drawnAlone(play, play.dad.get()), "the opponent in its section");
    EXPECT_EQ(uncovered(play), 0) << "the scenery ends inside the opponent's view";
    playToSection(play, true);
    expectFramed(drawnAlone(play, play.boyfriend.get()), "the player in its section");
    EXPECT_EQ(uncovered(play), 0) << "the scenery ends inside the player's view";
  }
}

}  // namespace
