#include "menus/TitleState.h"

#include <filesystem>

#include "core/Highscore.h"
#include "core/PlayerSettings.h"
#include "core/TyvoEngineData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Trace.h"
#include "engine/game/FlxG.h"
#include "engine/tween/FlxTimer.h"

bool TitleState::initialized = false;

void TitleState::create() {
  ModLoader::init({"mods", {"introMod"}});
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::current_path() / "assets" / "replays", ignored);
  ZV_TRACE("Loaded " + std::to_string(Assets::count("default")) + " assets (DEFAULT)");
  PlayerSettings::init();
  MusicBeatState::create();
  FlxG::save.bind("zorbit", "Pelloq99");
  TyvoEngineData::initSave();
  Highscore::load();
  FlxTimer::create()->start(1, [this](FlxTimer&) { startIntro(); });
}

void TitleState::startIntro() { initialized = true; }

void TitleState::update(double elapsed) { MusicBeatState::update(elapsed); }
