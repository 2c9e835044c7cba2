/*
 * Turns a composed score into two stereo tracks: a backing of drums, bass and chords with an
 * optional lead, and a track of sung notes. Both read the score's tempo map through a Clock that
 * turns beats into seconds, and both size their buffer with trackSeconds, so they line up. The
 * backing is built section by section, four beats each, while the lead and the voices walk the
 * note list. Layers are added into one buffer per track, and its level is normalized only after
 * the last of them.
 */
#include "music/Render.h"

#include <cmath>
#include <map>
#include <string>

#include "audio/Synth.h"

namespace {

struct Timbre {
  Wave source;
  double vowels[2][3];  // two vowels, alternated per syllable
  double vibrato, rate, breath;
  // Added to the note's MIDI number: 12 sings an octave up, -5 a fourth down.
  int octave;  // semitone shift of the character's register
  float gain;
};

Timbre timbreFor(const std::string& character) {
  static const std::map<std::string, Timbre> table = {
      {"bf", {Wave::Pulse25, {{530, 1840, 2480}, {390, 2000, 2550}}, 0.18, 6.0, 0.03, 0, 0.42f}},
      {"bf-pixel", {Wave::Square, {{530, 1840, 2480}, {400, 1900, 2500}}, 0.05, 6.0, 0.0, 0, 0.32f}},
      {"gf", {Wave::Triangle, {{400, 1600, 2700}, {350, 2200, 2900}}, 0.3, 5.0, 0.02, 0, 0.8f}},
      {"dad", {Wave::Saw, {{700, 1100, 2450}, {500, 900, 2400}}, 0.22, 5.0, 0.03, 0, 0.45f}},
      {"vireel", {Wave::Saw, {{570, 840, 2410}, {750, 1150, 2600}}, 0.45, 4.5, 0.05, 0, 0.45f}},
      {"spooky", {Wave::Square, {{300, 2300, 3000}, {450, 1900, 2600}}, 0.35, 7.0, 0.04, 12, 0.3f}},
      {"monster", {Wave::Saw, {{640, 1000, 2300}, {500, 800, 2200}}, 0.15, 3.5, 0.18, -5, 0.5f}},
      {"vex", {Wave::Saw, {{600, 1700, 2600}, {450, 1500, 2500}}, 0.3, 7.5, 0.04, 0, 0.42f}},
      {"mom-car", {Wave::Pulse25, {{850, 1300, 2800}, {650, 1700, 2900}}, 0.3, 5.5, 0.03, 12, 0.35f}},
      {"parents-christmas", {Wave::Saw, {{650, 1050, 2400}, {520, 950, 2400}}, 0.2, 5.0, 0.03, 0, 0.45f}},
      {"monster-christmas", {Wave::Saw, {{620, 980, 2300}, {480, 820, 2250}}, 0.15, 3.5, 0.2, -5, 0.5f}},
      {"kohai", {Wave::Square, {{800, 1250, 2800}, {600, 1600, 2700}}, 0.08, 6.0, 0.0, 12, 0.3f}},
      {"kohai-angry", {Wave::Square, {{750, 1200, 2600}, {560, 1100, 2500}}, 0.12, 8.0, 0.08, 12, 0.32f}},
      {"spirit", {Wave::Saw, {{330, 700, 2300}, {420, 900, 2400}}, 0.5, 3.0, 0.15, 0, 0.45f}},
  };
  std::string key = character;
  if (key == "bf-car" || key == "bf-christmas") key = "bf";
  auto found = table.find(key);
  // Unknown characters sing with the dad timbre. That row has to stay in the table, or at()
  // throws.
  return found != table.end() ? found->second : table.at("dad");
}

// The second singer of the pair (the "-alt" poses) sings higher and brighter.
Timbre altTimbre() { return {Wave::Pulse25, {{850, 1350, 2900}, {600, 1750, 2900}}, 0.32, 5.8, 0.03, 12, 0.36f}; }

// Returns a reference to one of its arguments, so the timbres passed in must outlive the result;
// renderVoices keeps them in locals.
const Timbre& timbreOf(Singer singer, const Timbre& opponent, const Timbre& alt, const Timbre& player) {
  return singer == Singer::Player ? player : singer == Singer::OpponentAlt ? alt : opponent;
}

// Chord tones in a mid register.
std::vector<int> chordMidi(const Score& score, int degree) {
  std::vector<int> notes;
  // Every other scale step from the chord's degree gives a triad.
  for (int tone : {0, 2, 4}) {
    // The tone is then moved by octaves into 50 to 66, so 45 becomes 57. The range is wider than
    // an octave, so the second loop cannot push a note back below the first one's limit.
    int m = score.degreeToMidi(degree + tone, score.plan.root - 12);
    while (m < 50) m += 12;
    while (m > 66) m -= 12;
    notes.push_back(m);
  }
  return notes;
}

int bassMidi(const Score& score, int degree) {
  // Folded into 31 to 43 the same way: 28 becomes 40, and 44 becomes 32.
  int m = score.degreeToMidi(degree, score.plan.root - 24);
  while (m < 31) m += 12;
  while (m > 43) m -= 12;
  return m;
}

// Holds a reference, so the tempo map must outlive the clock. A span is the difference of two
// absolute times, which lets it account for a tempo change inside it.
struct Clock {
  const TempoMap& tempo;
  double at(double beat) const { return tempo.ms(beat) / 1000.0; }
  double span(double beat, double beats) const { return at(beat + beats) - at(beat); }
};

// Here bar is the beat the bar starts on, not its index, and the beats given to the lambdas count
// from there. Noise seeds mix in the beat, so the snare on beat 1 uses seed + 16 and the one on
// beat 3 uses seed + 48, and repeated hits do not sound identical.
void drumBar(Stereo& out, const Clock& c, double bar, Groove groove, uint64_t seed, bool fill) {
  auto kick = [&](double b) { renderKick(out, c.at(bar + b), 0.9f, groove == Groove::Chip ? 1.3 : 1.0); };
  auto snare = [&](double b, float g = 0.55f) {
    renderSnare(out, c.at(bar + b), g, seed + static_cast<uint64_t>(b * 16), groove == Groove::Chip ? 1.4 : 1.0);
  };
  auto hat = [&](double b, float g, bool open = false) {
    renderHat(out, c.at(bar + b), g, seed * 31 + static_cast<uint64_t>(b * 8), open);
  };
  switch (groove) {
    case Groove::Pop:
      for (double b : {0.0, 1.0, 2.0, 3.0}) kick(b);
      snare(1);
      snare(3);
      for (int i = 0; i < 8; ++i) hat(i * 0.5, i % 2 ? 0.12f : 0.2f);
      break;
    case Groove::Rock:
      for (double b : {0.0, 1.5, 2.0}) kick(b);
      snare(1);
      snare(3);
      for (int i = 0; i < 8; ++i) hat(i * 0.5, 0.16f);
      break;
    case Groove::HalfTime:
      kick(0);
      kick(2.5);
      snare(2, 0.65f);
      // Sixteenth hats, with the four that fall on a beat twice as loud.
      for (int i = 0; i < 16; ++i) hat(i * 0.25, i % 4 == 0 ? 0.14f : 0.07f);
      break;
    case Groove::Chip:
      kick(0);
      kick(2);
      snare(1, 0.45f);
      snare(3, 0.45f);
      for (int i = 0; i < 8; ++i) hat(i * 0.5, 0.1f);
      break;
    case Groove::Dance:
      for (double b : {0.0, 1.0, 2.0, 3.0}) kick(b);
      renderClap(out, c.at(bar + 1), 0.5f, seed + 1);
      renderClap(out, c.at(bar + 3), 0.5f, seed + 3);
      for (int i = 0; i < 4; ++i) hat(i + 0.5, 0.18f, true);
      break;
  }
  // The fill adds three softer snares on the last sixteenths, on top of the groove's own pattern.
  if (fill)
    for (double b : {3.25, 3.5, 3.75}) snare(b, 0.35f);
}

ToneStyle padStyle(Groove groove) {
  ToneStyle s;
  s.detuneCents = 9;
  s.env = {0.08, 0.4, 0.7, 0.3};
  s.gain = 0.07f;
  s.cutoff = 1800;
  if (groove == Groove::HalfTime) {
    s.wave = Wave::Triangle;
    s.gain = 0.11f;
  }
  if (groove == Groove::Chip) {
    s.wave = Wave::Pulse25;
    s.detuneCents = 0;
    // Short, plucked notes keep the fast arpeggio in chordBar from blurring.
    s.env = {0.005, 0.08, 0.5, 0.05};
    s.gain = 0.05f;
    s.cutoff = 6000;
  }
  return s;
}

// Needs at least three chord notes, since the arpeggio indexes 0, 1 and 2 in turn. Note lengths
// are measured from the start of the bar, even for notes that begin later in it.
void chordBar(Stereo& out, const Clock& c, double bar, const std::vector<int>& chord, Groove groove) {
  const ToneStyle pad = padStyle(groove);
  if (groove == Groove::Chip) {
    // Arpeggio on sixteenths, the classic stand-in for chords on small sound chips.
    for (int i = 0; i < 16; ++i)
      renderTone(out, c.at(bar + i * 0.25), c.span(bar, 0.2), midiToHz(chord[static_cast<size_t>(i % 3)] + 12), pad);
    return;
  }
  if (groove == Groove::Rock) {
    ToneStyle stab = pad;
    stab.env = {0.005, 0.15, 0.3, 0.08};
    stab.gain = 0.08f;
    for (double b : {0.5, 1.5, 2.5, 3.5})
      for (int m : chord) renderTone(out, c.at(bar + b), c.span(bar, 0.3), midiToHz(m), stab);
    return;
  }
  // Pop, HalfTime and Dance hold the chord. At 100 BPM, 3.8 beats stop 0.12 s before the next bar,
  // and the 0.3 s release carries the sound across the change.
  for (int m : chord) renderTone(out, c.at(bar), c.span(bar, 3.8), midiToHz(m), pad);
}

void bassBar(Stereo& out, const Clock& c, double bar, int midi, Groove groove) {
  ToneStyle s;
  s.wave = groove == Groove::Chip ? Wave::Triangle : groove == Groove::HalfTime ? Wave::Sine : Wave::Saw;
  s.env = {0.004, 0.12, 0.6, 0.04};
  s.cutoff = 500;
  s.cutoffEnd = 250;
  s.gain = groove == Groove::Chip ? 0.3f : 0.24f;
  if (groove == Groove::HalfTime) {
    // The two notes start with the half-time kicks, on beats 0 and 2.5.
    renderTone(out, c.at(bar), c.span(bar, 1.8), midiToHz(midi), s);
    renderTone(out, c.at(bar + 2.5), c.span(bar, 1.3), midiToHz(midi), s);
    return;
  }
  for (int i = 0; i < 8; ++i) {
    if (groove == Groove::Dance && i % 2 == 0) continue;  // off-beat bass under a straight kick
    // With a bass note of 40, Chip alternates 40 and 52, while Rock stays on 40 except for a fifth
    // up, 47, on beat 3.
    const int m = groove == Groove::Chip && i % 2 ? midi + 12 : groove == Groove::Rock && i == 6 ? midi + 7 : midi;
    renderTone(out, c.at(bar + i * 0.5), c.span(bar, 0.4), midiToHz(m), s);
  }
}

void leadLine(Stereo& out, const Clock& c, const Score& score) {
  ToneStyle lead;
  lead.wave = Wave::Square;
  lead.env = {0.01, 0.1, 0.6, 0.08};
  lead.cutoff = 3000;
  lead.vibratoDepth = 0.12;
  lead.gain = 0.11f;
  for (const SungNote& n : score.notes) {
    ToneStyle s = lead;
    s.pan = n.singer == Singer::Player ? 0.25f : -0.25f;
    // Played an octave above the written note and cut to 85% of its length, so repeated notes stay
    // separate.
    renderTone(out, c.at(n.beat), c.span(n.beat, n.beats * 0.85), midiToHz(n.midi + 12), s);
  }
}

}  // namespace

