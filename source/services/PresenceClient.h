#pragma once
// The desktop presence: what the player is doing, shown by a local chat service when one
// runs. Screens call changePresence from the main thread; a presence thread started by
// initialize talks to the service over its local socket: each change is sent as it is
// made (a burst as its newest record, and nothing the service already shows), and the
// service's own messages are taken every two seconds. Without a service it only traces.
#include <chrono>
#include <string>

#include "services/PresenceRecord.h"

// What a screen last asked for, as it asked (tests read it back).
struct Presence {
  std::string details;
  std::string state;
  std::string smallImageKey;
  bool hasStartTimestamp = false;
  double endTimestamp = 0;
};

class PresenceClient {
 public:
  // The application identifier the service knows the game by.
  static constexpr const char* applicationId = "731904826315547910";
  static constexpr std::chrono::milliseconds kPumpInterval{2000};

  // Starts the presence thread unless it runs, with an exit listener that stops it. The
  // service's folder is read from the environment here, on the caller's thread.
  static void initialize();
  // Stops and joins the thread and closes the connection; safe to repeat.
  static void shutdown();
  static bool running();

  static void changePresence(const std::string& details, const std::string& state,
                             const std::string& smallImageKey = "", bool hasStartTimestamp = false,
                             double endTimestamp = 0);
  static const Presence& last() { return last_; }
  static int updates() { return updates_; }  // presence updates since the start of the run
  // Forgets every record asked for, the one kept for the next thread too (tests start clean).
  static void resetRecord();

  // Tests pump faster than the game.
  static void setPumpInterval(std::chrono::milliseconds interval);

 private:
  static Presence last_;
  static int updates_;
};
