// The presence client against a fake local service: the handshake, the records it sends,
// the ready handler, whom it agrees to talk to, and a stop that no service can hold up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "services/FakePresenceService.h"
#include "services/PresenceClient.h"

using nlohmann::json;
using namespace std::chrono_literals;

namespace {

constexpr uid_t kNobody = 65534;

class PresenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink_ = trace::setSink([this](const std::string& line) {
      std::lock_guard lock(traceMutex_);
      traces_.push_back(line);
      traced_.notify_all();
    });
    PresenceClient::shutdown();  // what an earlier test in the process left
    PresenceClient::resetRecord();
    PresenceClient::setPumpInterval(10ms);
    Clock::setCurrent(clock_);
  }
  void TearDown() override {
    PresenceClient::shutdown();
    Clock::setCurrent(nullptr);
    PresenceClient::setPumpInterval(PresenceClient::kPumpInterval);
    trace::setSink(previousSink_);
  }
  bool waitForTrace(const std::string& text) {
    std::unique_lock lock(traceMutex_);
    return traced_.wait_for(lock, FakePresenceService::kHangGuard, [&] {
      for (const auto& line : traces_)
        if (line.find(text) != std::string::npos) return true;
      return false;
    });
  }
  void forgetTraces() {
    std::lock_guard lock(traceMutex_);
    traces_.clear();
  }
  // Shuts down on another thread; false when it hangs, after `release` has freed it.
  static bool shutdownReturns(const std::function<void()>& release = [] {}) {
    auto done = std::async(std::launch::async, [] { PresenceClient::shutdown(); });
    if (done.wait_for(FakePresenceService::kHangGuard) == std::future_status::ready) return true;
    release();
    done.wait();
    return false;
  }

  std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>(0, 1.6e12);

 private:
  trace::Sink previousSink_;
  std::mutex traceMutex_;
  std::condition_variable traced_;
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
// of updates before the service is ready reaches it as one.
TEST_F(PresenceTest, ReadySendsOnlyTheNewestRecordThenOnlyChanges) {
  FakePresenceService service(FakePresenceService::Greeting::Silent);
  service.listen();
  PresenceClient::initialize();
  ASSERT_TRUE(service.waitForHandshake());
  for (int i = 0; i < 20; ++i) PresenceClient::changePresence("Step " + std::to_string(i), "");
  ASSERT_TRUE(service.roundTrip());
  EXPECT_TRUE(service.activities().empty()) << "nothing is sent before the service is ready";
  ASSERT_TRUE(service.sendReady());
  ASSERT_TRUE(service.waitForActivities(1));
  PresenceClient::changePresence("Step 19", "");  // no change
  ASSERT_TRUE(service.roundTrip());
  ASSERT_EQ(service.activities().size(), 1u);
  EXPECT_EQ(service.activities()[0]["details"], "Step 19");
  PresenceClient::changePresence("Chart Editor", "");
  ASSERT_TRUE(service.waitForActivities(2));
  EXPECT_EQ(service.activities()[1]["details"], "Chart Editor");
}

// A change goes out when it is made, not at the next pump: here the pump never comes.
TEST_F(PresenceTest, AChangeIsSentWhenItIsMade) {
  PresenceClient::setPumpInterval(24h);
  FakePresenceService service(FakePresenceService::Greeting::Silent);
  service.listen();
  PresenceClient::initialize();
  ASSERT_TRUE(service.waitForHandshake());
  ASSERT_TRUE(service.sendReady());
  PresenceClient::changePresence("Tutorial", "");
  EXPECT_TRUE(service.waitForDetails("Tutorial"));
  PresenceClient::changePresence("Chart Editor", "");
  EXPECT_TRUE(service.waitForDetails("Chart Editor"));
}

TEST_F(PresenceTest, InitializeTwiceRunsOneThreadAndShutdownRepeats) {
  FakePresenceService service;
  service.listen();
  PresenceClient::initialize();
  ASSERT_TRUE(service.waitForHandshake());
  PresenceClient::initialize();
  PresenceClient::changePresence("Tutorial", "");
  EXPECT_TRUE(service.waitForDetails("Tutorial")) << "the first thread still talks to the service";
  PresenceClient::shutdown();
  EXPECT_FALSE(PresenceClient::running());
  EXPECT_EQ(service.extraConnections(), 0) << "a second thread would connect too";
  PresenceClient::shutdown();
}

TEST_F(PresenceTest, WithoutAServiceOrAfterACloseItOnlyTracesAndStopsAtOnce) {
  {
    PresenceClient::setPumpInterval(24h);  // a stop that waited for the next pump would hang
    FakePresenceService nobody;            // an empty runtime folder
    PresenceClient::initialize();
    PresenceClient::changePresence("In the Menus", "");
    ASSERT_TRUE(waitForTrace("No presence service"));
    EXPECT_TRUE(shutdownReturns());
  }
  PresenceClient::setPumpInterval(10ms);
  FakePresenceService closing(FakePresenceService::Greeting::Close);
  closing.listen();
  PresenceClient::initialize();
  EXPECT_TRUE(waitForTrace("Disconnected! 4000 : Invalid client ID"));
  EXPECT_TRUE(closing.activities().empty());
  EXPECT_TRUE(shutdownReturns());
}

