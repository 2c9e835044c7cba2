// A song played live with scripted keys writes its replay; the browser lists it and plays
// it back to the same score, accuracy and ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "core/Conductor.h"
#include "core/Replay.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "options/LoadReplayState.h"
#include "options/ScreenFixture.h"
#include "play/PlayState.h"
#include "stage/Note.h"

namespace {

namespace fs = std::filesystem;
using optionstest::ScreenFixture;
using playtest::currentPlay;

struct Result {
  int score = 0, misses = 0;
  double accuracy = 0;
  std::string ranking;
  bool operator==(const Result&) const = default;
};

// Key changes by song time: a press off the note by a varying amount, every ninth
// note left alone, each key let go before its lane is pressed again.
std::multimap<double, std::pair<FlxKey, bool>> scriptFor(const std::vector<std::shared_ptr<Note>>& pending) {
  static const FlxKey laneKeys[] = {FlxKey::D, FlxKey::F, FlxKey::J, FlxKey::K};
  static const double jitter[] = {-30, -10, 0, 10, 35, 60};
  std::vector<const Note*> heads;
  for (const auto& note : pending)
    if (note->mustPress && !note->isSustainNote) heads.push_back(note.get());
  std::multimap<double, std::pair<FlxKey, bool>> script;
  std::map<int, double> lanePressedAt;
  for (size_t i = 0; i < heads.size(); ++i) {
    if (i % 9 == 8) continue;
    const Note& note = *heads[i];
    const double down = note.strumTime + jitter[i % 6];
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

class ReplayRoundTrip : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    if (IsSkipped()) return;
    clock_ = std::make_shared<FakeClock>(100.0);
    Clock::setCurrent(clock_);
    PlayState::songOffset = 0;
    fs::create_directories(Replay::folder);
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
  Result playToTheEnd(std::multimap<double, std::pair<FlxKey, bool>> script) {
    Result seen;
    for (int i = 0; i < 120 * 600 && currentPlay(); ++i) {
      PlayState* play = currentPlay();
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

TEST_F(ReplayRoundTrip, ALiveSongsReplayPlaysBackFromTheBrowserToTheSameResult) {
  Mixer::shared().openNullDevice(64);
  harness_ = playtest::startPlay("tutorial", 1);
  Mixer::shared().openNullDevice(64);
  harness_->setDrawing(false);
  ASSERT_NE(currentPlay(), nullptr);
  const Result live = playToTheEnd(scriptFor(currentPlay()->unspawnNotes));
  ASSERT_EQ(currentPlay(), nullptr) << "the live song never ended";
  EXPECT_GT(live.misses, 0) << "the script leaves notes alone";
  EXPECT_GT(live.score, 0);
  EXPECT_GT(live.accuracy, 0);
  EXPECT_LT(live.accuracy, 100);

  FlxG::switchState(std::make_shared<LoadReplayState>());
  frame();
  auto* browser = current<LoadReplayState>();
  ASSERT_NE(browser, nullptr);
  ASSERT_EQ(browser->actualNames.size(), 1u);
  EXPECT_EQ(browser->controlsStrings[0], "replay-Tutorial- NORMAL");
  tap(FlxKey::ENTER);
  ASSERT_NE(currentPlay(), nullptr);
  EXPECT_TRUE(PlayState::loadRep);
  const Result replayed = playToTheEnd({});
  ASSERT_EQ(currentPlay(), nullptr) << "the playback never ended";
  EXPECT_EQ(replayed, live);
  EXPECT_FALSE(PlayState::loadRep) << "the next song is played live";
  EXPECT_EQ(ReplayCatalog::listNames(Replay::folder).size(), 1u) << "playback writes no replay of its own";
}

}  // namespace
