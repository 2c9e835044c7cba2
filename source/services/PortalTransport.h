#pragma once
// What the web portal client sends. No gateway is wired up: the game runs with none,
// and tests put a recording one in its place.
#include <string>

class PortalTransport {
 public:
  virtual ~PortalTransport() = default;
  virtual void unlockMedal(int medalId) = 0;
  virtual void postScore(int boardId, int score, const std::string& tag) = 0;
  virtual void logEvent(const std::string& event) = 0;
};
