/*
 * Builds the JSON text of a chart for one difficulty and the path it belongs at. The sections are
 * laid out empty first, then each note carrying the difficulty's bit is placed by its beat. The
 * score's tempo map turns beats into milliseconds, so tempo changes reach the note times as well
 * as the section fields.
 */
#include "charts/Chart.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace {

int bitOf(Difficulty d) { return d == Difficulty::Easy ? kEasy : d == Difficulty::Normal ? kNormal : kHard; }

double speedOf(const SongPlan& plan, Difficulty d) {
  // A plan speed of 2.5 gives 2.3 on Easy and 2.7 on Hard.
  const double shift = d == Difficulty::Easy ? -0.2 : d == Difficulty::Hard ? 0.2 : 0.0;
  return std::round((plan.speed + shift) * 100) / 100;
}

double roundMs(double ms) { return std::round(ms * 100) / 100; }

// Lanes 0-3 belong to the side the section's camera is on, 4-7 to the other.
int laneOf(const SungNote& note, bool mustHit) {
  const bool player = note.singer == Singer::Player;
  // A player note with direction 2 is lane 2 in a mustHit section and lane 6 otherwise.
  return note.direction + (player == mustHit ? 0 : 4);
}

}  // namespace

std::string chartPath(const SongPlan& plan, Difficulty difficulty) {
  const std::string suffix = difficulty == Difficulty::Easy ? "-easy" : difficulty == Difficulty::Hard ? "-hard" : "";
  return "data/" + plan.folder() + "/" + plan.folder() + suffix + ".json";
}

std::string chartJson(const Score& score, Difficulty difficulty) {
  using Json = nlohmann::ordered_json;
  const TempoMap tempo = score.tempo();
  Json sections = Json::array();
  for (const SectionInfo& info : score.sections) {
    sections.push_back({{"sectionNotes", Json::array()},
                        {"lengthInSteps", 16},
                        {"typeOfSection", 0},
                        {"mustHitSection", info.mustHit},
                        {"bpm", info.bpm},
                        {"changeBPM", info.changeBpm},
                        {"altAnim", info.altAnim}});
  }
  for (const SungNote& note : score.notes) {
    if (!(note.difficulties & bitOf(difficulty))) continue;
    // Truncation puts beat 7.5 in section 1. The index is not checked, so the score needs a
    // section for every note's beat.
    const auto section = static_cast<size_t>(note.beat / 4);
    const double start = tempo.ms(note.beat);
    const double stepMs = tempo.ms(note.beat + 0.25) - start;
    // The sustain leaves out the first step: one beat at a steady 120 BPM is 500 - 125 = 375 ms.
    const double sustain = note.sustain ? tempo.ms(note.beat + note.beats) - start - stepMs : 0;
    sections[section]["sectionNotes"].push_back(
        Json::array({roundMs(start), laneOf(note, score.sections[section].mustHit), roundMs(sustain)}));
  }
  const SongPlan& plan = score.plan;
  Json song = {{"song", plan.song},
               {"notes", sections},
               {"bpm", plan.bpm},
               {"needsVoices", plan.needsVoices},
               {"speed", speedOf(plan, difficulty)},
               {"player1", plan.player1},
               {"player2", plan.player2},
               {"validScore", true}};
  return Json{{"song", song}}.dump() + "\n";
}
