/*
 * Composes a whole song from its plan: compose() lays out the sections with their chords and
 * tempos, then fills them block by block with a sung phrase and a reply. Phrases are built as
 * scale degrees, and addLine() turns them into pitches, arrows and difficulty bits. One Rng,
 * seeded from the plan, is passed through every step, so adding, removing or reordering a draw
 * changes all the notes after it. TempoMap later converts the beats to milliseconds.
 */
#include "music/Score.h"

#include <algorithm>
#include <cmath>

#include "audio/Synth.h"

// Running sum of section lengths, one entry longer than the section list: two sections at 120 and
// 60 bpm give starts 0, 2000 and 6000 ms. A bpm of zero would break the division.
TempoMap::TempoMap(const std::vector<SectionInfo>& sections) {
  starts_.push_back(0);
  for (const SectionInfo& s : sections) {
    bpms_.push_back(s.bpm);
    starts_.push_back(starts_.back() + 4 * 60000.0 / s.bpm);
  }
}

double TempoMap::ms(double beat) const {
  if (beat <= 0 || bpms_.empty()) return 0;
  // Beats at or past the end stay in the last section and continue at its tempo. With sections at
  // 120 and 60 bpm, beat 6 falls in section 1: 2000 + 2 * 1000 = 4000 ms.
  const auto section = std::min(static_cast<size_t>(beat / 4), bpms_.size() - 1);
  return starts_[section] + (beat - 4.0 * static_cast<double>(section)) * 60000.0 / bpms_[section];
}

int Score::degreeToMidi(int degree, int octaveBase) const {
  // Floor, not integer division, keeps the scale index in 0-6 for negative degrees: -1 becomes
  // octave -1, index 6, which in major is one semitone below the base.
  const int octave = static_cast<int>(std::floor(degree / 7.0));
  const int inScale = degree - octave * 7;
  return octaveBase + 12 * octave + scale[static_cast<size_t>(inScale)];
}

namespace {

// Step and length count sixteenths, so four steps make a beat and sixteen a bar.
struct Onset {
  int step;
  int length;
};
using Rhythm = std::vector<Onset>;

// One bar each; the two halves of a phrase pick from these.
const std::vector<Rhythm>& rhythms() {
  static const std::vector<Rhythm> bank = {
      {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
      {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 4}},
      {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {6, 2}, {8, 8}},
      {{0, 4}, {4, 4}, {8, 4}, {12, 4}},
      {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 2}, {14, 2}},
      {{0, 6}, {6, 2}, {8, 8}},
      {{2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 6}},
      {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 3}, {11, 5}},
  };
  return bank;
}

const Rhythm& pickRhythm(Rng& rng, int bpm) {
  // Fast songs leave out the busiest bars so they stay singable.
  static const std::vector<int> fast = {0, 1, 3, 5, 7, 6}, slow = {0, 1, 2, 4, 6, 7};
  // The pools hold indices into rhythms(), so reordering that bank changes which bars are allowed
  // at each speed.
  const auto& pool = bpm >= 160 ? fast : slow;
  return rhythms()[static_cast<size_t>(pool[static_cast<size_t>(rng.below(static_cast<int>(pool.size())))])];
}

std::vector<int> progression(Rng& rng, bool minor) {
  static const std::vector<std::vector<int>> major = {{0, 4, 5, 3}, {0, 3, 4, 4}, {5, 3, 0, 4}, {0, 5, 3, 4}};
  static const std::vector<std::vector<int>> minorP = {{0, 5, 6, 4}, {0, 3, 6, 4}, {0, 6, 5, 4}, {0, 5, 3, 4}};
  const auto& pool = minor ? minorP : major;
  return pool[static_cast<size_t>(rng.below(static_cast<int>(pool.size())))];
}

int difficultyOf(int step) {
  // Steps on the beat carry all three bits, half-beat steps such as 2 or 6 drop Easy, and odd
  // steps are Hard alone.
  if (step % 4 == 0) return kEasy | kNormal | kHard;
  if (step % 2 == 0) return kNormal | kHard;
  return kHard;
}

