// Every sounds/ key: menu blips, count-in calls, misses, stage effects and cutscene sounds.
#include <cmath>
#include <string>
#include <vector>

#include "ContentTree.h"
#include "Jobs.h"
#include "audio/OggVorbis.h"
#include "audio/Synth.h"

namespace {

ToneStyle tone(Wave wave, Envelope env, float gain, double cutoff = 6000) {
  ToneStyle s;
  s.wave = wave;
  s.env = env;
  s.gain = gain;
  s.cutoff = cutoff;
  return s;
}

// Last step of every effect in the table. The fades follow the level change, so the edges are
// shaped on the final signal. The default 0.001 and 0.01 second fades also soften a layer that is
// cut off by the end of its buffer.
Stereo finish(Stereo s, float peak = 0.8f) {
  s.normalize(peak);
  s.fadeEdges(0.001, 0.01);
  return s;
}

Stereo scrollMenu() {
  Stereo s(0.12);
  ToneStyle t = tone(Wave::Triangle, {0.002, 0.05, 0.2, 0.03}, 0.6f);
  // Starts five semitones low, at about 989 Hz, and reaches 1320 Hz after 30 ms, before the 50 ms
  // hold ends.
  t.glideFrom = -5;
  t.glideTime = 0.03;
  renderTone(s, 0, 0.05, 1320, t);
  return finish(s, 0.6f);
}

Stereo confirmMenu() {
  Stereo s(1.0);
  const ToneStyle t = tone(Wave::Square, {0.003, 0.1, 0.4, 0.25}, 0.3f, 5000);
  const int notes[] = {72, 76, 79, 84};
  // Notes start 60 ms apart but are held for 350 ms, so they pile up into a chord. The last one
  // starts at 0.18 s and ends at 0.18 + 0.35 + 0.25 = 0.78 s, inside the one second buffer.
  for (int i = 0; i < 4; ++i) renderTone(s, i * 0.06, 0.35, midiToHz(notes[i]), t);
  renderHat(s, 0, 0.3f, 5, true);
  return finish(s, 0.75f);
}

Stereo cancelMenu() {
  Stereo s(0.4);
  const ToneStyle t = tone(Wave::Square, {0.003, 0.08, 0.3, 0.08}, 0.3f, 3000);
  renderTone(s, 0, 0.1, midiToHz(67), t);
  // Begins just as the first note is released, seven semitones lower, so the two overlap only
  // during the 0.08 s release.
  renderTone(s, 0.1, 0.15, midiToHz(60), t);
  return finish(s, 0.6f);
}

// A short sung syllable, used for the count-in and the typing voice.
Stereo syllable(double seconds, int midi, const double formants[3], Wave source, uint64_t seed) {
  // The extra 0.1 s leaves room for the 0.06 s release set below; the renderer drops whatever
  // passes the end of the buffer.
  Stereo s(seconds + 0.1);
  VoiceStyle v;
  v.source = source;
  for (int k = 0; k < 3; ++k) v.formants[k] = formants[k];
  v.vibratoDepth = 0.1;
  v.env = {0.01, 0.08, 0.8, 0.06};
  renderVoice(s, 0, seconds, midiToHz(midi), v, seed);
  return finish(s);
}

// index runs from 0 to 3 and selects a row of vowels, so a larger value would read past the table.
// Index 3 is the "go" call, which is longer and gets an added layer.
Stereo countIn(int index, bool pixel) {
  // Rising calls "three, two, one" then a bright "go" chord.
  static const double vowels[4][3] = {{390, 2000, 2550}, {300, 870, 2240}, {570, 840, 2410}, {600, 1000, 2450}};
  // Two semitones per step: notes 60, 62, 64 and 66.
  const int pitch = 60 + index * 2;
  if (pixel) {
    Stereo s(0.5);
    const ToneStyle t = tone(Wave::Square, {0.002, 0.1, 0.5, 0.1}, 0.3f);
    renderTone(s, 0, index == 3 ? 0.35 : 0.15, midiToHz(pitch + 12), t);
    // Seven semitones above the first tone, a fifth: notes 78 and 85 sound together.
    if (index == 3) renderTone(s, 0, 0.35, midiToHz(pitch + 19), t);
    return finish(s, 0.7f);
  }
  Stereo s = syllable(index == 3 ? 0.45 : 0.3, pitch, vowels[index], Wave::Pulse25, 40 + static_cast<uint64_t>(index));
  // The voice has already been through finish, so this gain is relative to a levelled syllable.
  // The mix then has to be finished again.
  if (index == 3) renderCrash(s, 0, 0.15f, 9);
  return finish(s);
}

// A higher variant starts from a higher note and falls further: variant 0 slides from note 49 to
// 45, variant 2 from 57 to 51.
Stereo missNote(int variant) {
  Stereo s(0.45);
  ToneStyle t = tone(Wave::Saw, {0.005, 0.1, 0.5, 0.15}, 0.3f, 1200);
  t.glideFrom = 4 + variant;
  // Longer than the 0.2 s hold, so the pitch is still falling while the note is released.
  t.glideTime = 0.25;
  t.detuneCents = 35;
  renderTone(s, 0, 0.2, midiToHz(45 + variant * 3), t);
  NoiseStyle n;
  n.lowHz = 300;
  n.highHz = 1500;
  n.env = {0.002, 0.08, 0.0, 0.01};
  n.gain = 0.2f;
  renderNoise(s, 0, 0.09, n, 70 + static_cast<uint64_t>(variant));
  return finish(s, 0.7f);
}

Stereo lossSound(bool pixel) {
  Stereo s(2.6);
  ToneStyle fall = tone(pixel ? Wave::Square : Wave::Saw, {0.01, 0.3, 0.6, 0.6}, 0.3f, pixel ? 5000 : 1800);
  fall.glideFrom = 14;
  // Equal to the hold below, so the fall from note 54 lands on note 40 just as the release begins.
  fall.glideTime = 1.4;
  renderTone(s, 0, 1.4, midiToHz(40), fall);
  renderKick(s, 0, 1.0f, 0.8);
  NoiseStyle n;
  n.lowHz = 80;
  n.highHz = 1200;
  n.endHighHz = 200;
  n.env = {0.005, 0.4, 0.3, 0.8};
  n.gain = 0.4f;
  renderNoise(s, 0, 1.0, n, 91);
  return finish(s, 0.85f);
}

Stereo click(bool pixel) {
  Stereo s(0.08);
  if (pixel) {
    renderTone(s, 0, 0.025, 1760, tone(Wave::Square, {0.001, 0.01, 0.6, 0.01}, 0.3f));
  } else {
    NoiseStyle n;
    n.lowHz = 2000;
    n.highHz = 9000;
    // With zero sustain the burst has died away after 21 ms, so the 30 ms hold does not cut it.
    n.env = {0.001, 0.02, 0.0, 0.01};
    n.gain = 0.6f;
    renderNoise(s, 0, 0.03, n, 12);
  }
  return finish(s, 0.6f);
}

Stereo typingVoice(int variant) {
  static const double vowels[4][3] = {{800, 1150, 2900}, {400, 1600, 2700}, {350, 2200, 2900}, {500, 900, 2400}};
  // At this length the voice is over after 0.16 s. renderVoice brings in vibrato only after 0.12
  // s, so these blips have almost none.
  return syllable(0.1, 72 + variant * 2, vowels[variant], Wave::Triangle, 80 + static_cast<uint64_t>(variant));
}

Stereo thunder(uint64_t seed, double length) {
  Stereo s(length);
  NoiseStyle crack;
  crack.lowHz = 400;
  crack.highHz = 12000;
  crack.env = {0.001, 0.25, 0.1, 0.3};
  crack.gain = 0.8f;
  renderNoise(s, 0.02, 0.3, crack, seed);
  NoiseStyle rumble;
  rumble.lowHz = 25;
  rumble.highHz = 300;
  rumble.endHighHz = 120;
  // The release scales with the length. For 3.5 s the rumble ends at 0.05 + 1.05 + 2.1 = 3.2 s, so
  // it fits the buffer.
  rumble.env = {0.08, 0.6, 0.6, length * 0.6};
  rumble.gain = 1.6f;
  rumble.pan = -0.4f;
  rumble.panEnd = 0.4f;
  // A different seed keeps the rumble from repeating the crack's noise sequence.
  renderNoise(s, 0.05, length * 0.3, rumble, seed + 1);
  return finish(s, 0.9f);
}

Stereo trainPasses() {
  // Crossing bell first, then the train rushes past: the game waits 4.7 s into this sound.
  constexpr double kLength = 6.5;
  Stereo s(kLength);
  const ToneStyle bell = tone(Wave::Triangle, {0.001, 0.3, 0.2, 0.3}, 0.25f);
  for (int i = 0; i < 8; ++i) {
    renderTone(s, i * 0.35, 0.25, 1568, bell);
    // A quiet partial at 2.76 times the base is not a whole multiple of it, which gives the tone
    // its metallic ring.
    renderTone(s, i * 0.35, 0.25, 1568 * 2.76, tone(Wave::Sine, {0.001, 0.1, 0.1, 0.1}, 0.06f));
  }
  NoiseStyle rush;
  rush.lowHz = 60;
  rush.highHz = 600;
  rush.endHighHz = 2500;
  rush.env = {1.8, 0.2, 1.0, 1.5};
  rush.gain = 0.9f;
  rush.pan = -0.8f;
  rush.panEnd = 0.8f;
  // Swells from 2.5 s to full level at 4.3 s and holds it until 5.0 s, so the 4.7 s cue falls on
  // the loudest part. The 1.5 s release then ends exactly at kLength; moving any of these times
  // means checking the others.
  renderNoise(s, 2.5, 2.5, rush, 301);
  for (int i = 0; i < 16; ++i) renderKick(s, 3.4 + i * 0.16, 0.25f, 1.6);  // wheels over rail joints
  ToneStyle horn = tone(Wave::Saw, {0.05, 0.1, 0.9, 0.3}, 0.12f, 1500);
  horn.detuneCents = 30;
  renderTone(s, 3.0, 0.9, 233, horn);
  renderTone(s, 3.0, 0.9, 294, horn);
  return finish(s, 0.85f);
}

Stereo carPass(int variant) {
  constexpr double kLength = 2.6;
  Stereo s(kLength);
  ToneStyle engine = tone(Wave::Saw, {0.6, 0.2, 0.8, 0.9}, 0.2f, 900);
  engine.glideFrom = 5;
  engine.glideTime = 1.6;  // the pitch drop of a car driving past
  // The pitch is in Hz here, not a note number: 70 for variant 0 and 82 for variant 1.
  renderTone(s, 0, 1.2, 70 + variant * 12, engine);
  NoiseStyle whoosh;
  whoosh.lowHz = 200;
  whoosh.highHz = 3000;
  whoosh.env = {0.7, 0.2, 0.7, 1.0};
  whoosh.gain = 0.6f;
  whoosh.pan = variant ? 0.9f : -0.9f;
  // Variant 0 crosses from left to right and variant 1 from right to left.
  whoosh.panEnd = -whoosh.pan;
  renderNoise(s, 0, 1.2, whoosh, 400 + static_cast<uint64_t>(variant));
  return finish(s, 0.8f);
}

Stereo lights(bool on) {
  Stereo s(on ? 1.8 : 1.4);
  renderKick(s, 0, 1.0f, 0.7);
  NoiseStyle clunk;
  clunk.lowHz = 500;
  clunk.highHz = 4000;
  clunk.env = {0.001, 0.05, 0.0, 0.02};
  clunk.gain = 0.6f;
  renderNoise(s, 0, 0.06, clunk, on ? 501 : 502);
  // Switching on lets the hum swell over 0.6 s. Switching off starts it at full level and lets it
  // decay to nothing over the 0.8 s hold.
  ToneStyle hum = tone(Wave::Saw, on ? Envelope{0.6, 0.1, 0.8, 0.4} : Envelope{0.001, 0.8, 0.0, 0.1}, 0.08f, 700);
  renderTone(s, 0.05, on ? 1.2 : 0.8, 120, hum);
  return finish(s, 0.85f);
}

Stereo angry() {
  Stereo s(1.6);
  ToneStyle growl = tone(Wave::Saw, {0.05, 0.3, 0.8, 0.4}, 0.3f, 1200);
  growl.vibratoDepth = 1.2;
  growl.vibratoRate = 9;
  growl.detuneCents = 40;
  renderTone(s, 0, 1.0, 98, growl);
  NoiseStyle rasp;
  rasp.lowHz = 300;
  rasp.highHz = 2500;
  rasp.env = {0.05, 0.3, 0.5, 0.4};
  rasp.gain = 0.25f;
  renderNoise(s, 0, 1.0, rasp, 601);
  return finish(s, 0.85f);
}

Stereo angryTextBox() {
  Stereo s(0.9);
  renderKick(s, 0, 1.0f, 0.9);
  // A crash lasts 1.8 s, twice this buffer, so it is cut at the end and relies on the closing fade
  // in finish.
  renderCrash(s, 0, 0.5f, 611);
  renderSnare(s, 0, 0.6f, 612, 0.7);
  return finish(s, 0.85f);
}

Stereo kohaiDies() {
  // Long on purpose: the white fade starts 3.2 s in and must finish before the sound ends.
  constexpr double kLength = 5.6;
  Stereo s(kLength);
  ToneStyle scream = tone(Wave::Square, {0.02, 0.5, 0.7, 1.5}, 0.2f, 4000);
  scream.glideFrom = 12;
  scream.glideTime = 2.5;
  scream.vibratoDepth = 0.8;
  scream.vibratoRate = 11;
  renderTone(s, 0, 2.5, midiToHz(76), scream);
  NoiseStyle burst;
  burst.lowHz = 100;
  burst.highHz = 8000;
  burst.endHighHz = 400;
  burst.env = {0.01, 0.5, 0.4, 2.0};
  burst.gain = 0.5f;
  // Starts 0.1 s after the scream is released and ends at 2.6 + 1.0 + 2.0 = 5.6 s, exactly the
  // buffer length.
  renderNoise(s, 2.6, 1.0, burst, 701);
  renderKick(s, 2.6, 1.0f, 0.6);
  renderCrash(s, 2.6, 0.4f, 702);
  return finish(s, 0.85f);
}

struct SoundEntry {
  std::string library, key;
  // A plain function pointer without arguments, so variants have to be bound through the templates
  // below or through lambdas that capture nothing.
  Stereo (*make)();
};

template <int N>
Stereo countInN() { return countIn(N, false); }
template <int N>
Stereo countInPixelN() { return countIn(N, true); }
template <int N>
Stereo missN() { return missNote(N); }
template <int N>
Stereo typingN() { return typingVoice(N); }
template <int N>
Stereo carN() { return carPass(N); }

// Built once, on the first call. The count-in indices run against the names: intro3 is index 0 and
// introGo is index 3, so the pitch rises as the count falls.
const std::vector<SoundEntry>& sounds() {
  static const std::vector<SoundEntry> table = {
      {"default", "scrollMenu", scrollMenu},
      {"default", "confirmMenu", confirmMenu},
      {"default", "cancelMenu", cancelMenu},
      {"default", "GF_1", typingN<0>},
      {"default", "GF_2", typingN<1>},
      {"default", "GF_3", typingN<2>},
      {"default", "GF_4", typingN<3>},
      {"shared", "intro3", countInN<0>},
      {"shared", "intro2", countInN<1>},
      {"shared", "intro1", countInN<2>},
      {"shared", "introGo", countInN<3>},
      {"week6", "intro3-pixel", countInPixelN<0>},
      {"week6", "intro2-pixel", countInPixelN<1>},
      {"week6", "intro1-pixel", countInPixelN<2>},
      {"week6", "introGo-pixel", countInPixelN<3>},
      {"shared", "missnote1", missN<0>},
      {"shared", "missnote2", missN<1>},
      {"shared", "missnote3", missN<2>},
      {"shared", "zorbit_loss_sfx", [] { return lossSound(false); }},
      {"week6", "zorbit_loss_sfx-pixel", [] { return lossSound(true); }},
      {"shared", "clickText", [] { return click(false); }},
      {"shared", "pixelText", [] { return click(true); }},
      {"week2", "thunder_1", [] { return thunder(201, 3.5); }},
      {"week2", "thunder_2", [] { return thunder(202, 4.2); }},
      {"week3", "train_passes", trainPasses},
      {"week4", "carPass0", carN<0>},
      {"week4", "carPass1", carN<1>},
      {"week5", "Lights_Turn_On", [] { return lights(true); }},
      {"week5", "Lights_Shut_off", [] { return lights(false); }},
      {"week6", "ANGRY", angry},
      {"week6", "ANGRY_TEXT_BOX", angryTextBox},
      {"week6", "Kohai_Dies", kohaiDies},
  };
  return table;
}

}  // namespace

void addSoundJobs(JobList& jobs) {
  for (const SoundEntry& entry : sounds()) {
    // Nothing is rendered here; synthesis and encoding happen when the job runs. The entry is
    // captured by value, so the job keeps its own copy of the names. The generators keep no
    // changing state between calls, so the order of the jobs does not alter the sound.
    jobs.push_back({"sound " + entry.key, [entry](ContentTree& tree) {
                      tree.write(entry.library, "sounds/" + entry.key + ".ogg", "SOUND", encodeOggVorbis(entry.make()));
                    }});
  }
}
