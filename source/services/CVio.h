#pragma once
// The web portal: medals, scoreboards and event logging. Everything acts only after a
// login, which nothing in the game starts, so by default nothing is ever sent. The
// portal's session identifier is never kept in the save record nor traced.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/PortalTransport.h"

class CVio {
 public:
  struct Scoreboard {
    int id = 0;
    std::string name;
  };
  struct Medal {
    int id = 0;
    bool unlocked = false;
  };

  static bool isLoggedIn;
  static bool scoreboardsLoaded;
  static bool gotOnlineVer;
  static std::string GAME_VER;
  static std::string GAME_VER_NUMS;
  // The boards and medals the portal loaded after a login, in its order.
  static std::vector<Scoreboard> scoreboardArray;
  static std::vector<Medal> medals;
  static std::vector<std::function<void()>> cvDataLoaded;    // after a login
  static std::vector<std::function<void()>> cvScoresLoaded;  // when scores arrive

  // Null (the default) means no gateway: nothing can be sent even when logged in.
  static void setTransport(std::shared_ptr<PortalTransport> transport);

  // Unlocks a medal the portal knows and has not unlocked yet.
  static void unlockMedal(int id);
  // Posts the score, tagged "Uhh meow?", to every board named `song`.
  static void postScore(int score, const std::string& song);
  static void logEvent(const std::string& event);
  // The version lookup without a login: sets GAME_VER. With no portal client in the
  // game the lookup itself never runs.
  static void noLogin(const std::string& applicationId);

  static void onCVLogin(const std::string& userName);
  static void onCVScoresFetch();

 private:
  static std::shared_ptr<PortalTransport> transport_;
};
