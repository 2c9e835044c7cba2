/*
 * Cleans the fetched version text, builds the notice around it and waits for accept or back.
 */
#include "menus/OutdatedSubState.h"

#include "core/Controls.h"
#include "engine/game/FlxG.h"
#include "engine/text/FlxText.h"
#include "menus/MainMenuState.h"

std::string OutdatedSubState::shownVersion(const std::string& fetched) {
  std::string shown;
  for (const char c : fetched) {
    // Where plain char is signed, UTF-8 bytes from 0x80 up would compare as negative and be
    // dropped as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n') || byte == 0x7F) continue;
    shown += c;
  }
  if (shown.size() <= maxShownVersion) return shown;
  // If byte 24 continues a character that began at byte 23, the cut moves back to 23 and the whole
  // character is left out.
  size_t cut = maxShownVersion;
  // Never split a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
  return shown.substr(0, cut);
}

std::string OutdatedSubState::message() {
  return "Tyvo Engine is Outdated!\n" + MainMenuState::tyvoEngineVer +
         " is your current version\nwhile the most recent version is " + shownVersion(needVer) +
         "!\nPress Space to go to the github or ESCAPE to ignore this!!";
}

void OutdatedSubState::create() {
  MusicBeatState::create();
  auto bg = std::make_shared<FlxSprite>();
  bg->makeGraphic(FlxG::width, FlxG::height, FlxColors::BLACK);
  add(bg);
  auto text = std::make_shared<FlxText>(0, 0, FlxG::width, message(), 32);
  text->setFormat("VCR OSD Mono", 32, FlxColors::WHITE, "center");
  text->updateHitbox();
  text->screenCenter();
  add(text);
}

void OutdatedSubState::update(double elapsed) {
  auto& c = controls();
  if (c.ACCEPT()) FlxG::openURL(releasePage, "_blank");
  if (c.BACK()) {
    // Static, so it outlives this screen: TitleState::isOutdated reads it and lets the next check
    // pass.
    leftState = true;
    FlxG::switchState(std::make_shared<MainMenuState>());
  }
  MusicBeatState::update(elapsed);
}
