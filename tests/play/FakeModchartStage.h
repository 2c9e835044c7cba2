/*
 * Implements ModchartStage on plain sprites held in public containers, so a test can see what a
 * script did to them. The lookups hand out the stored sprites themselves, and a change made
 * through the interface therefore shows in the containers. Adding and removing sprites touches
 * only the member list, which runs from back to front and starts with just the characters.
 */
#pragma once
// A small stage for a song's script: three characters, eight receptors, three notes on
// screen and two cameras, with the draw order kept as a list.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/FlxCamera.h"
#include "engine/display/FlxSprite.h"
#include "play/ModchartStage.h"

namespace modchartfake {

inline std::shared_ptr<FlxSprite> box(double x, double y, int w = 100, int h = 200) {
  auto sprite = std::make_shared<FlxSprite>(x, y);
  sprite->makeGraphic(w, h);
  return sprite;
}

class FakeModchartStage : public ModchartStage {
 public:
  FakeModchartStage() {
    for (const char* name : {"boyfriend", "dad", "girlfriend"}) {
      characters[name] = box(10, 20);
      members.push_back(characters[name]);
    }
    // The positions keep a fraction, so a script that reads them shows whether it is dropped:
    // receptor 5 stands at x = 50.7 + 560 = 610.7.
    for (int i = 0; i < 8; ++i) receptors.push_back(box(50.7 + 112 * i, 40.9, 112, 112));
    receptors[5]->angle = -0.5;
    for (int i = 0; i < 3; ++i) notes.push_back(box(60, 300 + 50 * i, 80, 80));
  }
  std::shared_ptr<FlxSprite> character(const std::string& name) override {
    // find() is used because operator[] would add an empty entry for an unknown name.
    auto found = characters.find(name);
    return found == characters.end() ? nullptr : found->second;
  }
  std::shared_ptr<FlxSprite> receptor(int i) override { return i >= 0 && i < 8 ? receptors[i] : nullptr; }
  int receptorCount() override { return 8; }
  int renderedNoteCount() override { return static_cast<int>(notes.size()); }
  // Unlike receptor(), which gives null out of range, at() throws for a bad index.
  std::shared_ptr<FlxSprite> renderedNote(int i) override { return notes.at(i); }
  FlxCamera& gameCamera() override { return *game; }
  FlxCamera& hudCamera() override { return *hud; }
  void addSprite(const std::shared_ptr<FlxSprite>& sprite, bool behind) override {
    if (behind) {
      // The characters are taken out and put back after the new sprite, so they draw over it. On a
      // fresh stage the list becomes sprite, girlfriend, boyfriend, dad.
      std::erase_if(members, [&](auto& m) { return m == characters["girlfriend"] || m == characters["boyfriend"] ||
                                                   m == characters["dad"]; });
      members.push_back(sprite);
      for (const char* name : {"girlfriend", "boyfriend", "dad"}) members.push_back(characters[name]);
    } else {
      members.push_back(sprite);
    }
  }
  void removeSprite(const std::shared_ptr<FlxSprite>& sprite) override { std::erase(members, sprite); }
  std::string songName() override { return song; }

  std::string song = "Testsong";
  std::map<std::string, std::shared_ptr<FlxSprite>> characters;
  std::vector<std::shared_ptr<FlxSprite>> receptors, notes, members;
  std::shared_ptr<FlxCamera> game = std::make_shared<FlxCamera>(0, 0, 1280, 720, 1.05);
  std::shared_ptr<FlxCamera> hud = std::make_shared<FlxCamera>(0, 0, 1280, 720, 1);
};

}  // namespace modchartfake

using modchartfake::FakeModchartStage;
