// Sounds, music and the mixer, on a null device driven by a fake clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioBuffer.h"
#include "engine/audio/AudioPreload.h"
#include "engine/audio/DecodedSoundBudget.h"
#include "engine/audio/FlxSound.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "engine/AudioOggWriter.h"

namespace fs = std::filesystem;

namespace {

// Root mean square over all samples of all channels, summed in double. Empty input gives 0 instead
// of dividing by zero.
double rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The RMS of a sine is its peak divided by the square root of 2, so about 0.354 here.
constexpr double kSineRms = 0.5 / M_SQRT2;  // fixtures are sines of amplitude 0.5
// At 44100 Hz, 64 frames last about 1.45 ms.
constexpr double kTimeTolerance = 2.0;      // ms: one 64-frame buffer of start latency, plus rounding

}  // namespace

// The sound files are written once for the whole suite, while each test gets a fresh fake clock,
// null device and trace list. Time passes only when a test advances the clock, so positions can be
// checked to within milliseconds.
class AudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("zv-audio-test-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    audio_fixture::writeSine(sine(), 1.0, 440, 44100, 2);
    audio_fixture::writeSine(monoHalfRate(), 0.5, 440, 22050, 1);
    std::ofstream(garbage()) << "not an ogg file";
  }
  static void TearDownTestSuite() {
    // Loaded buffers are shared by path across tests, so they are dropped together with the files
    // they came from.
    AudioBuffer::clearCache();
    fs::remove_all(dir_);
  }
  static std::string sine() { return (dir_ / "sine-1s.ogg").string(); }
  static std::string monoHalfRate() { return (dir_ / "mono-22050.ogg").string(); }
  static std::string garbage() { return (dir_ / "garbage.ogg").string(); }

  void SetUp() override {
    clock_ = std::make_shared<FakeClock>(50.0);
    Clock::setCurrent(clock_);
    // Opened anew for each test, so one that switches to another buffer size does not affect the
    // next.
    device_ = &Mixer::shared().openNullDevice(64);
    previousSink_ = trace::setSink([this](const std::string& line) { traces_.push_back(line); });
  }
  void TearDown() override {
    // The sink installed in SetUp captures this fixture, so it must be gone before the fixture is
    // destroyed.
    trace::setSink(previousSink_);
    Clock::setCurrent(nullptr);
  }

  // Game frames of `step` seconds for `seconds`: the clock moves on, then `update` runs.
  void run(double seconds, double step, const std::function<void(double)>& update) {
    // The last step is cut to what remains: 0.25 s in steps of 0.1 runs as 0.1, 0.1 and 0.05. The
    // 1e-9 bound keeps rounding left over from the subtractions from adding a tiny extra frame.
    for (double left = seconds; left > 1e-9; left -= step) {
      const double dt = std::min(step, left);
      clock_->advance(dt);
      update(dt);
    }
  }
  void run(FlxSound& sound, double seconds, double step = 0.01) {
    run(seconds, step, [&](double dt) { sound.update(dt); });
  }
  void run(SoundFrontEnd& front, double seconds, double step = 0.01) {
    run(seconds, step, [&](double dt) { front.update(dt); });
  }
  double outputRms(int frames = 1024) { return rms(Mixer::shared().recentOutput(frames)); }

  static inline fs::path dir_;
  std::shared_ptr<FakeClock> clock_;
  NullAudioDevice* device_ = nullptr;
  trace::Sink previousSink_;
  std::vector<std::string> traces_;
};

