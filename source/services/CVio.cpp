#include "services/CVio.h"

bool CVio::isLoggedIn = false;
std::vector<CVio::Scoreboard> CVio::scoreboardArray;

// The portal client arrives with the services; until then there is no session to post to.
void CVio::postScore(const Scoreboard&, int, const std::string&) {}
