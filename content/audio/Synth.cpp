/*
 * Synthesises tones, sung vowels, drums and filtered noise, and mixes them into a buffer the
 * caller supplies. Each render function turns its start time into a frame index, then loops over
 * samples: an oscillator, sine or seeded noise source is shaped by filters and a decay or
 * envelope, then added to what is already there. Layers are therefore built by calling several
 * renderers on one buffer. The loops stop at the end of the buffer, so the caller must leave room
 * for tails.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Rounds to the nearest frame. Negative times become 0, since converting a negative double to
// size_t is undefined; a sound with a negative start is shifted to the beginning, not trimmed.
size_t frameAt(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kSampleRate + 0.5); }

// Correction that smooths a waveform's jump over one sample on either side, which reduces
// aliasing. t is the phase since the jump and dt the phase step per sample. It runs from 0 up to 1
// just before the jump, restarts at -1 and returns to 0. The two windows stay apart only while dt
// is below 0.5.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double semitones(double s) { return std::pow(2.0, s / 12.0); }

}  // namespace

// An xorshift generator with a final multiply. A state of zero would stay zero for good, so the
// state must be nonzero.
uint64_t Rng::next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 24 bits and divides by 2^24. A float holds 24 bits exactly, so the result never
// rounds up to 1.
float Rng::uniform() { return static_cast<float>((next() >> 40) * (1.0 / 16777216.0)); }

// Note 69 is 440 Hz and 12 steps double it, so note 60 gives about 261.6 Hz.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

float Oscillator::next(double hz) {
  // The cap keeps both polyBlep windows apart and lets a single subtraction wrap the phase below.
  const double dt = std::min(hz / kSampleRate, 0.49);
  double v = 0;
  switch (wave_) {
    case Wave::Sine: v = std::sin(2 * kPi * phase_); break;
    case Wave::Saw: v = 2 * phase_ - 1 - polyBlep(phase_, dt); break;
    case Wave::Square:
    case Wave::Pulse25: {
      const double width = wave_ == Wave::Square ? 0.5 : 0.25;
      // The rising edge is at phase 0 and the falling edge at width. The second correction shifts
      // the phase so that it reads 0 at the falling edge: for width 0.25, phase 0.25 gives
      // fmod(1.0, 1.0) = 0.
      v = (phase_ < width ? 1.0 : -1.0) + polyBlep(phase_, dt) - polyBlep(std::fmod(phase_ + 1 - width, 1.0), dt);
      break;
    }
    // A triangle has corners but no jumps, so it needs no polyBlep.
    case Wave::Triangle: v = 1 - 4 * std::fabs(phase_ - 0.5); break;
  }
  phase_ += dt;
  if (phase_ >= 1) phase_ -= 1;
  return static_cast<float>(v);
}

namespace {
struct Coefficients {
  double w, c, alpha;
};
Coefficients coefficients(double hz, double q) {
  // Keeps the corner below half the sample rate. Beyond that the sine, and with it alpha, would
  // turn negative and the filter would become unstable.
  hz = std::clamp(hz, 10.0, kSampleRate * 0.45);
  const double w = 2 * kPi * hz / kSampleRate;
  return {w, std::cos(w), std::sin(w) / (2 * q)};
}
}  // namespace

// Replaces the coefficients, already divided by a0, and leaves the sample history alone. That lets
// the renderers move the corner in the middle of a sound without restarting the filter.
void Biquad::setLowpass(double hz, double q) {
  const auto [w, c, alpha] = coefficients(hz, q);
  const double a0 = 1 + alpha;
  b0_ = (1 - c) / 2 / a0;
  b1_ = (1 - c) / a0;
  b2_ = b0_;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

void Biquad::setHighpass(double hz, double q) {
  const auto [w, c, alpha] = coefficients(hz, q);
  const double a0 = 1 + alpha;
  b0_ = (1 + c) / 2 / a0;
  b1_ = -(1 + c) / a0;
  b2_ = b0_;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

void Biquad::setBandpass(double hz, double q) {
  const auto [w, c, alpha] = coefficients(hz, q);
  const double a0 = 1 + alpha;
  // Gain at the centre frequency is 1 whatever q is; q changes only the width of the band.
  b0_ = alpha / a0;
  b1_ = 0;
  b2_ = -alpha / a0;
  a1_ = -2 * c / a0;
  a2_ = (1 - alpha) / a0;
}

Biquad Biquad::lowpass(double hz, double q) {
  Biquad f;
  f.setLowpass(hz, q);
  return f;
}

Biquad Biquad::highpass(double hz, double q) {
  Biquad f;
  f.setHighpass(hz, q);
  return f;
}

Biquad Biquad::bandpass(double hz, double q) {
  Biquad f;
  f.setBandpass(hz, q);
  return f;
}

float Biquad::process(float x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older sample must be moved before the newer one is overwritten, or both slots would hold
  // the same value.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

// Level at t seconds for a note released at held. With attack 0.002, decay 0.05 and sustain 0.2,
// the level at 0.027 s is 1 - 0.8 * 0.5 = 0.6. Stages of zero length are skipped by the
// comparisons, so they never divide by zero.
float Envelope::at(double t, double held) const {
  if (t < 0) return 0;
  auto holding = [&](double u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < held) return static_cast<float>(holding(t));
  if (t >= held + release) return 0;
  // Fades from the level reached at release, not from sustain, so a note let go during its attack
  // does not jump.
  return static_cast<float>(holding(held) * (1.0 - (t - held) / release));
}

void renderTone(Stereo& out, double start, double held, double hz, const ToneStyle& s) {
  // The second oscillator starts at another phase so that the pair does not begin in step.
  Oscillator a(s.wave), b(s.wave, 0.37);
  Biquad filterA = Biquad::lowpass(s.cutoff, 0.9), filterB = Biquad::lowpass(s.cutoff, 0.9);
  const double length = s.env.length(held);
  const size_t first = frameAt(start), count = frameAt(length);
  const double spread = semitones(s.detuneCents / 100.0);
  for (size_t i = 0; i < count && first + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Recomputing a filter takes trigonometry, so the sweep moves every 64 samples. It covers the
    // whole length, release included.
    if (s.cutoffEnd > 0 && i % 64 == 0) {
      const double hzNow = s.cutoff + (s.cutoffEnd - s.cutoff) * std::min(1.0, t / length);
      filterA.setLowpass(hzNow, 0.9);
      filterB.setLowpass(hzNow, 0.9);
    }
    double pitch = hz;
    // The offset shrinks linearly in semitones, not in Hz, so the slide sounds even.
    if (s.glideFrom != 0 && t < s.glideTime) pitch *= semitones(s.glideFrom * (1 - t / s.glideTime));
    // Vibrato depth builds up over the first third of a second.
    if (s.vibratoDepth > 0)
      pitch *= semitones(s.vibratoDepth * std::sin(2 * kPi * s.vibratoRate * t) * std::min(1.0, t * 3));
    const float env = s.env.at(t, held) * s.gain;
    const float va = a.next(pitch);
    if (s.detuneCents != 0) {
      // The detuned twin leans to the other side, which widens pads and chords.
      const float vb = b.next(pitch * spread);
      const float l = filterA.process(va * 0.7f + vb * 0.3f) * env;
      const float r = filterB.process(va * 0.3f + vb * 0.7f) * env;
      // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1.
      const float pl = s.pan <= 0 ? 1.f : 1.f - s.pan, pr = s.pan >= 0 ? 1.f : 1.f + s.pan;
      out.left[first + i] += l * pl;
      out.right[first + i] += r * pr;
    } else {
      out.add(first + i, filterA.process(va) * env, s.pan);
    }
  }
}

void renderVoice(Stereo& out, double start, double held, double hz, const VoiceStyle& s, uint64_t seed) {
  Oscillator source(s.source);
  Rng noise(seed);
  Biquad bands[3] = {Biquad::bandpass(s.formants[0], s.q), Biquad::bandpass(s.formants[1], s.q),
                     Biquad::bandpass(s.formants[2], s.q)};
  Biquad body = Biquad::lowpass(5000);
  const size_t first = frameAt(start), count = frameAt(s.env.length(held));
  // Takes the first random number, so the seed sets the vibrato phase as well as the breath noise.
  const double vibPhase = noise.uniform();
  for (size_t i = 0; i < count && first + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // No vibrato until 0.12 s, then a rise to full depth at 0.52 s.
    const double depth = s.vibratoDepth * std::clamp((t - 0.12) * 2.5, 0.0, 1.0);
    double pitch = hz * semitones(depth * std::sin(2 * kPi * (s.vibratoRate * t + vibPhase)));
    if (t < 0.04) pitch *= semitones(-0.6 * (1 - t / 0.04));  // singers scoop into the note
    const float src = source.next(pitch) + static_cast<float>(s.breath) * noise.bipolar();
    float v = 0;
    // The three formant bands run side by side on the same source and are summed by weight.
    for (int k = 0; k < 3; ++k) v += bands[k].process(src) * static_cast<float>(s.formantGain[k]);
    v = body.process(v) * s.env.at(t, held) * s.gain * 3.f;
    out.add(first + i, v, s.pan);
  }
}

void renderKick(Stereo& out, double start, float gain, double tone) {
  const size_t first = frameAt(start), count = frameAt(0.35);
  double phase = 0;
  for (size_t i = 0; i < count && first + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double hz = (45 + 110 * std::exp(-t * 30)) * tone;
    // The pitch falls from 155 to 45 Hz times tone, so phase is accumulated step by step;
    // multiplying the current pitch by t would bend it wrongly.
    phase += hz / kSampleRate;
    const double click = t < 0.003 ? (1 - t / 0.003) * 0.5 : 0;
    const double v = (std::sin(2 * kPi * phase) + click) * std::exp(-t * 9) * gain;
    // tanh rounds off peaks and bounds each sample to about 0.83, however high the gain.
    out.add(first + i, static_cast<float>(std::tanh(v * 1.5) / 1.2), 0);
  }
}

void renderSnare(Stereo& out, double start, float gain, uint64_t seed, double tone) {
  Rng rng(seed);
  Biquad band = Biquad::bandpass(2500 * tone, 0.8);
  const size_t first = frameAt(start), count = frameAt(0.25);
  double phase = 0;
  for (size_t i = 0; i < count && first + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    phase += 185 * tone / kSampleRate;
    const double body = std::sin(2 * kPi * phase) * std::exp(-t * 30) * 0.6;
    const double noise = band.process(rng.bipolar()) * std::exp(-t * 16) * 1.6;
    out.add(first + i, static_cast<float>((body + noise) * gain), 0.05f);
  }
}

void renderHat(Stereo& out, double start, float gain, uint64_t seed, bool open) {
  Rng rng(seed);
  Biquad high = Biquad::highpass(7000, 0.7);
  const double decay = open ? 9 : 45;
  // Both lengths stop where the decay has reached exp(-3.6), about 3 percent, so the cut is barely
  // heard.
  const size_t first = frameAt(start), count = frameAt(open ? 0.4 : 0.08);
  for (size_t i = 0; i < count && first + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out.add(first + i, static_cast<float>(high.process(rng.bipolar()) * std::exp(-t * decay) * gain), 0.35f);
  }
}

void renderClap(Stereo& out, double start, float gain, uint64_t seed) {
  Rng rng(seed);
  Biquad band = Biquad::bandpass(1400, 1.2);
  const size_t first = frameAt(start), count = frameAt(0.3);
  for (size_t i = 0; i < count && first + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Three quick bursts then a tail: the hand-clap flutter.
    const double burst = std::fmod(t, 0.011) < 0.004 && t < 0.033 ? 1.0 : 0.0;
    // Bursts of 4 ms start at 0, 11 and 22 ms; the tail takes over at full level at 33 ms.
    const double env = t < 0.033 ? burst : std::exp(-(t - 0.033) * 18);
    out.add(first + i, static_cast<float>(band.process(rng.bipolar()) * env * gain * 2), -0.1f);
  }
}

void renderCrash(Stereo& out, double start, float gain, uint64_t seed) {
  Rng rng(seed);
  Biquad high = Biquad::highpass(4500, 0.6), high2 = Biquad::highpass(5200, 0.6);
  const size_t first = frameAt(start), count = frameAt(1.8);
  for (size_t i = 0; i < count && first + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double env = std::exp(-t * 2.6) * gain;
    // Each side draws its own noise from the one generator, which widens the crash. Swapping these
    // two lines would change the output.
    out.left[first + i] += static_cast<float>(high.process(rng.bipolar()) * env);
    out.right[first + i] += static_cast<float>(high2.process(rng.bipolar()) * env);
  }
}

void renderNoise(Stereo& out, double start, double held, const NoiseStyle& s, uint64_t seed) {
  Rng rng(seed);
  const size_t first = frameAt(start), count = frameAt(s.env.length(held));
  // An end corner of zero or less means that corner does not sweep.
  const double endLow = s.endLowHz > 0 ? s.endLowHz : s.lowHz, endHigh = s.endHighHz > 0 ? s.endHighHz : s.highHz;
  Biquad hp = Biquad::highpass(s.lowHz), lp = Biquad::lowpass(s.highHz);
  for (size_t i = 0; i < count && first + i < out.frames(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Progress from 0 to 1 over the whole sound, which drives both the filter sweep and the pan;
    // the check avoids dividing by zero for a single frame.
    const double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
    if (i % 128 == 0) {
      hp.setHighpass(s.lowHz + (endLow - s.lowHz) * u);
      lp.setLowpass(s.highHz + (endHigh - s.highHz) * u);
    }
    const float v = lp.process(hp.process(rng.bipolar())) * s.env.at(t, held) * s.gain;
    out.add(first + i, v, s.pan + (s.panEnd - s.pan) * static_cast<float>(u));
  }
}