TEST_F(AudioTest, PositionFollowsPlayPauseSeekAndStop) {
  // One action, then thenSeconds of frames, then the expected state. completions is the running
  // total since the sound was loaded, not the count for this step.
  struct Step {
    const char* what;
    std::function<void(FlxSound&)> act;
    double thenSeconds;
    double timeMs;
    bool playing;
    int completions;
  };
  // The steps run in order on one sound, so each expectation builds on the one before. The natural
  // end, for example, starts at 400 ms and runs 700 ms, which passes the 1000 ms length: the sound
  // completes and its time returns to 0.
  const std::vector<Step> steps = {
      {"loaded", [](FlxSound&) {}, 0.1, 0, false, 0},
      {"play", [](FlxSound& s) { s.play(); }, 0.2, 200, true, 0},
      {"pause keeps the position", [](FlxSound& s) { s.pause(); }, 0.1, 200, false, 0},
      {"set time while paused", [](FlxSound& s) { s.setTime(500); }, 0.1, 500, false, 0},
      {"play without force starts there", [](FlxSound& s) { s.play(); }, 0.1, 600, true, 0},
      {"play without force goes on", [](FlxSound& s) { s.play(); }, 0.1, 700, true, 0},
      {"forced play restarts", [](FlxSound& s) { s.play(true); }, 0.05, 50, true, 0},
      {"forced play at a start time", [](FlxSound& s) { s.play(true, 250); }, 0.05, 300, true, 0},
      {"stop rewinds", [](FlxSound& s) { s.stop(); }, 0.1, 0, false, 0},
      {"set time on a stopped sound, then play", [](FlxSound& s) { s.setTime(300); s.play(); }, 0.1, 400, true, 0},
      {"natural end rewinds and completes", [](FlxSound&) {}, 0.7, 0, false, 1},
      {"the end completes once", [](FlxSound&) {}, 0.5, 0, false, 1},
      {"play after the end starts at 0", [](FlxSound& s) { s.play(); }, 0.1, 100, true, 1},
  };
  int completions = 0;
  FlxSound sound;
  sound.loadEmbedded(sine(), false, false, [&] { ++completions; });
  ASSERT_NEAR(sound.length(), 1000, 0.1);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(sound);
    run(sound, step.thenSeconds);
    EXPECT_NEAR(sound.time(), step.timeMs, kTimeTolerance);
    EXPECT_EQ(sound.playing(), step.playing);
    EXPECT_EQ(completions, step.completions);
  }
}

TEST_F(AudioTest, SeekToLengthCompletesOnlyAtTheNextFramesUpdate) {
  SoundFrontEnd front;
  int completions = 0;
  // The fourth argument asks for the sound to be destroyed on completion, which is why it leaves
  // the list at the end of this test.
  auto sound = front.play(sine(), 1, false, true, [&] { ++completions; });
  run(front, 0.1);
  sound->setTime(sound->length());
  run(front, 0.02, 0.02);  // the audio runs the voice out before this frame's update
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(sound->isDestroyed());
  EXPECT_EQ(front.list.size(), 1u);

  // One more frame delivers the completion, and the same update destroys the sound and takes it
  // off the list.
  run(front, 1.0 / 60, 1.0 / 60);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(sound->isDestroyed());
  EXPECT_TRUE(front.list.empty());
}

TEST_F(AudioTest, LoopingSoundCompletesAtEachLoopEnd) {
  // The 2.5 s step covers two loop ends in a single frame, at 1 s and 2 s. Both must still be
  // reported, so the total stays 3 whatever the step.
  for (double step : {1.0 / 120, 1.0 / 60, 0.1, 2.5}) {
    SCOPED_TRACE("frame step " + std::to_string(step));
    std::vector<double> completedAt;
    FlxSound sound;
    sound.loadEmbedded(sine(), true, false, [&] { completedAt.push_back(clock_->seconds()); });
    const double start = clock_->seconds();
    sound.play();
    run(sound, 3.5, step);
    ASSERT_EQ(completedAt.size(), 3u);
    if (step <= 0.1) {
      for (size_t k = 0; k < completedAt.size(); ++k) {
        // Loop k ends k + 1 seconds after the start. Completions are reported from update, so one
        // may come up to a frame late, plus a small start latency, but not early.
        const double late = completedAt[k] - start - static_cast<double>(k + 1);
        EXPECT_GE(late, 0) << "loop " << k;
        EXPECT_LE(late, step + 0.002) << "loop " << k;
      }
    }
    EXPECT_TRUE(sound.playing());
    // 3.5 s of a 1 s loop is three full passes and 500 ms of the fourth.
    EXPECT_NEAR(sound.time(), 500, kTimeTolerance);
  }
}

