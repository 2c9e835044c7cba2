// The web portal acts only after a login: until then not one request leaves the game.
#include <gtest/gtest.h>

#include "services/CVio.h"

namespace {

// Checks what `CVio` hands to its transport before a login, after one, and with no transport set.
// One fake transport fails the test on any call; the other keeps the calls for comparison. `CVio`
// holds its state in statics, so the fixture fills the boards and medals before each test and
// resets them afterwards, along with the login and the transport.
class FailingTransport : public PortalTransport {
 public:
  void unlockMedal(int id) override { ADD_FAILURE() << "medal " << id << " sent without a login"; }
  void postScore(int board, int, const std::string&) override { ADD_FAILURE() << "score sent to " << board; }
  void logEvent(const std::string& event) override { ADD_FAILURE() << "event " << event << " sent"; }
};

class RecordingTransport : public PortalTransport {
 public:
  void unlockMedal(int id) override { medals.push_back(id); }
  void postScore(int board, int score, const std::string& tag) override {
    posts.push_back(std::to_string(board) + ":" + std::to_string(score) + ":" + tag);
  }
  void logEvent(const std::string& event) override { events.push_back(event); }
  std::vector<int> medals;
  std::vector<std::string> posts, events;
};

class Portal : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two boards share a name, so a post by name has to reach both.
    CVio::scoreboardArray = {{1, "Tutorial"}, {2, "Week 1"}, {3, "Tutorial"}};
    CVio::medals = {{60960, false}, {60961, true}, {61034, false}};
  }
  void TearDown() override {
    CVio::isLoggedIn = false;
    CVio::setTransport(nullptr);
    CVio::scoreboardArray.clear();
    CVio::medals.clear();
  }
};

TEST_F(Portal, NothingIsSentWithoutALogin) {
  CVio::setTransport(std::make_shared<FailingTransport>());
  // `SetUp` doesn't touch the login, so this guards against one left over from elsewhere.
  ASSERT_FALSE(CVio::isLoggedIn);
  CVio::unlockMedal(60960);
  CVio::postScore(1000, "Tutorial");
  CVio::logEvent("week beaten");
}

TEST_F(Portal, LoggedInPostsToEveryBoardOfTheNameAndUnlocksAMedalOnce) {
  auto transport = std::make_shared<RecordingTransport>();
  CVio::setTransport(transport);
  int loaded = 0;
  CVio::cvDataLoaded = {[&] { ++loaded; }};
  CVio::onCVLogin("player");
  EXPECT_TRUE(CVio::isLoggedIn);
  EXPECT_EQ(loaded, 1);
  // The callback holds a reference to the local `loaded` and `TearDown` doesn't clear this list,
  // so it must be emptied before the test returns.
  CVio::cvDataLoaded.clear();

  CVio::postScore(1000, "Tutorial");
  CVio::postScore(5, "No Such Board");
  // Each entry reads board:score:tag; the unknown board name adds none.
  EXPECT_EQ(transport->posts, (std::vector<std::string>{"1:1000:Uhh meow?", "3:1000:Uhh meow?"}));

  CVio::unlockMedal(60960);
  CVio::unlockMedal(60960);
  CVio::unlockMedal(60961);  // unlocked before
  CVio::unlockMedal(12345);  // unknown
  EXPECT_EQ(transport->medals, (std::vector<int>{60960}));
}

TEST_F(Portal, LoggedInWithoutAGatewaySendsNothingAndDoesNotFail) {
  // Set directly, with the transport still null, so no login callbacks run.
  CVio::isLoggedIn = true;
  CVio::unlockMedal(60960);
  CVio::postScore(1000, "Tutorial");
  // With nothing to send it through, the medal stays locked instead of being marked as done.
  EXPECT_FALSE(CVio::medals[0].unlocked);
}

}  // namespace
