#pragma once
// The small synthesizer every sound is made with: oscillators, envelopes, noise, filters,
// a drum kit, pitched tones and a sung voice. All randomness comes from a seeded Rng.
#include <cstdint>

#include "audio/Wave.h"

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
  uint64_t next();
  float uniform();                    // [0, 1)
  float bipolar() { return uniform() * 2.f - 1.f; }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

double midiToHz(double midi);

enum class Wave { Sine, Saw, Square, Triangle, Pulse25 };

// Band-limited (polyBLEP) oscillator with a running phase.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double phase = 0) : wave_(wave), phase_(phase) {}
  float next(double hz);

 private:
  Wave wave_;
  double phase_;
};

// RBJ biquad.
class Biquad {
 public:
  static Biquad lowpass(double hz, double q = 0.707);
  static Biquad highpass(double hz, double q = 0.707);
  static Biquad bandpass(double hz, double q);
  // Coefficient changes keep the filter state, so sweeps do not click.
  void setLowpass(double hz, double q = 0.707);
  void setHighpass(double hz, double q = 0.707);
  void setBandpass(double hz, double q);
  float process(float x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

struct Envelope {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;
  // Level at time t of a note held for `held` seconds (release follows the hold).
  float at(double t, double held) const;
  double length(double held) const { return held + release; }
};

struct ToneStyle {
  Wave wave = Wave::Saw;
  Envelope env;
  double cutoff = 4000;     // low-pass start frequency
  double cutoffEnd = 0;     // when > 0 the filter sweeps to this over the note
  double detuneCents = 0;   // second oscillator, spread across the stereo field
  double vibratoDepth = 0;  // semitones
  double vibratoRate = 5.5;
  double glideFrom = 0;     // semitones above (or below) the pitch that slide into it
  double glideTime = 0.05;
  float pan = 0;
  float gain = 0.3f;
};

// A pitched note starting at `start` seconds, held for `held` seconds.
void renderTone(Stereo& out, double start, double held, double hz, const ToneStyle& style);

struct VoiceStyle {
  Wave source = Wave::Saw;
  double formants[3] = {800, 1150, 2900};
  double formantGain[3] = {1.0, 0.6, 0.25};
  double q = 8;
  double vibratoDepth = 0.25;  // semitones, fades in over the note
  double vibratoRate = 5.5;
  double breath = 0.04;        // noise mixed into the source
  Envelope env{0.03, 0.1, 0.85, 0.08};
  float pan = 0;
  float gain = 0.5f;
};

// A sung syllable: a buzzing source through three formant band-passes with vibrato.
void renderVoice(Stereo& out, double start, double held, double hz, const VoiceStyle& style, uint64_t seed);

// Drum kit. `tone` shifts the voice (1 = default), so songs can sound different.
void renderKick(Stereo& out, double start, float gain, double tone = 1);
void renderSnare(Stereo& out, double start, float gain, uint64_t seed, double tone = 1);
void renderHat(Stereo& out, double start, float gain, uint64_t seed, bool open = false);
void renderClap(Stereo& out, double start, float gain, uint64_t seed);
void renderCrash(Stereo& out, double start, float gain, uint64_t seed);

// Filtered noise with an envelope (wind, rumble, hiss); lowHz..highHz band sweeps to endLow..endHigh.
struct NoiseStyle {
  double lowHz = 200, highHz = 2000, endLowHz = 0, endHighHz = 0;
  Envelope env{0.01, 0.2, 0.5, 0.2};
  float pan = 0, panEnd = 0;
  float gain = 0.3f;
};
void renderNoise(Stereo& out, double start, double held, const NoiseStyle& style, uint64_t seed);
