/*
 * Picks the plain or pixel picture names for a stage, then loads the pictures and keeps them for
 * as long as the object lives. The constructor passes each one through hold, which makes the
 * texture early when there is a renderer and stores a shared pointer.
 */
#include "play/SongPictures.h"

#include "core/Paths.h"
#include "engine/core/Format.h"
#include "engine/game/FlxG.h"
#include "engine/graphics/FlxFrame.h"
#include "engine/graphics/GraphicCache.h"
#include "play/GameOverSubstate.h"
#include "stage/CharacterTable.h"

namespace {

bool isPixelStage(const std::string& stage) { return stage == "school" || stage == "schoolEvil"; }

}  // namespace

const std::vector<std::string>& SongPictures::countIn(const std::string& stage) {
  static const std::vector<std::string> plain = {"ready", "set", "go"};
  static const std::vector<std::string> pixel = {"retro/pixelUI/ready-pixel", "retro/pixelUI/set-pixel",
                                                 "retro/pixelUI/date-pixel"};
  // Both lists are static, so the returned reference stays valid after the call.
  return isPixelStage(stage) ? pixel : plain;
}

std::string SongPictures::ratingImage(const std::string& stage, const std::string& key) {
  // On "school", the key "num3" becomes the image "retro/pixelUI/num3-pixel"; on a plain stage it
  // stays "num3".
  if (fmt::startsWith(stage, "school")) return Paths::image("retro/pixelUI/" + key + "-pixel");
  return Paths::image(key);
}

SongPictures::SongPictures(const std::string& stage) {
  // countIn gives bare keys that still need Paths::image, while ratingImage returns finished ids.
  for (const auto& key : countIn(stage)) hold(GraphicCache::get(Paths::image(key)));
  for (const char* rating : {"sick", "good", "bad", "shit"}) hold(GraphicCache::get(ratingImage(stage, rating)));
  for (int digit = 0; digit < 10; ++digit)
    hold(GraphicCache::get(ratingImage(stage, "num" + std::to_string(digit))));
  gameOverSheet_ = CharacterTable::sheet(GameOverSubstate::characterFor(stage), true);
  if (gameOverSheet_) hold(gameOverSheet_->parent);
}

void SongPictures::hold(std::shared_ptr<FlxGraphic> graphic) {
  // A picture that could not be had is skipped, so images_ holds no null entries.
  if (!graphic) return;
  // Without a renderer (headless) the texture is made at the first draw, as ever.
  if (FlxG::renderer) graphic->texture(FlxG::renderer);
  images_.push_back(std::move(graphic));
}
