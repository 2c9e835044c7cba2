#include "services/PresenceClient.h"

Presence PresenceClient::last_;
int PresenceClient::updates_ = 0;

void PresenceClient::changePresence(const std::string& details, const std::string& state,
                                   const std::string& smallImageKey, bool hasStartTimestamp, double endTimestamp) {
  last_ = {details, state, smallImageKey, hasStartTimestamp, endTimestamp};
  ++updates_;
}

void PresenceClient::resetRecord() {
  last_ = {};
  updates_ = 0;
}

void PresenceClient::initialize() {
  static bool started = false;
  if (started) return;
  started = true;
}

void PresenceClient::shutdown() {}