// The game's exit joins the presence thread: no service may keep it waiting.
TEST_F(PresenceTest, AServiceThatNeverAcceptsOrNeverAnswersDoesNotHoldTheExit) {
  {
    SCOPED_TRACE("never accepts");
    FakePresenceService stuck;
    stuck.listenWithoutAccepting();
    PresenceClient::initialize();
    EXPECT_TRUE(waitForTrace("No presence service")) << "a full queue is passed over";
    EXPECT_TRUE(shutdownReturns([&] { stuck.stopListening(); }));
  }
  {
    SCOPED_TRACE("never answers");
    FakePresenceService silent(FakePresenceService::Greeting::Silent);
    silent.listen();
    PresenceClient::initialize();
    ASSERT_TRUE(silent.waitForHandshake());
    PresenceClient::changePresence("Tutorial", "");
    EXPECT_TRUE(shutdownReturns());
  }
}

// Listens on `path` from a child process that then runs as another user, so the socket
// file is ours but the peer is not.
class ForeignListener {
 public:
  explicit ForeignListener(const std::filesystem::path& path) {
    int ready[2];
    if (::pipe(ready) != 0) throw std::runtime_error("pipe failed");
    child_ = ::fork();
    if (child_ == 0) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
      const bool listening = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                             ::setuid(kNobody) == 0 && ::listen(fd, 4) == 0;
      const char byte = listening ? 1 : 0;
      if (::write(ready[1], &byte, 1) != 1 || !listening) ::_exit(1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    listening_ = ::read(ready[0], &byte, 1) == 1 && byte == 1;
    ::close(ready[0]);
  }
  ~ForeignListener() {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  bool listening() const { return listening_; }

 private:
  pid_t child_ = -1;
  bool listening_ = false;
};

// A socket in a shared temporary folder could be anyone's: the client speaks only to a
// socket file of our own user, with a peer of our own user, never through a link.
TEST_F(PresenceTest, RefusesLinksAndOtherUsersSockets) {
  {
    SCOPED_TRACE("a link to a service");
    FakePresenceService linked;
    linked.listenAt(linked.folder / "elsewhere");
    std::filesystem::create_symlink(linked.folder / "elsewhere", linked.socketPath(0));
    PresenceClient::initialize();
    EXPECT_TRUE(waitForTrace("No presence service"));
    PresenceClient::shutdown();
    EXPECT_TRUE(linked.connectionTimes().empty());
  }
  if (::getuid() != 0) GTEST_SKIP() << "another user's socket needs root to make";
  {
    SCOPED_TRACE("another user's socket file");
    forgetTraces();
    FakePresenceService theirs;
    theirs.listen();
    ASSERT_EQ(::chown(theirs.socketPath(0).c_str(), kNobody, kNobody), 0);
    PresenceClient::initialize();
    EXPECT_TRUE(waitForTrace("No presence service"));
    PresenceClient::shutdown();
    EXPECT_TRUE(theirs.connectionTimes().empty());
  }
  {
    SCOPED_TRACE("another user's listener behind our file");
    forgetTraces();
    FakePresenceService folder;  // only its folder
    ForeignListener foreign(folder.socketPath(0));
    ASSERT_TRUE(foreign.listening());
    PresenceClient::initialize();
    EXPECT_TRUE(waitForTrace("No presence service"));
  }
}

// The folder is read once, as the client starts, not by its thread while the rest of the
// process may be changing the environment.
TEST_F(PresenceTest, LooksForTheServiceWhereTheEnvironmentSaidAtTheStart) {
  FakePresenceService first;
  PresenceClient::initialize();
  ASSERT_TRUE(waitForTrace("No presence service"));
  FakePresenceService later;  // points XDG_RUNTIME_DIR elsewhere
  later.listen();
  first.listen();
  EXPECT_TRUE(first.waitForHandshake());
  PresenceClient::shutdown();
  EXPECT_TRUE(later.connectionTimes().empty());
}

// A local service is outside input: odd frames are shrugged off, not a crash of the game.
TEST_F(PresenceTest, OddFramesFromTheServiceAreIgnored) {
  FakePresenceService odd(FakePresenceService::Greeting::Garbage);
  odd.listen();
  PresenceClient::initialize();
  EXPECT_TRUE(waitForTrace("Disconnected! 0 : "));
  EXPECT_TRUE(PresenceClient::running());
  EXPECT_TRUE(shutdownReturns());
}

// A service that turns the game away is tried again less and less often, not every pump:
// its fourth connection comes 14 pumps after the first (1, then 3, then 7 pumps waited,
// each try a pump of its own). Pumps can only take longer than their interval, so half
// that is a floor; retrying every pump would take three.
TEST_F(PresenceTest, RetriesARefusingServiceLessAndLessOften) {
  constexpr auto kInterval = 40ms;
  PresenceClient::setPumpInterval(kInterval);
  FakePresenceService closing(FakePresenceService::Greeting::Close);
  closing.listen();
  PresenceClient::initialize();
  ASSERT_TRUE(closing.waitForConnections(4));
  PresenceClient::shutdown();
  const auto times = closing.connectionTimes();
  EXPECT_GE(times[3] - times[0], 7 * kInterval);
}

}  // namespace
