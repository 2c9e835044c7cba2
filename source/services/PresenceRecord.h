#pragma once
// One presence update as the local service receives it: texts, image keys and whole-second
// time stamps, where empty texts and zero stamps count as absent.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

struct PresenceRecord {
  std::string details;
  std::string state;
  std::string smallImageKey;
  std::string largeImageKey = "icon";
  std::string largeImageText = "zorbit";
  int64_t startTimestamp = 0;  // seconds since 1970, 0 for none
  int64_t endTimestamp = 0;

  // The start stamp is `nowMs` when asked for; a positive end is an offset from that start.
  static PresenceRecord make(const std::string& details, const std::string& state, const std::string& smallImageKey,
                             bool hasStartTimestamp, double endTimestampMs, double nowMs);
  // The activity object of a SET_ACTIVITY command.
  nlohmann::json activity() const;
  bool operator==(const PresenceRecord&) const = default;
};
