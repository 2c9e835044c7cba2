// The text tables a mod can replace, picked by the first byte: a pre-song dialogue file
// (read, then shown line by line to its end), the character list (every key looked up and
// built), the free-play song list (the free-play screen opened on it and scrolled), the
// title's intro text (split and a pair picked) and a video's frame-count file.
#include <cstdlib>

#include "FuzzSession.h"
#include "core/CoolUtil.h"
#include "core/Paths.h"
#include "core/Song.h"
#include "engine/game/FlxG.h"
#include "engine/game/FlxState.h"
#include "menus/FreeplayState.h"
#include "menus/TitleState.h"
#include "play/PlayState.h"
#include "services/VideoState.h"
#include "stage/Character.h"
#include "stage/DialogueBox.h"
#include "support/GameHarness.h"

namespace {

void showDialogue(const std::string& text) {
  static const SongData chart = Song::loadFromJson("kohai", "kohai");
  GameHarness& game = fuzzing::harness();
  fuzzing::writeModFile("data/kohai/kohaiDialogue.txt", text);
  PlayState::SONG = std::make_shared<SongData>(chart);
  Paths::setCurrentLevel("week6");
  std::vector<std::string> lines = CoolUtil::coolTextFile(Paths::txt("kohai/kohaiDialogue"));
  auto box = std::make_shared<DialogueBox>(false, lines);
  bool finished = false;
  box->finishThing = [&finished] { finished = true; };
  FlxG::state()->add(box);
  // Opening, then one key press per line (each line typed out and drawn), then the fade.
  game.setDrawing(false);
  game.runFrames(20, 0.1);
  for (size_t i = 0; i < 32 && !finished; ++i) {
    game.setDrawing(true);
    game.runFrames(1, 2.0);
    game.setDrawing(false);
    game.tap(FlxKey::ENTER, 0.05);
  }
  game.runFrames(20, 0.1);
  FlxG::state()->remove(box, true);
  box->destroy();
  PlayState::SONG.reset();
}

void buildCharacters(const std::string& text) {
  fuzzing::writeModFile("data/characterList.txt", text);
  const auto keys = CoolUtil::coolTextFile(Paths::txt("characterList"));
  for (size_t i = 0; i < keys.size() && i < 3; ++i) {
    auto character = std::make_shared<Character>(0, 0, keys[i], i % 2 == 1);
    character->dance();
    character->update(0.1);
  }
}

void browseSongList(const std::string& text) {
  fuzzing::writeModFile("data/freeplaySonglist.txt", text);
  // On the shared game, which the other tables draw through: back to an empty screen after.
  GameHarness& game = fuzzing::harness();
  FlxG::switchState(std::make_shared<FreeplayState>());
  game.runFrames(2, 0.05);
  for (FlxKey key : {FlxKey::DOWN, FlxKey::DOWN, FlxKey::UP, FlxKey::UP, FlxKey::UP, FlxKey::LEFT, FlxKey::RIGHT})
    game.tap(key, 0.05);
  FlxG::switchState(std::make_shared<FlxState>());
  for (int i = 0; i < 100 && dynamic_cast<FreeplayState*>(FlxG::state().get()); ++i) game.runFrames(1, 0.05);
  if (dynamic_cast<FreeplayState*>(FlxG::state().get())) std::abort();
}

void pickIntroPair(const std::string& text) {
  fuzzing::writeModFile("data/introText.txt", text);
  TitleState::pickIntroPair();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::startSession();
  const auto [selector, text] = fuzzing::split(data, size);
  switch (selector % 5) {
    case 0: showDialogue(text); break;
    case 1: buildCharacters(text); break;
    case 2: browseSongList(text); break;
    case 3: pickIntroPair(text); break;
    default: VideoState::readFrameCount(text); break;
  }
  return 0;
}
