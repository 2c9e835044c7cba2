// The presence client against a fake local service: the handshake, the records it sends,
// the ready handler, and a clean stop with or without a service.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "services/FakePresenceService.h"
#include "services/PresenceClient.h"

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

class PresenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink_ = trace::setSink([this](const std::string& line) {
      std::lock_guard lock(traceMutex_);
      traces_.push_back(line);
    });
    PresenceClient::setPumpInterval(10ms);
    Clock::setCurrent(clock_);
  }
  void TearDown() override {
    PresenceClient::shutdown();
    Clock::setCurrent(nullptr);
    PresenceClient::setPumpInterval(PresenceClient::kPumpInterval);
    trace::setSink(previousSink_);
  }
  bool traced(const std::string& text) {
    std::lock_guard lock(traceMutex_);
    for (const auto& line : traces_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Shuts down and reports how long it took.
  std::chrono::milliseconds timedShutdown() {
    const auto start = std::chrono::steady_clock::now();
    PresenceClient::shutdown();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  }

  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>(0, 1.6e12);

 private:
  trace::Sink previousSink_;
  std::mutex traceMutex_;
  std::vector<std::string> traces_;
};

TEST_F(PresenceTest, HandshakesThenSendsTheMenusAndEachRecordAsAsked) {
  FakePresenceService service;
  service.listen(3);  // the client tries the sockets in turn
  PresenceClient::initialize();
  ASSERT_TRUE(service.waitForActivities(1));
  EXPECT_EQ(service.handshake(), json({{"v", 1}, {"client_id", PresenceClient::applicationId}}));
  EXPECT_EQ(service.activities()[0], json({{"details", "In the Menus"},
                                           {"assets", {{"large_image", "icon"}, {"large_text", "zorbit"}}}}));

  struct Case {
    const char* name;
    std::string details, state, small;
    bool start;
    double endMs;
    json stamps;  // null: none sent
  };
  const Case cases[] = {
      {"details only", "Story Mode: Week 1", "", "", false, 0, nullptr},
      {"start and end", "Tutorial", "Acc: 100%", "gf", true, 90000, {{"start", 1600000000}, {"end", 1600000090}}},
      {"end without start", "Tutorial", "", "", false, 5000, {{"end", 5}}},
      {"negative end", "Tutorial", "late", "", false, -20, nullptr},
      {"start, zero end", "Tutorial", "", "", true, 0, {{"start", 1600000000}}},
  };
  size_t expected = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PresenceClient::changePresence(c.details, c.state, c.small, c.start, c.endMs);
    ASSERT_TRUE(service.waitForActivities(++expected));
    const json activity = service.activities().back();
    EXPECT_EQ(activity["details"], c.details);
    EXPECT_EQ(activity.contains("state"), !c.state.empty());
    EXPECT_EQ(activity["assets"].contains("small_image"), !c.small.empty());
    EXPECT_EQ(activity["assets"]["large_image"], "icon");
    if (c.stamps.is_null()) EXPECT_FALSE(activity.contains("timestamps")) << activity;
    else EXPECT_EQ(activity["timestamps"], c.stamps);
  }
}

// The ready handler must not put "In the Menus" over a screen's newer record, and a burst
// of updates before the service listens reaches it as one.
TEST_F(PresenceTest, ReadySendsOnlyTheNewestRecordThenOnlyChanges) {
  FakePresenceService service(FakePresenceService::Greeting::Silent);
  service.listen();
  PresenceClient::initialize();
  for (int i = 0; i < 200 && !service.handshakeSeen(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(service.handshakeSeen());
  for (int i = 0; i < 20; ++i) PresenceClient::changePresence("Step " + std::to_string(i), "");
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(service.activities().empty()) << "nothing is sent before the service is ready";
  service.sendReady();
  ASSERT_TRUE(service.waitForActivities(1));
  PresenceClient::changePresence("Step 19", "");  // no change
  std::this_thread::sleep_for(50ms);
  ASSERT_EQ(service.activities().size(), 1u);
  EXPECT_EQ(service.activities()[0]["details"], "Step 19");
  PresenceClient::changePresence("Chart Editor", "");
  ASSERT_TRUE(service.waitForActivities(2));
  EXPECT_EQ(service.activities()[1]["details"], "Chart Editor");
}

TEST_F(PresenceTest, InitializeTwiceRunsOneThreadAndShutdownRepeats) {
  FakePresenceService service;
  service.listen();
  PresenceClient::initialize();
  PresenceClient::initialize();
  ASSERT_TRUE(service.waitForActivities(1));
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(service.extraConnections(), 0) << "a second thread would connect too";
  EXPECT_EQ(service.activities().size(), 1u);
  PresenceClient::shutdown();
  EXPECT_FALSE(PresenceClient::running());
  PresenceClient::shutdown();
}

TEST_F(PresenceTest, WithoutAServiceOrAfterACloseItOnlyTracesAndStopsPromptly) {
  {
    FakePresenceService nobody;  // an empty runtime folder
    PresenceClient::setPumpInterval(PresenceClient::kPumpInterval);
    PresenceClient::initialize();
    PresenceClient::changePresence("In the Menus", "");
    std::this_thread::sleep_for(50ms);
    EXPECT_LT(timedShutdown(), 500ms) << "shutdown does not wait out the pump interval";
    EXPECT_TRUE(traced("No presence service"));
  }
  FakePresenceService closing(FakePresenceService::Greeting::Close);
  closing.listen();
  PresenceClient::setPumpInterval(10ms);
  PresenceClient::initialize();
  for (int i = 0; i < 300 && !traced("Disconnected! "); ++i) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(traced("Disconnected! 4000 : Invalid client ID"));
  EXPECT_TRUE(closing.activities().empty());
  EXPECT_LT(timedShutdown(), 500ms);
}

}  // namespace

// A local service is outside input: odd frames are shrugged off, not a crash of the game.
TEST_F(PresenceTest, OddFramesFromTheServiceAreIgnored) {
  FakePresenceService odd(FakePresenceService::Greeting::Garbage);
  odd.listen();
  PresenceClient::initialize();
  for (int i = 0; i < 300 && !traced("Disconnected! "); ++i) std::this_thread::sleep_for(5ms);
  EXPECT_TRUE(traced("Disconnected! 0 : "));
  EXPECT_TRUE(PresenceClient::running());
  EXPECT_LT(timedShutdown(), 500ms);
}

// A service that turns the game away is tried again less and less often, not every pump.
TEST_F(PresenceTest, RetriesARefusingServiceLessAndLessOften) {
  FakePresenceService closing(FakePresenceService::Greeting::Close);
  closing.listen();
  PresenceClient::initialize();
  std::this_thread::sleep_for(400ms);  // about 40 pumps
  PresenceClient::shutdown();
  EXPECT_LE(closing.refusals, 4);
}
