#pragma once
// The web portal's sign-in flag and scoreboards; nothing signs in, so nothing is posted.
#include <string>
#include <vector>

class CVio {
 public:
  struct Scoreboard {
    int id = 0;
    std::string name;
  };

  static bool isLoggedIn;
  // The boards the portal client has loaded, in its order.
  static std::vector<Scoreboard> scoreboardArray;

  static void postScore(const Scoreboard& board, int score, const std::string& tag);
};
