/*
 * Remembers the last presence asked for and counts the requests; changePresence here only records
 * and sends nothing, and resetRecord clears both.
 */
#include "services/DiscordClient.h"

Presence DiscordClient::last_;
int DiscordClient::updates_ = 0;

void DiscordClient::changePresence(const std::string& details, const std::string& state,
                                   const std::string& smallImageKey, bool hasStartTimestamp, double endTimestamp) {
  last_ = {details, state, smallImageKey, hasStartTimestamp, endTimestamp};
  ++updates_;
}

void DiscordClient::resetRecord() {
  last_ = {};
  updates_ = 0;
}
