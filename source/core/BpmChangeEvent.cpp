/*
 * Renders a tempo change as brace-enclosed text, which Conductor joins for its trace.
 */
#include "core/BpmChangeEvent.h"

#include "engine/core/Format.h"

std::string BpmChangeEvent::toString() const {
  return "{stepTime: " + std::to_string(stepTime) + ", songTime: " + fmt::number(songTime) +
         ", bpm: " + std::to_string(bpm) + "}";
}