int nearestChordTone(int degree, int chordDegree) {
  int best = degree, bestDistance = 99;
  for (int octave = -1; octave <= 2; ++octave)
    for (int tone : {0, 2, 4}) {
      const int candidate = chordDegree + tone + 7 * octave;
      // Candidates rise in pitch and the comparison is strict, so a tie keeps the lower tone:
      // degree 3 over chord 0 lies between 2 and 4 and becomes 2.
      if (std::abs(candidate - degree) < bestDistance) {
        bestDistance = std::abs(candidate - degree);
        best = candidate;
      }
    }
  return best;
}

struct PhraseNote {
  double beat;  // from the phrase start
  double beats;
  int degree;
  int difficulties;
  bool harmony;  // a second pitch sung with the note: a chord in the chart
};

// Two bars of melody over the chords of two sections.
std::vector<PhraseNote> makePhrase(Rng& rng, const SongPlan& plan, int chordA, int chordB) {
  std::vector<PhraseNote> phrase;
  // Starts on the third of the first chord. The degree carries over the bar line, so the second
  // bar continues the walk instead of jumping.
  int degree = chordA + 2;
  for (int bar = 0; bar < 2; ++bar) {
    const int chord = bar == 0 ? chordA : chordB;
    const Rhythm& rhythm = pickRhythm(rng, plan.bpm);
    for (size_t i = 0; i < rhythm.size(); ++i) {
      const Onset& o = rhythm[i];
      degree += rng.below(5) - 2;
      degree = std::clamp(degree, 0, 9);
      const bool last = bar == 1 && i + 1 == rhythm.size();
      // Notes on a beat and the phrase's final note settle on the chord; the others may pass
      // between its tones. The clamp is still needed: degree 0 over chord 6 finds -1 and is held
      // at 0.
      if (o.step % 4 == 0 || last) degree = std::clamp(nearestChordTone(degree, chord), 0, 9);
      // The random draw is skipped for notes shorter than a beat, so editing a rhythm's lengths
      // also shifts the later draws.
      const bool harmony = o.length >= 4 && rng.below(3) == 0;
      phrase.push_back({bar * 4 + o.step / 4.0, o.length / 4.0, degree, difficultyOf(o.step), harmony});
    }
  }
  return phrase;
}

// Echoes vary the ending so the answer is not a plain copy.
std::vector<PhraseNote> answer(Rng& rng, std::vector<PhraseNote> phrase, int lastChord) {
  if (!phrase.empty() && rng.below(2) == 0) {
    PhraseNote& end = phrase.back();
    // Moves the ending two degrees up or down, then snaps it to the reply's last chord, so it can
    // still land where it was.
    end.degree = std::clamp(nearestChordTone(end.degree + (rng.below(2) ? 2 : -2), lastChord), 0, 9);
  }
  return phrase;
}

int singerOctave(Singer singer, const SongPlan& plan) { return plan.root - (singer == Singer::Player ? 0 : 12); }

void addLine(Score& score, const std::vector<PhraseNote>& phrase, double startBeat, Singer singer,
             bool withHarmony) {
  const int base = singerOctave(singer, score.plan);
  for (const PhraseNote& n : phrase) {
    SungNote note;
    note.beat = startBeat + n.beat;
    note.beats = n.beats;
    note.midi = score.degreeToMidi(n.degree, base);
    // Degrees are 0-9 here, so the remainder is a valid arrow, and the added third two degrees up
    // gets a different one.
    note.direction = n.degree % 4;
    note.sustain = n.beats >= 1.0;
    note.singer = singer;
    note.difficulties = n.difficulties;
    score.notes.push_back(note);
    if (withHarmony && n.harmony) {
      SungNote third = note;
      third.midi = score.degreeToMidi(n.degree + 2, base);
      third.direction = (n.degree + 2) % 4;
      // Easy loses the second pitch, which leaves it one arrow at a time here. Hard is set on
      // every note, so the mask cannot empty the bits.
      third.difficulties = n.difficulties & (kNormal | kHard);
      score.notes.push_back(third);
    }
  }
}

