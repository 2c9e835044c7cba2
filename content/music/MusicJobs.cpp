// Every music/ key: menu, pause, game-over and dialogue loops, composed like the songs.
#include "ContentTree.h"
#include "Jobs.h"
#include "audio/OggVorbis.h"
#include "audio/Synth.h"
#include "music/Render.h"

namespace {

struct MusicEntry {
  std::string library, key;
  int bpm, root;
  bool minor;
  int sections;
  Groove groove;
  uint64_t seed;
};

// Copies the table row into a plan and leaves the other fields at their defaults. Setting loop
// makes the renderer drop the intro bar, the two closing bars and the two-second tail, so the
// music can repeat on the beat.
SongPlan loopPlan(const MusicEntry& e) {
  SongPlan p;
  p.song = e.key;
  p.bpm = e.bpm;
  p.root = e.root;
  p.minor = e.minor;
  p.sections = e.sections;
  p.groove = e.groove;
  p.seed = e.seed;
  p.loop = true;
  return p;
}

// The retry sting: a rising major chord that rings out.
Stereo retrySting(bool pixel) {
  Stereo s(3.5);
  ToneStyle t;
  t.wave = pixel ? Wave::Square : Wave::Saw;
  t.detuneCents = pixel ? 0 : 12;
  t.env = {0.01, 0.6, 0.5, 1.5};
  t.cutoff = 3500;
  t.gain = 0.15f;
  const int notes[] = {60, 64, 67, 72, 76};
  // Notes enter 80 ms apart, and each hold is shortened by its delay, so all five let go together
  // at 1.4 s. With the 1.5 s release they end at 2.9 s, inside the 3.5 s buffer.
  for (int i = 0; i < 5; ++i) renderTone(s, i * 0.08, 1.4 - i * 0.08, midiToHz(notes[i]), t);
  renderKick(s, 0, 0.9f);
  renderCrash(s, 0, 0.4f, 33);
  // Level is set over the complete mix, before the fade shapes its end.
  s.normalize(0.85f);
  s.fadeEdges(0.001, 0.3);
  return s;
}

const std::vector<MusicEntry>& loops() {
  // freakyMenu and the title intro share the 102 BPM clock; 12 sections = 48 beats (> 16).
  static const std::vector<MusicEntry> table = {
      {"default", "freakyMenu", 102, 60, false, 12, Groove::Pop, 901},
      {"shared", "breakfast", 90, 57, false, 8, Groove::HalfTime, 902},
      {"shared", "gameOver", 100, 57, true, 4, Groove::HalfTime, 903},
      {"week6", "gameOver-pixel", 100, 57, true, 4, Groove::Chip, 904},
      {"shared", "Lunchbox", 120, 62, false, 8, Groove::Chip, 905},
      {"week6", "LunchboxScary", 75, 53, true, 8, Groove::HalfTime, 906},
  };
  return table;
}

}  // namespace

void addMusicJobs(JobList& jobs) {
  for (const MusicEntry& entry : loops()) {
    jobs.push_back({"music " + entry.key, [entry](ContentTree& tree) {
                      const Score score = compose(loopPlan(entry));
                      // These loops have no separate voice track, so the lead melody is mixed into
                      // the instrumental.
                      tree.write(entry.library, "music/" + entry.key + ".ogg", "MUSIC",
                                 encodeOggVorbis(renderInst(score, true)));
                    }});
  }
  jobs.push_back({"music gameOverEnd", [](ContentTree& tree) {
                    tree.write("shared", "music/gameOverEnd.ogg", "MUSIC", encodeOggVorbis(retrySting(false)));
                  }});
  jobs.push_back({"music gameOverEnd-pixel", [](ContentTree& tree) {
                    // Same sting with a square wave and no detune, filed under week6.
                    tree.write("week6", "music/gameOverEnd-pixel.ogg", "MUSIC", encodeOggVorbis(retrySting(true)));
                  }});
}