TEST_F(AudioTest, TimeMovesWithTheDeviceClockBetweenCallbacks) {
  // Takes the place of the fixture's 64-frame device: with larger buffers, a time that moved only
  // at callbacks would show up as visible steps.
  NullAudioDevice& device = Mixer::shared().openNullDevice(512);  // 11.6 ms per callback
  FlxSound sound;
  sound.loadEmbedded(sine());
  const double playedAt = clock_->seconds();
  sound.play();
  while (sound.time() == 0 && clock_->seconds() - playedAt < 0.1) clock_->advance(0.0001);
  ASSERT_GT(sound.time(), 0);
  // The extra 0.0002 s leaves room for the 0.0001 s polling step above.
  EXPECT_LE(clock_->seconds() - playedAt, 512.0 / 44100 + 0.0002) << "starts within one callback";

  const double t0 = clock_->seconds();
  const double ms0 = sound.time();
  const int64_t rendered0 = device.renderedFrames();
  for (int i = 1; i <= 100; ++i) {
    clock_->advance(0.0007);  // most reads fall between two callbacks
    // Both sides are measured from the same moment, so the start latency cancels out and the
    // tolerance can be as tight as 0.05 ms.
    EXPECT_NEAR(sound.time() - ms0, (clock_->seconds() - t0) * 1000, 0.05) << "read " << i;
  }
  // 100 reads of 0.7 ms make 70 ms, or 3087 frames, about six callbacks of 512. Asking for five
  // leaves room for where the first one falls, and proves the reads did cross callbacks.
  EXPECT_GE(device.renderedFrames() - rendered0, 5 * 512);

  // Pausing keeps what was heard, not the end of the buffer rendered ahead of it.
  clock_->advance(0.004);
  const double heard = sound.time();
  sound.pause();
  EXPECT_NEAR(sound.time(), heard, 0.05);
}

