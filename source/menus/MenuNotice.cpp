#include "menus/MenuNotice.h"

#include "core/Paths.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"

std::shared_ptr<FlxText> MenuNotice::make() {
  auto notice = std::make_shared<FlxText>(0, FlxG::height - 40, FlxG::width, "", 24);
  notice->setFormat(Paths::font("vcr.ttf"), 24, FlxColors::WHITE, "center", FlxTextBorderStyle::OUTLINE,
                    FlxColors::BLACK);
  return notice;
}
