/*
 * Turns a screen's request in milliseconds into a record in whole seconds, and that record into
 * the JSON the service receives, leaving out absent fields.
 */
#include "services/PresenceRecord.h"

#include <cmath>

PresenceRecord PresenceRecord::make(const std::string& details, const std::string& state,
                                    const std::string& smallImageKey, bool hasStartTimestamp, double endTimestampMs,
                                    double nowMs) {
  PresenceRecord record;
  record.details = details;
  record.state = state;
  record.smallImageKey = smallImageKey;
  const double start = hasStartTimestamp ? nowMs : 0;
  // With nowMs 1700000000000, a start and an end of 90500, the stamps become 1700000000 and
  // 1700000090. Cutting to seconds comes after the sum, so the fractions of both count. A zero or
  // negative end gives no end stamp.
  const double end = endTimestampMs > 0 ? start + endTimestampMs : 0;
  record.startTimestamp = static_cast<int64_t>(std::trunc(start / 1000));
  record.endTimestamp = static_cast<int64_t>(std::trunc(end / 1000));
  return record;
}

nlohmann::json PresenceRecord::activity() const {
  nlohmann::json activity = nlohmann::json::object();
  if (!details.empty()) activity["details"] = details;
  if (!state.empty()) activity["state"] = state;
  // With neither stamp set, the whole "timestamps" object is left out, whereas "assets" is written
  // even when it is empty.
  if (startTimestamp != 0 || endTimestamp != 0) {
    nlohmann::json& stamps = activity["timestamps"] = nlohmann::json::object();
    if (startTimestamp != 0) stamps["start"] = startTimestamp;
    if (endTimestamp != 0) stamps["end"] = endTimestamp;
  }
  nlohmann::json& assets = activity["assets"] = nlohmann::json::object();
  if (!largeImageKey.empty()) assets["large_image"] = largeImageKey;
  if (!largeImageText.empty()) assets["large_text"] = largeImageText;
  if (!smallImageKey.empty()) assets["small_image"] = smallImageKey;
  return activity;
}
