#include "core/Section.h"

#include <array>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 7> kKnownFields = {
    "sectionNotes", "lengthInSteps", "typeOfSection", "mustHitSection", "bpm", "changeBPM", "altAnim"};

bool isKnown(const std::string& name) {
  for (auto known : kKnownFields)
    if (known == name) return true;
  return false;
}

std::vector<ChartNote> readNotes(const Dynamic& json) {
  std::vector<ChartNote> notes;
  if (!json.is_array()) return notes;
  for (const auto& entry : json) {
    ChartNote note;
    if (entry.is_array())
      for (const auto& value : entry) note.push_back(dyn::toFloat(value));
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
  section.lengthInSteps = static_cast<int>(dyn::toInt(dyn::field(json, "lengthInSteps")));
  section.typeOfSection = static_cast<int>(dyn::toInt(dyn::field(json, "typeOfSection")));
  section.mustHitSection = dyn::toBool(dyn::field(json, "mustHitSection"));
  section.bpm = dyn::toFloat(dyn::field(json, "bpm"));
  section.changeBPM = dyn::toBool(dyn::field(json, "changeBPM"));
  section.altAnim = dyn::toBool(dyn::field(json, "altAnim"));
  if (json.is_object())
    for (const auto& [name, value] : json.items())
      if (!isKnown(name)) section.extra[name] = value;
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
