#include "core/ChartLimits.h"

#include <vector>

#include "core/Song.h"

namespace {

using Event = Dynamic::parse_event_t;

// Counts what the parser has built so far and stops it at the first value past a limit.
class ValueCounter {
 public:
  bool operator()(int depth, Event event, Dynamic&) {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
        if (depth >= ChartLimits::kMaxDepth)
          throw ChartError("Chart text nests deeper than " + std::to_string(ChartLimits::kMaxDepth) + " levels");
        fields_.push_back(0);
        count();
        break;
      case Event::object_end:
      case Event::array_end:
        if (!fields_.empty()) fields_.pop_back();
        break;
      case Event::key:
        if (!fields_.empty() && ++fields_.back() > ChartLimits::kMaxFields)
          throw ChartError("Chart text has an object of more than " + std::to_string(ChartLimits::kMaxFields) +
                           " fields");
        break;
      case Event::value:
        count();
        break;
    }
    return true;
  }

 private:
  void count() {
    if (++values_ > ChartLimits::kMaxValues)
      throw ChartError("Chart text holds more than " + std::to_string(ChartLimits::kMaxValues) + " values");
  }

  size_t values_ = 0;
  std::vector<size_t> fields_;  // per open container; only objects get keys
};

}  // namespace

Dynamic ChartLimits::parse(const std::string& text) {
  try {
    return Dynamic::parse(text, ValueCounter());
  } catch (const Dynamic::exception& error) {  // a syntax fault, or a number out of range
    throw ChartError(std::string("Chart text is not valid JSON: ") + error.what());
  }
}

void ChartLimits::checkCounts(const Dynamic& sections) {
  if (!sections.is_array()) return;
  if (sections.size() > kMaxSections)
    throw ChartError("Chart holds " + std::to_string(sections.size()) + " sections, more than the " +
                     std::to_string(kMaxSections) + " a chart may");
  size_t notes = 0;
  for (const auto& section : sections) {
    const Dynamic& entries = dyn::field(section, "sectionNotes");
    if (entries.is_array()) notes += entries.size();
  }
  if (notes > kMaxNotes)
    throw ChartError("Chart holds " + std::to_string(notes) + " notes, more than the " + std::to_string(kMaxNotes) +
                     " a chart may");
}
