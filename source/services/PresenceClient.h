#pragma once
// The desktop presence interface. Until the real client lands it only records the last
// update, so screens can send their texts and tests can read them back.
#include <string>

struct Presence {
  std::string details;
  std::string state;
  std::string smallImageKey;
  bool hasStartTimestamp = false;
  double endTimestamp = 0;
};

class PresenceClient {
 public:
  // Starts the client once per process; later calls do nothing.
  static void initialize();
  static void shutdown();
  static void changePresence(const std::string& details, const std::string& state,
                             const std::string& smallImageKey = "", bool hasStartTimestamp = false,
                             double endTimestamp = 0);
  static const Presence& last() { return last_; }
  static int updates() { return updates_; }  // presence updates since the start of the run
  static void resetRecord();

 private:
  static Presence last_;
  static int updates_;
};
