#pragma once
// A short headless run of the play screen on PlayState::SONG, as free play opens it.
#include <memory>
#include <string>

struct SongData;

namespace fuzzing {

// Fills the remaining play parameters, starts the play screen with the given save slot
// bound (as the title screen leaves it) and runs `frames` logic frames of `elapsed`
// seconds each. Leaves no screen behind.
// The shipped tutorial chart cut to its first sections: every note costs set-up time.
const SongData& shortTutorial();

void runPlay(int frames, double elapsed, const std::string& slot = "zorbit-playtest", const std::string& slotPath = "tests");

}  // namespace fuzzing