TEST_F(AudioTest, FadeReachesItsTargetAndCompletesOnce) {
  // start begins the fade and must also leave the sound playing; the fade-out case calls play
  // itself, while fadeIn starts the sound.
  struct Case {
    const char* what;
    std::function<void(FlxSound&, std::function<void()>)> start;
    double seconds, startVolume, target;
  };
  const std::vector<Case> cases = {
      {"fade in", [](FlxSound& s, auto done) { s.fadeIn(1, 0, 1, done); }, 1, 0, 1},
      {"fade in to 0.7", [](FlxSound& s, auto done) { s.fadeIn(2, 0, 0.7, done); }, 2, 0, 0.7},
      {"fade out to 0.2", [](FlxSound& s, auto done) { s.play(); s.fadeOut(0.5, 0.2, done); }, 0.5, 1, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int completions = 0;
    FlxSound sound;
    // Looped, because the 2 s fade outlasts the 1 s clip and would otherwise be cut off by its
    // end.
    sound.loadEmbedded(sine(), true);
    c.start(sound, [&] { ++completions; });
    EXPECT_TRUE(sound.playing());
    run(sound, c.seconds / 2, 1.0 / 60);
    // The fade is linear, so halfway the volume is the mean of both ends: 0.6 when going from 1 to
    // 0.2.
    EXPECT_NEAR(sound.volume(), (c.startVolume + c.target) / 2, 0.02);
    EXPECT_EQ(completions, 0);
    // The extra 0.05 s carries the fade past its end, where the volume must equal the target
    // exactly rather than stop a step short.
    run(sound, c.seconds / 2 + 0.05, 1.0 / 60);
    EXPECT_DOUBLE_EQ(sound.volume(), c.target);
    // Further frames after the end would expose a callback that fires again.
    run(sound, 0.5, 1.0 / 60);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(AudioTest, MusicSurvivesDestroySoundsWhileListSoundsDie) {
  SoundFrontEnd front;
  front.playMusic(sine(), 0.8, true);
  auto music = front.music;
  // Started before destroySounds, to show that the call leaves the music's running fade alone.
  music->fadeOut(0.5, 0.1);
  auto effect = front.play(sine());
  auto loaded = front.load(sine(), 1, true, false, true);
  run(front, 0.1);

  front.destroySounds();
  EXPECT_TRUE(front.list.empty());
  EXPECT_TRUE(effect->isDestroyed());
  EXPECT_FALSE(loaded->playing());
  EXPECT_EQ(front.music, music);
  EXPECT_TRUE(music->playing());
  // With the 0.1 s run earlier, this takes the 0.5 s fade past its end.
  run(front, 0.5);
  EXPECT_DOUBLE_EQ(music->volume(), 0.1) << "the music's own fade goes on after a switch";

  // The same track again restarts it and forgets the old handler.
  music->onComplete = [] {};
  front.playMusic(sine(), 1, true);
  EXPECT_EQ(front.music, music);
  EXPECT_FALSE(music->onComplete);
  EXPECT_NEAR(music->time(), 0, kTimeTolerance);
  EXPECT_TRUE(music->playing());
}

TEST_F(AudioTest, MixedOutputOfPlayingAndPausedSounds) {
  struct Case {
    const char* what;
    double soundVolume, frontVolume;
    bool muted, paused;
    double expectedRms;
  };
  // The sound's and the front end's volumes each scale the output, so halving either one halves
  // the RMS to about 0.177.
  const std::vector<Case> cases = {
      {"playing", 1, 1, false, false, kSineRms},
      {"sound at half volume", 0.5, 1, false, false, kSineRms / 2},
      {"front end at half volume", 1, 0.5, false, false, kSineRms / 2},
      {"paused", 1, 1, false, true, 0},
      {"muted", 1, 1, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundFrontEnd front;
    front.volume = c.frontVolume;
    front.muted = c.muted;
    auto sound = front.play(sine(), c.soundVolume, true);
    run(front, 0.05);
    if (c.paused) sound->pause();
    // 0.05 s is about 2205 frames, more than the 1024 that outputRms reads, so the measured window
    // holds only sound mixed after the pause.
    run(front, 0.05);
    EXPECT_NEAR(outputRms(), c.expectedRms, 0.02);
  }
}

TEST_F(AudioTest, FocusLossPausesAndResumesOnlyWhatWasPlaying) {
  SoundFrontEnd front;
  front.playMusic(sine(), 1, true);
  auto effect = front.play(sine(), 1, true);
  auto heldByGame = front.play(sine(), 1, true);
  run(front, 0.1);
  // Paused by the game before focus is lost, so resume must not start it again.
  heldByGame->pause();

  front.pause();
  const double musicAt = front.music->time();
  run(front, 0.2);
  EXPECT_FALSE(front.music->playing());
  // The position stays frozen through the 0.2 s, so the music picks up where it stopped.
  EXPECT_DOUBLE_EQ(front.music->time(), musicAt);
  EXPECT_NEAR(outputRms(), 0, 1e-6);

  front.resume();
  EXPECT_TRUE(front.music->playing());
  EXPECT_TRUE(effect->playing());
  EXPECT_FALSE(heldByGame->playing());
}

TEST_F(AudioTest, DecodesToStereoAtTheDeviceRate) {
  struct Case {
    std::string file;
    double lengthMs;
  };
  // The second file is mono at half the device rate, so it goes through both resampling and the
  // spread to two channels.
  for (const Case& c : {Case{sine(), 1000}, Case{monoHalfRate(), 500}}) {
    SCOPED_TRACE(c.file);
    auto buffer = AudioBuffer::load(c.file);
    EXPECT_NEAR(buffer->lengthMilliseconds(), c.lengthMs, 0.1);
    std::vector<float> decoded(buffer->samples.size());
    for (size_t i = 0; i < decoded.size(); ++i) decoded[i] = buffer->sample(i);
    EXPECT_NEAR(rms(decoded), kSineRms, 0.02);
    // Samples are interleaved, with frame i at i * 2 and i * 2 + 1. Both fixtures carry the same
    // signal on every channel, so left must equal right exactly; a stride of 997 checks a spread
    // of frames without visiting them all.
    for (int64_t i = 0; i < buffer->frames(); i += 997)
      ASSERT_EQ(buffer->samples[i * 2], buffer->samples[i * 2 + 1]) << "frame " << i;
  }
  // Comparing the pointers shows that both calls return the same buffer.
  EXPECT_EQ(AudioBuffer::load(sine()), AudioBuffer::load(sine())) << "decoded once";
  EXPECT_TRUE(traces_.empty());
}

// A song's track is longer than what the cache keeps for the run: decoded ahead, it must
// stay decoded until the screen that will play it goes, and no longer.
TEST_F(AudioTest, PreloadKeepsALongTrackDecodedWhileItLives) {
  const std::string track = (dir_ / "track-12s.ogg").string();
  // Two seconds over kKeptSeconds, so the cache alone would not keep it.
  audio_fixture::writeSine(track, AudioBuffer::kKeptSeconds + 2, 440, 44100, 2);
  {
    AudioPreload preload({track, sine()});
    preload.wait();
    // This handle ends with the block, as the preload does, so the checks below run with neither
    // of them holding the track.
    const auto decoded = AudioBuffer::resident(track);
    ASSERT_TRUE(decoded);
    EXPECT_NEAR(decoded->lengthMilliseconds(), (AudioBuffer::kKeptSeconds + 2) * 1000, 1);
    EXPECT_EQ(AudioBuffer::load(track), decoded) << "starting it decodes nothing more";
  }
  EXPECT_FALSE(AudioBuffer::resident(track)) << "released with the preload";
  EXPECT_TRUE(AudioBuffer::resident(sine())) << "a short clip stays cached for the run";
  EXPECT_TRUE(traces_.empty());
}

TEST_F(AudioTest, UnreadableFileTracesAndEndsAsASilentSound) {
  for (const std::string& file : {(dir_ / "missing.ogg").string(), garbage()}) {
    SCOPED_TRACE(file);
    traces_.clear();
    int completions = 0;
    FlxSound sound;
    sound.loadEmbedded(file, false, true, [&] { ++completions; });
    // The failure is traced once, at load, and names the file.
    ASSERT_EQ(traces_.size(), 1u);
    EXPECT_NE(traces_[0].find(file), std::string::npos) << traces_[0];
    EXPECT_EQ(sound.length(), 0);
    // A sound of length 0 still goes through the normal end: it completes once and is destroyed,
    // so code waiting for onComplete is not left hanging.
    sound.play();
    run(sound, 0.05);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sound.isDestroyed());
  }
}

// Rewrites the sample rate in a file's identification header (its first page), as a
// hostile file would claim one.
void claimSampleRate(const std::string& from, const std::string& to, uint32_t rate) {
  std::ifstream in(from, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  // The buffer takes the whole file at once, so the loop below can pull out every page without
  // feeding in more data.
  char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), buffer);
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  std::ofstream out(to, std::ios::binary);
  ogg_page page;
  for (bool first = true; ogg_sync_pageout(&sync, &page) == 1; first = false) {
    if (first) {
      // In the Vorbis identification header the sample rate follows the packet type, the "vorbis"
      // tag, the version and the channel count, 1 + 6 + 4 + 1 = 12 bytes in. It is stored low byte
      // first, so a rate of 6 becomes 6, 0, 0, 0.
      for (int i = 0; i < 4; ++i) page.body[12 + i] = static_cast<unsigned char>(rate >> (8 * i));
      // The page checksum covers the body, so without this the decoder would discard the changed
      // page as corrupt.
      ogg_page_checksum_set(&page);
    }
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
  ogg_sync_clear(&sync);
}

// A few kilobytes that would decode to hours: 4000 frames claimed at 1 Hz, or at 8 Hz.
TEST_F(AudioTest, FilesThatWouldDecodeToMoreThanTheLongestSoundAreRefused) {
  const std::string eightKilohertz = (dir_ / "sine-8k.ogg").string();
  audio_fixture::writeSine(eightKilohertz, 0.5, 440, 8000, 2);
  std::string error;
  // The unchanged file must decode first, so that the refusals below can only come from the
  // claimed rate.
  ASSERT_TRUE(AudioBuffer::decodeOgg(eightKilohertz, error)) << error;
  // 4000 frames last 4000 s at 1 Hz and 1000 s at 4 Hz, both over the 900 s limit.
  for (uint32_t rate : {1u, 4u}) {
    SCOPED_TRACE(rate);
    const std::string claimed = (dir_ / ("claims-" + std::to_string(rate) + "hz.ogg")).string();
    claimSampleRate(eightKilohertz, claimed, rate);
    error.clear();
    EXPECT_FALSE(AudioBuffer::decodeOgg(claimed, error));
    EXPECT_EQ(error, "longer than 15 minutes");
  }
  const std::string slow = (dir_ / "claims-8hz.ogg").string();  // 500 s: long, but allowed
  claimSampleRate(eightKilohertz, slow, 8);
  const auto buffer = AudioBuffer::decodeOgg(slow, error);
  ASSERT_TRUE(buffer) << error;
  EXPECT_NEAR(buffer->lengthMilliseconds(), 500'000, 1'000);
}

// A chained file's links are decoded each at its own rate: one second at 44.1 kHz, then
// half a second of mono at 22.05 kHz, plays a second and a half.
TEST_F(AudioTest, ChainedLinksAreEachResampledFromTheirOwnRate) {
  const std::string second = (dir_ / "link-22050.ogg").string();
  // The last argument gives this link serial 2, since sine() was written with 1 and the links of a
  // chain need different serials.
  audio_fixture::writeSine(second, 0.5, 440, 22050, 1, 0.5f, 2);
  const std::string chained = (dir_ / "chained.ogg").string();
  {
    std::ofstream out(chained, std::ios::binary);
    // The inner scope closes the output before decoding, so all of its bytes are on disk by then.
    for (const std::string& part : {sine(), second}) out << std::ifstream(part, std::ios::binary).rdbuf();
  }
  std::string error;
  const auto buffer = AudioBuffer::decodeOgg(chained, error);
  ASSERT_TRUE(buffer) << error;
  EXPECT_NEAR(buffer->lengthMilliseconds(), 1500, 1);
}

// A song brings several files: each may be long but under the limit of one, and together
// they must not make the game hold more than its budget. 4000 frames claimed at 6 Hz
// decode to 11 minutes (117 MB); two of them pass the 12 minutes held at once.
TEST_F(AudioTest, DecodedSoundHeldAtOnceIsBoundedOverAllFiles) {
  const std::string source = (dir_ / "sine-8k-budget.ogg").string();
  audio_fixture::writeSine(source, 0.5, 440, 8000, 2);
  std::vector<std::string> tracks;
  for (const char* name : {"inst-6hz.ogg", "voices-6hz.ogg"}) {
    tracks.push_back((dir_ / name).string());
    claimSampleRate(source, tracks.back(), 6);
  }
  // Buffers cached by earlier tests may already count towards the total, so the checks are
  // relative to this value.
  const size_t before = DecodedSoundBudget::held();
  std::string error;
  auto first = AudioBuffer::decodeOgg(tracks[0], error);
  ASSERT_TRUE(first) << error;
  // 4000 frames at 6 Hz last about 667 s; at 44100 Hz, with two channels of 2 bytes, that comes to
  // about 117.6 million bytes.
  EXPECT_GT(DecodedSoundBudget::held(), before + 100'000'000);
  EXPECT_FALSE(AudioBuffer::decodeOgg(tracks[1], error));
  EXPECT_EQ(error, "more decoded sound than the 12 minutes the game holds at once");
  EXPECT_LT(DecodedSoundBudget::held(), before + DecodedSoundBudget::limit()) << "a refused decode gives back its share";

  // Letting go of the last reference returns the buffer's whole share. The second track then
  // decodes, which shows it was refused for the total held and not for anything in the file.
  first.reset();
  EXPECT_EQ(DecodedSoundBudget::held(), before);
  error.clear();
  EXPECT_TRUE(AudioBuffer::decodeOgg(tracks[1], error)) << error;
}

// Samples scale by 32768, so 0.5 becomes 16384 and -1 becomes -32768. 1.0 would give 32768, one
// more than int16_t can hold, and is clamped to 32767; without the clamp a loud peak could flip
// sign and be heard as a click.
TEST(AudioBufferSamples, DecodedPeaksPastFullScaleClipInsteadOfWrapping) {
  struct Case {
    float in;
    int16_t out;
  } cases[] = {{0.0f, 0}, {0.5f, 16384}, {-1.0f, -32768}, {1.0f, 32767}, {1.7f, 32767}, {-3.0f, -32768}};
  for (const auto& c : cases) EXPECT_EQ(AudioBuffer::quantize(c.in), c.out) << c.in;
}