// A harmony line a third below, sung by the other side during a duet.
std::vector<PhraseNote> harmonyOf(const std::vector<PhraseNote>& phrase) {
  std::vector<PhraseNote> lower;
  for (PhraseNote n : phrase) {
    // Degrees 0 and 1 have no room below them; subtracting two would give a negative arrow in
    // addLine().
    if (n.degree < 2) continue;
    n.degree -= 2;
    n.harmony = false;
    n.difficulties &= kNormal | kHard;
    lower.push_back(n);
  }
  return lower;
}

}  // namespace

Score compose(const SongPlan& plan) {
  Score score;
  score.plan = plan;
  score.scale = plan.minor ? std::vector<int>{0, 2, 3, 5, 7, 8, 10} : std::vector<int>{0, 2, 4, 5, 7, 9, 11};
  Rng rng(plan.seed);
  const std::vector<int> chords = progression(rng, plan.minor);

  const int intro = plan.loop ? 0 : 1, outro = plan.loop ? 0 : 2;
  const int body = plan.sections - intro - outro;
  int bpm = plan.bpm;
  for (int s = 0; s < plan.sections; ++s) {
    SectionInfo info;
    const int b = s - intro;
    // The extra + 4 handles the intro, where s - intro is -1: it takes index 3, the progression's
    // last chord, which leads into index 0.
    info.chordDegree = chords[static_cast<size_t>(((s - intro) % 4 + 4) % 4)];
    // Each block of four sections gives two to the opponent, then two to the player.
    info.mustHit = b >= 0 && b < body && b % 4 >= 2;
    if (s == plan.changeSection) {
      info.changeBpm = true;
      bpm = plan.changeBpm;
    }
    info.bpm = bpm;
    // Alternate opponent turns go to the second singer of the pair.
    info.altAnim = plan.altAnim && b >= 0 && b < body && !info.mustHit && (b / 4) % 2 == 1;
    score.sections.push_back(info);
  }

  const int blocks = body / 4;
  for (int block = 0; block < blocks; ++block) {
    const int first = intro + block * 4;
    const auto phrase = makePhrase(rng, plan, score.sections[static_cast<size_t>(first)].chordDegree,
                                   score.sections[static_cast<size_t>(first + 1)].chordDegree);
    const Singer opponent = score.sections[static_cast<size_t>(first)].altAnim ? Singer::OpponentAlt : Singer::Opponent;
    // The last block is a duet, and songs with more than six blocks get another in the middle.
    // With 52 sections the body is 49, so there are 12 blocks and block 6 is the middle one,
    // starting at section 25.
    const bool duet = block == blocks - 1 || (blocks > 6 && block == blocks / 2);
    const auto reply = answer(rng, phrase, score.sections[static_cast<size_t>(first + 3)].chordDegree);
    addLine(score, phrase, first * 4.0, opponent, true);
    addLine(score, reply, (first + 2) * 4.0, Singer::Player, true);
    if (duet) {
      addLine(score, harmonyOf(phrase), first * 4.0, Singer::Player, false);
      addLine(score, harmonyOf(reply), (first + 2) * 4.0, opponent, false);
    }
  }
  // Sections past the last full block carry a closing line for the player.
  for (int s = intro + blocks * 4; s < intro + body; ++s) {
    // The layout loop marked the first two of these as opponent sections, but the player sings
    // them.
    score.sections[static_cast<size_t>(s)].mustHit = true;
    const auto phrase = makePhrase(rng, plan, score.sections[static_cast<size_t>(s)].chordDegree,
                                   score.sections[static_cast<size_t>(s)].chordDegree);
    std::vector<PhraseNote> bar;
    // makePhrase() yields two bars, while one section holds four beats, so the second bar is
    // dropped.
    for (const PhraseNote& n : phrase)
      if (n.beat < 4) bar.push_back(n);
    addLine(score, bar, s * 4.0, Singer::Player, true);
  }
  // Lines were added voice by voice, so duet parts are out of order until here. A stable sort
  // keeps insertion order on equal beats, leaving a chord's third right after its main note.
  std::stable_sort(score.notes.begin(), score.notes.end(),
                   [](const SungNote& a, const SungNote& b) { return a.beat < b.beat; });
  return score;
}