double trackSeconds(const Score& score) {
  const double end = score.tempo().ms(score.tempo().totalBeats()) / 1000.0;
  // A loop ends exactly on its last beat; a song gets two more seconds for the final chord to
  // ring.
  return score.plan.loop ? end : end + 2.0;
}

Stereo renderInst(const Score& score, bool withLead) {
  const TempoMap tempo = score.tempo();
  const Clock c{tempo};
  Stereo out(trackSeconds(score));
  const Groove g = score.plan.groove;
  const int count = static_cast<int>(score.sections.size());
  // Songs open with one bar of chords and hats and close with two outro bars. Loops have neither,
  // so each bar gets the full band.
  const int intro = score.plan.loop ? 0 : 1, outro = score.plan.loop ? 0 : 2;
  for (int s = 0; s < count; ++s) {
    const double bar = s * 4.0;
    const SectionInfo& info = score.sections[static_cast<size_t>(s)];
    const auto chord = chordMidi(score, info.chordDegree);
    if (s >= count - outro) {
      // The closing chord is struck once, on the first outro bar, and rings through the second,
      // where nothing new is played. It is always built on degree 0, whatever chord the section
      // names.
      if (s == count - outro) {
        ToneStyle ring = padStyle(g == Groove::Chip ? Groove::Pop : g);
        ring.env = {0.01, 1.0, 0.5, 2.0};
        for (int m : chordMidi(score, 0)) renderTone(out, c.at(bar), c.span(bar, 4), midiToHz(m), ring);
        renderKick(out, c.at(bar), 0.9f);
        renderCrash(out, c.at(bar), 0.3f, score.plan.seed);
      }
      continue;
    }
    chordBar(out, c, bar, chord, g);
    if (s < intro) {
      for (int i = 0; i < 4; ++i) renderHat(out, c.at(bar + i), 0.12f, score.plan.seed + static_cast<uint64_t>(i));
      continue;
    }
    bassBar(out, c, bar, bassMidi(score, info.chordDegree), g);
    // Counting starts after the intro, so in a song the fills fall on sections 4, 8 and 12, and
    // the crashes below on 1, 9 and 17.
    drumBar(out, c, bar, g, score.plan.seed + static_cast<uint64_t>(s) * 7, (s - intro) % 4 == 3);
    if ((s - intro) % 8 == 0) renderCrash(out, c.at(bar), 0.22f, score.plan.seed + static_cast<uint64_t>(s));
  }
  if (withLead) leadLine(out, c, score);
  out.normalize(0.89f);
  // A loop gets only a 10 ms fade-out, enough to avoid a click without an audible gap at the
  // repeat.
  out.fadeEdges(0.002, score.plan.loop ? 0.01 : 0.5);
  return out;
}

