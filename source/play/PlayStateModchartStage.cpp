/*
 * Answers a script's lookups by name or index straight from the live play screen. An unknown name
 * or an index out of range gives null, and a group that is not built yet counts as empty. The
 * cameras have no such fallback: they must exist before they are asked for.
 */
#include "play/PlayStateModchartStage.h"

#include "engine/camera/FlxCamera.h"
#include "engine/game/FlxG.h"
#include "play/PlayState.h"
#include "stage/Boyfriend.h"
#include "stage/Character.h"
#include "stage/Note.h"

std::shared_ptr<FlxSprite> PlayStateModchartStage::character(const std::string& name) {
  if (name == "boyfriend") return play_.boyfriend;
  if (name == "dad") return play_.dad;
  if (name == "girlfriend") return play_.gf;
  return nullptr;
}

std::shared_ptr<FlxSprite> PlayStateModchartStage::receptor(int index) {
  if (!play_.strumLineNotes || index < 0 || index >= receptorCount()) return nullptr;
  return play_.strumLineNotes->members[index];
}

int PlayStateModchartStage::receptorCount() {
  return play_.strumLineNotes ? static_cast<int>(play_.strumLineNotes->members.size()) : 0;
}

int PlayStateModchartStage::renderedNoteCount() {
  return play_.notes ? static_cast<int>(play_.notes->members.size()) : 0;
}

// An index holds only until the list changes: PlayState::removeNote closes the gap, so once note 0
// goes, the old note 1 answers to 0.
std::shared_ptr<FlxSprite> PlayStateModchartStage::renderedNote(int index) {
  if (index < 0 || index >= renderedNoteCount()) return nullptr;
  return play_.notes->members[index];
}

FlxCamera& PlayStateModchartStage::gameCamera() { return *FlxG::camera; }

FlxCamera& PlayStateModchartStage::hudCamera() { return *play_.camHUD; }

void PlayStateModchartStage::addSprite(const std::shared_ptr<FlxSprite>& sprite, bool behindCharacters) {
  if (!behindCharacters) {
    play_.add(sprite);
    return;
  }
  // Removing leaves the slots empty; the sprite takes the first, the characters the rest.
  play_.remove(play_.gf);
  play_.remove(play_.boyfriend);
  play_.remove(play_.dad);
  play_.add(sprite);
  play_.add(play_.gf);
  play_.add(play_.boyfriend);
  // The three removals free three slots for four additions, so dad, added last, needs one beyond
  // those.
  play_.add(play_.dad);
}

// Unlike the removals in addSprite this closes the slot, so later members move down by one.
void PlayStateModchartStage::removeSprite(const std::shared_ptr<FlxSprite>& sprite) { play_.remove(sprite, true); }

std::string PlayStateModchartStage::songName() { return PlayState::SONG ? PlayState::SONG->song : ""; }
