#pragma once
// The chart record, its loader, and the class form that mirrors the record.
#include <optional>
#include <string>
#include <vector>

#include "core/Section.h"
#include "engine/core/Dynamic.h"
#include "engine/core/Error.h"

// A chart text that is not a chart: no closing brace, bad JSON, no "song" object, no tempo.
class ChartError : public EngineError {
 public:
  explicit ChartError(const std::string& message) : EngineError(message) {}
};

struct SongData {
  std::string song;
  std::vector<SectionData> notes;
  // As written; readers take the integer part.
  double bpm = 0;
  bool needsVoices = false;
  double speed = 0;
  std::string player1;
  std::string player2;
  bool validScore = false;
  // Fields no reader knows, written back unchanged.
  Dynamic extra = Dynamic::object();
  // The field order and the fields of the file it was read from.
  RecordLayout layout;

  static SongData fromJson(const Dynamic& json);
  // The record as a chart file holds it (see RecordLayout).
  Dynamic toJson() const;
  // The chart file's text: {"song": record}, compact.
  std::string toChartText() const;

 private:
  Dynamic knownFields() const;
};

class Song {
 public:
  // Reads data/<folder>/<name>.json (both lower-cased) through the level rule. A missing
  // asset raises AssetNotFoundError; a text that is not a playable chart raises ChartError.
  static SongData loadFromJson(const std::string& name, const std::optional<std::string>& folder = std::nullopt);
  // The "song" object of the text, with validScore set; refuses a start tempo of 0 or less.
  static SongData parseJSONshit(const std::string& text);

  Song(std::string song, std::vector<SectionData> notes, int bpm);

  std::string song;
  std::vector<SectionData> notes;
  int bpm;
  bool needsVoices = true;
  double speed = 1;
  std::string player1 = "bf";
  std::string player2 = "dad";
};
