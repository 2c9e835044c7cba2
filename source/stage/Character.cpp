/*
 * Builds a character from its table entry, then on each update counts singing time and returns to
 * dancing when the limit passes. Keys starting with "bf" skip that timed return. Animation changes
 * go through playAnim(), which sets the sprite offset for the new animation.
 */
#include "stage/Character.h"

#include "core/Conductor.h"
#include "stage/CharacterTable.h"

namespace {

bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

bool isGirlfriend(const std::string& key) {
  return key == "gf" || key == "gf-car" || key == "gf-christmas" || key == "gf-pixel";
}

}  // namespace

Character::Character(double x, double y, const std::string& character, bool player) : FlxSprite(x, y) {
  curCharacter = character;
  isPlayer = player;
  antialiasing = true;
  // Animations and offsets must exist before dance() plays one, and mirroring comes last because
  // it toggles the flipX the table may have set.
  CharacterTable::apply(*this);
  dance();
  if (isPlayer) mirrorForPlayer();
}

void Character::mirrorForPlayer() {
  flipX = !flipX;
  // For "bf" keys only the flip changes.
  if (startsWith(curCharacter, "bf")) return;
  swapFrames("singRIGHT", "singLEFT");
  swapFrames("singRIGHTmiss", "singLEFTmiss");
}

// Only the frame lists move; names, rates, loops and offsets stay. Both must exist.
void Character::swapFrames(const std::string& a, const std::string& b) {
  FlxAnimation* first = animation.getByName(a);
  FlxAnimation* second = animation.getByName(b);
  if (first && second) std::swap(first->frames, second->frames);
}

void Character::addOffset(const std::string& name, double x, double y) { animOffsets[name] = {x, y}; }

void Character::playAnim(const std::string& name, bool force, bool reversed, int frame) {
  animation.play(name, force, reversed, frame);
  auto it = animOffsets.find(name);
  if (it != animOffsets.end())
    offset.set(it->second[0], it->second[1]);
  else
    offset.set(0, 0);
  // For gf, singLEFT sets danced, so the next dance() toggles it to false and plays danceLeft.
  if (curCharacter != "gf") return;
  if (name == "singLEFT")
    danced = true;
  else if (name == "singRIGHT")
    danced = false;
  if (name == "singUP" || name == "singDOWN") danced = !danced;
}

void Character::dance() {
  if (debugMode) return;
  const bool twoPart = isGirlfriend(curCharacter) || curCharacter == "spooky";
  if (!twoPart) {
    playAnim("idle");
    return;
  }
  // A running hair animation is left alone and danced keeps its value.
  if (isGirlfriend(curCharacter) && startsWith(currentName(), "hair")) return;
  danced = !danced;
  playAnim(danced ? "danceRight" : "danceLeft");
}

void Character::update(double elapsed) {
  if (!startsWith(curCharacter, "bf")) {
    if (startsWith(currentName(), "sing")) holdTimer += elapsed;
    const double limit = curCharacter == "dad" ? 6.1 : 4;
    // stepCrochet is in milliseconds: at 150 a step, the limit is 0.6 s, or 0.915 s for dad.
    if (holdTimer >= limit * Conductor::stepCrochet * 0.001) {
      dance();
      holdTimer = 0;
    }
  }
  if (curCharacter == "gf" && currentName() == "hairFall" && currentFinished()) playAnim("danceRight");
  FlxSprite::update(elapsed);
}

std::string Character::currentName() const { return animation.name(); }

bool Character::currentFinished() const { return animation.curAnim() && animation.curAnim()->finished; }
