#include "core/ChartLimits.h"

#include <vector>

#include "core/Song.h"

namespace {

[[noreturn]] void refuse(const std::string& message) { throw ChartError("Chart text " + message); }

// A pass over the text that builds nothing, counting what a parse would build and stopping
// at the first value past a limit. (The parser's own filter callback rescans a list at the
// end of each of its elements: a list of a million objects would take hours.)
class ValueCounter {
 public:
  bool null() { return count(); }
  bool boolean(bool) { return count(); }
  bool number_integer(Dynamic::number_integer_t) { return count(); }
  bool number_unsigned(Dynamic::number_unsigned_t) { return count(); }
  bool number_float(Dynamic::number_float_t, const std::string&) { return count(); }
  bool string(std::string&) { return count(); }
  bool binary(Dynamic::binary_t&) { return count(); }
  bool start_object(size_t) { return open(); }
  bool start_array(size_t) { return open(); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(std::string&) {
    if (++fields_.back() > ChartLimits::kMaxFields)
      refuse("has an object of more than " + std::to_string(ChartLimits::kMaxFields) + " fields");
    return true;
  }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& error) {
    refuse(std::string("is not valid JSON: ") + error.what());
  }

 private:
  bool count() {
    if (++values_ > ChartLimits::kMaxValues)
      refuse("holds more than " + std::to_string(ChartLimits::kMaxValues) + " values");
    return true;
  }
  bool open() {
    if (fields_.size() >= static_cast<size_t>(ChartLimits::kMaxDepth))
      refuse("nests deeper than " + std::to_string(ChartLimits::kMaxDepth) + " levels");
    fields_.push_back(0);
    return count();
  }
  bool close() {
    fields_.pop_back();
    return true;
  }

  size_t values_ = 0;
  std::vector<size_t> fields_;  // per open container; only objects get keys
};

}  // namespace

Dynamic ChartLimits::parse(const std::string& text) {
  ValueCounter counter;
  try {
    Dynamic::sax_parse(text, &counter);
    return Dynamic::parse(text);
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
