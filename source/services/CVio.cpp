/*
 * Keeps the portal's login state, boards and medals in statics, and passes medals, scores and
 * events to the transport. Those three calls do nothing until onCVLogin has run and a transport is
 * set. The two on... methods set their flag and then call their listeners in the order they were
 * added.
 */
#include "services/CVio.h"

#include "core/ApplicationMain.h"
#include "engine/core/Trace.h"

bool CVio::isLoggedIn = false;
bool CVio::scoreboardsLoaded = false;
bool CVio::gotOnlineVer = false;
std::string CVio::GAME_VER;
std::string CVio::GAME_VER_NUMS;
std::vector<CVio::Scoreboard> CVio::scoreboardArray;
std::vector<CVio::Medal> CVio::medals;
std::vector<std::function<void()>> CVio::cvDataLoaded;
std::vector<std::function<void()>> CVio::cvScoresLoaded;
std::shared_ptr<PortalTransport> CVio::transport_;

void CVio::setTransport(std::shared_ptr<PortalTransport> transport) { transport_ = std::move(transport); }

void CVio::unlockMedal(int id) {
  if (!isLoggedIn || !transport_) return;
  for (Medal& medal : medals)
    if (medal.id == id && !medal.unlocked) {
      // Marked before sending, so a second unlock of the same medal sends nothing.
      medal.unlocked = true;
      transport_->unlockMedal(id);
    }
}

void CVio::postScore(int score, const std::string& song) {
  if (!isLoggedIn || !transport_) return;
  for (const Scoreboard& board : scoreboardArray)
    if (board.name == song) transport_->postScore(board.id, score, "Uhh meow?");
}

void CVio::logEvent(const std::string& event) {
  if (!isLoggedIn || !transport_) return;
  transport_->logEvent(event);
  ZV_TRACE("should have logged: " + event);
}

void CVio::noLogin(const std::string& /*applicationId: no portal client to ask*/) {
  ZV_TRACE("INIT NOLOGIN");
  const auto& meta = ApplicationMain::metadata();
  const auto version = meta.find("version");
  // A version of "1.2" gives "v1.2"; metadata without one gives "vnull".
  GAME_VER = "v" + (version == meta.end() ? std::string("null") : version->second);
}

void CVio::onCVLogin(const std::string& userName) {
  ZV_TRACE("logged in! user:" + userName);
  // Set before the listeners run, so they can already unlock medals or post scores. A listener
  // must not add to cvDataLoaded, since that could invalidate this loop.
  isLoggedIn = true;
  for (const auto& listener : cvDataLoaded) listener();
}

void CVio::onCVScoresFetch() {
  scoreboardsLoaded = true;
  for (const auto& listener : cvScoresLoaded) listener();
}
