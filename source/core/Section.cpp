/*
 * Converts one chart section from JSON to SectionData and back. Reading accepts missing fields but
 * raises ChartError for numbers whose integer part no int holds. Names outside the known list are
 * kept in `extra`, and the layout is taken last, from the finished fields. Writing rebuilds the
 * known fields and lets that layout put them together with `extra`.
 */
#include "core/Section.h"

#include <array>
#include <string_view>

#include "core/ChartLimits.h"
#include "core/Song.h"
#include "engine/core/Format.h"

namespace {

// Has to name the same fields as knownFields(): one written there but absent here would also land
// in `extra` on reading.
constexpr std::array<std::string_view, 7> kKnownFields = {
    "sectionNotes", "lengthInSteps", "typeOfSection", "mustHitSection", "bpm", "changeBPM", "altAnim"};

bool isKnown(const std::string& name) {
  for (auto known : kKnownFields)
    if (known == name) return true;
  return false;
}

// Readers take the integer part of these, so a value no int holds makes the chart unplayable.
void requireIntPart(double value, const std::string& what) {
  if (!dyn::intPart(value)) throw ChartError("Chart " + what + " is out of range (" + fmt::number(value) + ")");
}

int readInt(const Dynamic& json, const char* name) {
  const Dynamic& value = dyn::field(json, name);
  const auto read = dyn::toIntInRange(value);
  if (!read) throw ChartError(std::string("Chart section \"") + name + "\" is out of range (" + value.dump() + ")");
  return *read;
}

// Anything but an array gives no notes. An entry that is not an array still takes its place as an
// empty note, so the indices match the file's.
std::vector<ChartNote> readNotes(const Dynamic& json) {
  std::vector<ChartNote> notes;
  if (!json.is_array()) return notes;
  notes.reserve(json.size());
  for (const auto& entry : json) {
    ChartNote note;
    if (entry.is_array()) {
      // Checked before reserve, so an oversized entry is refused before memory is taken for it.
      if (entry.size() > ChartLimits::kMaxNoteValues)
        throw ChartError("Chart note holds " + std::to_string(entry.size()) + " values, more than the " +
                         std::to_string(ChartLimits::kMaxNoteValues) + " a note may");
      note.reserve(entry.size());
      for (const auto& value : entry) note.push_back(dyn::toFloat(value));
    }
    // Lanes are cast to int later (see ChartEdits::lane), so the check belongs here. An entry with
    // one value has no lane to check.
    if (note.size() > 1) requireIntPart(note[1], "note lane");
    notes.push_back(std::move(note));
  }
  return notes;
}

}  // namespace

int Section::COPYCAT = 0;

Section::Section(int lengthInSteps) : lengthInSteps(lengthInSteps) {}

SectionData SectionData::fromJson(const Dynamic& json) {
  SectionData section;
  section.sectionNotes = readNotes(dyn::field(json, "sectionNotes"));
  section.lengthInSteps = readInt(json, "lengthInSteps");
  section.typeOfSection = readInt(json, "typeOfSection");
  section.mustHitSection = dyn::toBool(dyn::field(json, "mustHitSection"));
  section.bpm = dyn::toFloat(dyn::field(json, "bpm"));
  requireIntPart(section.bpm, "section tempo");
  section.changeBPM = dyn::toBool(dyn::field(json, "changeBPM"));
  section.altAnim = dyn::toBool(dyn::field(json, "altAnim"));
  if (json.is_object())
    for (const auto& [name, value] : json.items())
      if (!isKnown(name)) section.extra[name] = value;
  // Comes after the fields are set, because knownFields() reads them back from the section.
  section.layout = RecordLayout::of(json, section.knownFields());
  return section;
}

Dynamic SectionData::knownFields() const {
  Dynamic json = Dynamic::object();
  json["sectionNotes"] = RecordLayout::shortNumbers(Dynamic(sectionNotes));
  json["lengthInSteps"] = lengthInSteps;
  json["typeOfSection"] = typeOfSection;
  json["mustHitSection"] = mustHitSection;
  json["bpm"] = RecordLayout::number(bpm);
  json["changeBPM"] = changeBPM;
  json["altAnim"] = altAnim;
  return json;
}

Dynamic SectionData::toJson() const { return layout.write(knownFields(), extra); }
