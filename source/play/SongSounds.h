#pragma once
// Every sound a song and its overlays may start, in the order they are first needed:
// the count-in, the misses, the two tracks, the stage's sounds, the pause and the game over.
// Decoded ahead, none of them stalls the frame that starts it.
#include <string>
#include <vector>

struct SongData;

class SongSounds {
 public:
  static std::vector<std::string> of(const SongData& song, const std::string& stage);
  // The four count-in sounds of a stage, one per tick.
  static std::vector<std::string> countIn(const std::string& stage);

 private:
  static std::vector<std::string> ofStage(const std::string& song, const std::string& stage);
};