Stereo renderVoices(const Score& score) {
  const TempoMap tempo = score.tempo();
  const Clock c{tempo};
  Stereo out(trackSeconds(score));
  const Timbre opponent = timbreFor(score.plan.player2), player = timbreFor(score.plan.player1), alt = altTimbre();
  int syllable = 0;
  for (const SungNote& n : score.notes) {
    const Timbre& t = timbreOf(n.singer, opponent, alt, player);
    VoiceStyle v;
    v.source = t.source;
    // The counter runs over all singers together, so vowels alternate in score order rather than
    // per character. It has already advanced when the seed is formed below, so the first note adds
    // 1.
    const auto& vowel = t.vowels[syllable++ % 2];
    for (int k = 0; k < 3; ++k) v.formants[k] = vowel[k];
    // Short notes get 40% of the vibrato: 0.18 semitones becomes 0.072.
    v.vibratoDepth = n.sustain ? t.vibrato : t.vibrato * 0.4;
    v.vibratoRate = t.rate;
    v.breath = t.breath;
    v.gain = t.gain;
    v.pan = n.singer == Singer::Player ? 0.2f : -0.2f;
    // The unsung 5% or 20% of the length separates one syllable from the next.
    const double held = c.span(n.beat, n.beats * (n.sustain ? 0.95 : 0.8));
    renderVoice(out, c.at(n.beat), held, midiToHz(n.midi + t.octave), v,
                score.plan.seed * 977 + static_cast<uint64_t>(syllable));
  }
  out.normalize(0.8f);
  return out;
}
