#include "core/Song.h"

#include <array>
#include <string_view>

#include "core/Paths.h"
#include "engine/assets/Assets.h"
#include "engine/core/Format.h"

namespace {

constexpr std::array<std::string_view, 8> kKnownFields = {
    "song", "notes", "bpm", "needsVoices", "speed", "player1", "player2", "validScore"};

bool isKnown(const std::string& name) {
  for (auto known : kKnownFields)
    if (known == name) return true;
  return false;
}

// Drops whatever follows the last closing brace; a text without one cannot be a chart.
std::string cutAfterLastBrace(const std::string& text) {
  const size_t brace = text.rfind('}');
  if (brace == std::string::npos) throw ChartError("Chart text holds no JSON object");
  return text.substr(0, brace + 1);
}

}  // namespace

SongData SongData::fromJson(const Dynamic& json) {
  SongData data;
  data.song = dyn::toString(dyn::field(json, "song"));
  const Dynamic& sections = dyn::field(json, "notes");
  if (sections.is_array())
    for (const auto& section : sections) data.notes.push_back(SectionData::fromJson(section));
  data.bpm = dyn::toFloat(dyn::field(json, "bpm"));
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
  return file.dump(-1, ' ', false, Dynamic::error_handler_t::replace);
}

SongData Song::loadFromJson(const std::string& name, const std::optional<std::string>& folder) {
  const std::string id = Paths::json(fmt::toLower(folder.value_or("")) + "/" + fmt::toLower(name));
  const std::string text = fmt::trim(Assets::getText(id));
  try {
    return parseJSONshit(cutAfterLastBrace(text));
  } catch (const ChartError& error) {
    throw ChartError(std::string(error.what()) + " (" + id + ")");
  }
}

SongData Song::parseJSONshit(const std::string& text) {
  Dynamic json;
  try {
    json = Dynamic::parse(text);
  } catch (const Dynamic::exception& error) {  // a syntax fault, or a number out of range
    throw ChartError(std::string("Chart text is not valid JSON: ") + error.what());
  }
  const Dynamic& record = dyn::field(json, "song");
  if (!record.is_object()) throw ChartError("Chart text has no \"song\" object");
  SongData data = SongData::fromJson(record);
  if (*dyn::intPart(data.bpm) <= 0)
    throw ChartError("Chart \"" + data.song + "\" has no usable tempo (bpm " + fmt::number(data.bpm) + ")");
  data.validScore = true;
  // The loader's mark is not a field of the file.
  data.layout.treatAsAbsent("validScore", true);
  return data;
}

Song::Song(std::string song, std::vector<SectionData> notes, int bpm)
    : song(std::move(song)), notes(std::move(notes)), bpm(bpm) {}
