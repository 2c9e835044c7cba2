// An atlas description as a mod would ship it (first byte even: Sparrow XML, odd: packer
// text), cut from a small sheet, animated and drawn.
#include "FuzzSession.h"
#include "engine/display/FlxSprite.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxState.h"
#include "engine/graphics/FlxFrame.h"
#include "engine/graphics/FlxGraphic.h"
#include "support/GameHarness.h"

namespace {

// The name without its trailing frame number: the prefix animations are made from.
std::string prefixOf(const std::string& name) {
  size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  return name.substr(0, end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::startSession();
  GameHarness& game = fuzzing::harness();
  static const auto sheet = FlxGraphic::fromColor(64, 48, 0xFF3366CC);
  const auto [selector, description] = fuzzing::split(data, size);
  auto frames = selector % 2 == 0 ? FlxAtlasFrames::fromSparrow(sheet, description)
                                  : FlxAtlasFrames::fromSpriteSheetPacker(sheet, description);
  auto sprite = std::make_shared<FlxSprite>(10, 10);
  sprite->setFrames(frames);
  if (!frames->frames.empty()) {
    const std::string prefix = prefixOf(frames->frames.front().name);
    sprite->animation.addByPrefix("prefix", prefix, 24, true);
    sprite->animation.addByIndices("indices", prefix, {0, 2, 1, 40}, "", 12, false);
    sprite->animation.play(selector & 2 ? "indices" : "prefix");
  }
  sprite->setGraphicSize(selector & 4 ? 0 : 100, selector & 8 ? 0 : 50);
  sprite->updateHitbox();
  sprite->flipX = selector & 16;
  sprite->angle = selector & 32 ? 90 : 0;
  FlxG::state()->add(sprite);
  game.setDrawing(true);
  game.runFrames(3, 0.05);
  FlxG::state()->remove(sprite, true);
  return 0;
}
