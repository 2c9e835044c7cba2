/*
 * Turns chart text into a SongData record and a record back into chart text. Loading by name
 * fetches the asset, cuts stray characters around the JSON and hands the rest to the text parser,
 * which reads the "song" object field by field. Counts, step totals and the tempo are checked on
 * the way, and a failed check raises ChartError. Writing goes through the layout remembered on
 * reading, so unknown fields come back out.
 */
#include "core/Song.h"

#include <array>
#include <climits>
#include <string_view>

#include "core/ChartLimits.h"
#include "core/Paths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Format.h"

namespace {

// Has to match knownFields() below; a field missing here would be kept in `extra` as well.
constexpr std::array<std::string_view, 8> kKnownFields = {
    "song", "notes", "bpm", "needsVoices", "speed", "player1", "player2", "validScore"};

bool isKnown(const std::string& name) {
  for (auto known : kKnownFields)
    if (known == name) return true;
  return false;
}

// Drops the spaces and control characters 9-13 before the text and whatever follows the
// last closing brace, in place; a text without one cannot be a chart.
void trimToTheLastBrace(std::string& text) {
  // For ` {"a":1}xyz` the last brace is at index 7: the text is cut to 8 characters, then the
  // leading space goes.
  const size_t brace = text.rfind('}');
  if (brace == std::string::npos) throw ChartError("Chart text holds no JSON object");
  text.resize(brace + 1);
  // The brace kept above is never in the skipped set, so the search always finds a character.
  text.erase(0, text.find_first_not_of(" \t\n\v\f\r"));
}

// The clock counts steps in an int: sections whose lengths add up past it (or below it,
// running total by running total) make no song.
void requireStepsFitAnInt(const SongData& data) {
  // Wider than int, so the sum can pass the limit without wrapping: 2147483647 + 16 gives
  // 2147483663 and is refused.
  long long totalSteps = 0;
  for (const auto& section : data.notes) {
    totalSteps += section.lengthInSteps;
    if (totalSteps > INT_MAX || totalSteps < INT_MIN)
      throw ChartError("Chart \"" + data.song + "\" is longer than a song can be (" + std::to_string(totalSteps) +
                       " steps)");
  }
}

}  // namespace

SongData SongData::fromJson(const Dynamic& json) {
  SongData data;
  data.song = dyn::toString(dyn::field(json, "song"));
  const Dynamic& sections = dyn::field(json, "notes");
  // Runs before the loop below, so the counts are checked before a section is converted.
  ChartLimits::checkCounts(sections);
  if (sections.is_array()) {
    data.notes.reserve(sections.size());
    for (const auto& section : sections) data.notes.push_back(SectionData::fromJson(section));
  }
  requireStepsFitAnInt(data);
  data.bpm = dyn::toFloat(dyn::field(json, "bpm"));
  // Later code relies on this: parseJSONshit() dereferences intPart(bpm) without testing it.
  if (!dyn::intPart(data.bpm))
    throw ChartError("Chart \"" + data.song + "\" has a tempo out of range (bpm " + fmt::number(data.bpm) + ")");
  data.needsVoices = dyn::toBool(dyn::field(json, "needsVoices"));
  data.speed = dyn::toFloat(dyn::field(json, "speed"));
  data.player1 = dyn::toString(dyn::field(json, "player1"));
  data.player2 = dyn::toString(dyn::field(json, "player2"));
  data.validScore = dyn::toBool(dyn::field(json, "validScore"));
  if (json.is_object())
    for (const auto& [name, value] : json.items())
      if (!isKnown(name)) data.extra[name] = value;
  data.layout = RecordLayout::of(json, data.knownFields());
  return data;
}

Dynamic SongData::knownFields() const {
  Dynamic json = Dynamic::object();
  json["song"] = song;
  Dynamic sections = Dynamic::array();
  for (const auto& section : notes) sections.push_back(section.toJson());
  json["notes"] = std::move(sections);
  json["bpm"] = RecordLayout::number(bpm);
  json["needsVoices"] = needsVoices;
  json["speed"] = RecordLayout::number(speed);
  json["player1"] = player1;
  json["player2"] = player2;
  json["validScore"] = validScore;
  return json;
}

Dynamic SongData::toJson() const { return layout.write(knownFields(), extra); }

std::string SongData::toChartText() const {
  Dynamic file = Dynamic::object();
  file["song"] = toJson();
  // Indent -1 puts everything on one line. With the replace handler, bytes that are not valid
  // UTF-8 become U+FFFD; the default handler would throw.
  return file.dump(-1, ' ', false, Dynamic::error_handler_t::replace);
}

SongData Song::loadFromJson(const std::string& name, const std::optional<std::string>& folder) {
  // "Bopeebo" in folder "Bopeebo" asks for "bopeebo/bopeebo"; without a folder the text starts
  // with the slash.
  const std::string id = Paths::json(fmt::toLower(folder.value_or("")) + "/" + fmt::toLower(name));
  try {
    // An empty result means the text is over the size limit; the shift by 20 turns bytes into MB
    // for the message.
    auto text = Assets::getTextUpTo(id, ChartLimits::kMaxBytes);
    if (!text)
      throw ChartError("Chart file is larger than " + std::to_string(ChartLimits::kMaxBytes >> 20) + " MB");
    trimToTheLastBrace(*text);
    return parseJSONshit(*text);
  } catch (const ChartError& error) {
    // Adds the asset id, which the parser does not know. Errors of other kinds pass through
    // unchanged.
    throw ChartError(std::string(error.what()) + " (" + id + ")");
  }
}

SongData Song::parseJSONshit(const std::string& text) {
  const Dynamic json = ChartLimits::parse(text);
  const Dynamic& record = dyn::field(json, "song");
  if (!record.is_object()) throw ChartError("Chart text has no \"song\" object");
  SongData data = SongData::fromJson(record);
  // The integer part counts, so a tempo of 0.5 reads as 0 and is refused.
  if (*dyn::intPart(data.bpm) <= 0)
    throw ChartError("Chart \"" + data.song + "\" has no usable tempo (bpm " + fmt::number(data.bpm) + ")");
  // Replaces whatever the file said, even false.
  data.validScore = true;
  // The loader's mark is not a field of the file.
  data.layout.treatAsAbsent("validScore", true);
  return data;
}

Song::Song(std::string song, std::vector<SectionData> notes, int bpm)
    : song(std::move(song)), notes(std::move(notes)), bpm(bpm) {}
