#pragma once
// What one chart may hold. Every note becomes a sprite of a few kilobytes and every JSON
// value a node of its own, so a downloaded chart far past any written one would take the
// game's memory and its start-up time. The shipped charts hold a few hundred notes, the
// densest written ones a few thousand: the limits lie well above that.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Dynamic.h"

class ChartLimits {
 public:
  static constexpr std::uintmax_t kMaxBytes = 8u << 20;
  // JSON values of the whole text, containers included.
  static constexpr size_t kMaxValues = 1u << 19;
  // Fields of one object: the reader's records are ordered lists, filled field by field.
  static constexpr size_t kMaxFields = 256;
  // Containers inside containers: the writer walks them recursively.
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kMaxSections = 8192;
  static constexpr size_t kMaxNotes = 16384;
  // Numbers of one note entry ([time, lane, sustain] and a few a chart may add).
  static constexpr size_t kMaxNoteValues = 16;

  // The text as JSON; raises ChartError for a syntax fault or, as soon as it is read that
  // far, a text past the value, field or depth limit.
  static Dynamic parse(const std::string& text);
  // Raises ChartError when a chart's "notes" list holds more sections or note entries than
  // a chart may, before any of them is read.
  static void checkCounts(const Dynamic& sections);
};
