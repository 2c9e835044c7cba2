#pragma once
// Songs run to their end on the frame clock (the music on a null device whose clock moves
// with the frames), pressed live by a key script made from the chart.
#include <cmath>
#include <ostream>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Conductor.h"
#include "core/Controls.h"
#include "core/PlayerSettings.h"
#include "core/Replay.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "options/ScreenFixture.h"
#include "play/PlayState.h"
#include "stage/Note.h"

namespace optionstest {

struct SongResult {
  int score = 0, misses = 0;
  double accuracy = 0;
  std::string ranking;
  // A session is judged at the times its file keeps: a playback agrees to the last bit.
  bool operator==(const SongResult&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const SongResult& r) {
  return out << "score " << r.score << ", misses " << r.misses << ", accuracy " << r.accuracy << ", " << r.ranking;
}

// Key changes by song time.
using KeyScript = std::multimap<double, std::pair<FlxKey, bool>>;

// Each head pressed off its time by the next `jitter` value, every `skipEvery`-th head (0:
// none) left alone, each key held through its tail and let go before its lane comes again.
inline KeyScript scriptFor(const std::vector<std::shared_ptr<Note>>& pending, const std::vector<double>& jitter,
                           size_t skipEvery) {
  static const FlxKey laneKeys[] = {FlxKey::D, FlxKey::F, FlxKey::J, FlxKey::K};
  std::vector<const Note*> heads;
  for (const auto& note : pending)
    if (note->mustPress && !note->isSustainNote) heads.push_back(note.get());
  KeyScript script;
  for (size_t i = 0; i < heads.size(); ++i) {
    if (skipEvery && i % skipEvery == skipEvery - 1) continue;
    const Note& note = *heads[i];
    const double down = note.strumTime + jitter[i % jitter.size()];
    double up = std::max(down + 60, note.strumTime + note.sustainLength);
    for (size_t j = i + 1; j < heads.size(); ++j)
      if (heads[j]->noteData == note.noteData) {
        up = std::min(up, heads[j]->strumTime - 70);
        break;
      }
    script.insert({down, {laneKeys[note.noteData], true}});
    script.insert({std::max(up, down + 10), {laneKeys[note.noteData], false}});
  }
  return script;
}

class SongRunFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    if (IsSkipped()) return;
    clock_ = std::make_shared<FakeClock>(100.0);
    Clock::setCurrent(clock_);
    PlayState::songOffset = 0;
    std::filesystem::create_directories(Replay::folder);
    // The scripts press D F J K: the layout an earlier screen (the main menu) chose may
    // be another.
    PlayerSettings::init();
    PlayerSettings::player1->controls->setKeyboardScheme(KeyboardScheme::Solo(), true);
  }
  void TearDown() override {
    harness_.reset();
    Clock::setCurrent(nullptr);
    ScreenFixture::TearDown();
  }
  void frame() {
    clock_->advance(1.0 / 120);
    harness_->runFrames(1, 1.0 / 120);
  }
  // Runs the current song to its end, pressing keys from `script` when their time comes.
  SongResult playToTheEnd(KeyScript script) {
    SongResult seen;
    for (int i = 0; i < 120 * 600 && playtest::currentPlay(); ++i) {
      PlayState* play = playtest::currentPlay();
      seen = {play->songScore, PlayState::misses, play->accuracy, play->generateRanking()};
      while (!script.empty() && script.begin()->first <= Conductor::songPosition) {
        const auto [key, down] = script.begin()->second;
        if (down) harness_->press(key);
        else harness_->release(key);
        script.erase(script.begin());
      }
      frame();
    }
    return seen;
  }

  std::shared_ptr<FakeClock> clock_;
};

}  // namespace optionstest
