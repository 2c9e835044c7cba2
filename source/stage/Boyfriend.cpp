/*
 * Times the player's singing and chains into the next animation when a miss or firstDeath ends,
 * before handing on to Character::update().
 */
#include "stage/Boyfriend.h"

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

Boyfriend::Boyfriend(double x, double y, const std::string& character) : Character(x, y, character, true) {}

void Boyfriend::update(double elapsed) {
  if (!debugMode) {
    const std::string name = currentName();
    if (name.rfind("sing", 0) == 0)
      holdTimer += elapsed;
    else
      holdTimer = 0;
    // Idle is forced and entered at frame 10, not from its start.
    if (endsWith(name, "miss") && currentFinished()) playAnim("idle", true, false, 10);
    if (name == "firstDeath" && currentFinished()) playAnim("deathLoop");
  }
  Character::update(elapsed);
}
