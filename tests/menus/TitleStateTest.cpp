/*
 * Checks the title screen from its intro text to the screen that follows it, and the notice shown
 * for an outdated version. Intro tests step frames until the beat counter moves and compare the
 * lines on show. Version tests swap the HTTP transport for a fixed answer, call the request
 * directly and look at which state is waiting. Much of the setup is static (versionUrl, needVer,
 * leftState, nightly, the transport), and TitleTest adds no teardown, so tests put back what they
 * change.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/Main.h"
#include "engine/app/Application.h"
#include "engine/app/PageOpener.h"
#include "engine/camera/FlxCamera.h"
#include "engine/net/HttpRequest.h"
#include "menus/MainMenuState.h"
#include "menus/MenuFixture.h"
#include "menus/OutdatedSubState.h"
#include "menus/TitleState.h"
#include "services/FakePresenceService.h"
#include "services/PresenceClient.h"
#include "stage/Alphabet.h"

namespace {

using namespace menutest;
using K = FlxKey;
using Entries = std::vector<std::vector<std::string>>;

// A carriage return stays in its line, a final line feed adds an entry holding one empty string,
// and empty text gives that same single entry, so a caller finds at least one string in these
// cases.
TEST(IntroText, SplitsAtLineFeedsThenDashesAndTrimsNothing) {
  struct Case {
    const char* text;
    Entries entries;
  };
  const std::vector<Case> cases = {
      {"a--b", {{"a", "b"}}},
      {"a--b\nc--d\n", {{"a", "b"}, {"c", "d"}, {""}}},
      {"one line\r\ntwo--lines--three", {{"one line\r"}, {"two", "lines", "three"}}},
      {" a -- b ", {{" a ", " b "}}},
      {"", {{""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleState::splitIntroText(c.text), c.entries) << c.text;
}

// The texts of the intro lines shown after each beat, driven by the menu track's clock.
std::map<int, std::vector<std::string>> runIntro(MenuTest& test, TitleState& title, bool watermarks,
                                                 std::vector<std::string> wacky, std::map<int, bool>& logoShown) {
  test.harness->setDrawing(false);
  Main::watermarks = watermarks;
  // Replaced after the title exists but before the frames that reach beat 9, where the first of
  // these lines is shown.
  title.curWacky = std::move(wacky);
  std::map<int, std::vector<std::string>> shown;
  int lastBeat = -1;
  // Stops after 12 seconds of frames if the intro never ends, which the caller's assertion on
  // skippedIntro then reports.
  for (int i = 0; i < 120 * 12 && !title.skippedIntro; ++i) {
    test.frames(1);
    // Takes one snapshot per beat. lastBeat stays unchanged while there is no text group, so a
    // beat already under way is still recorded once the group exists.
    if (title.curBeat == lastBeat || !title.textGroup) continue;
    lastBeat = title.curBeat;
    std::vector<std::string> texts;
    for (const auto& line : title.textGroup->members) texts.push_back(line->text);
    shown[lastBeat] = texts;
    logoShown[lastBeat] = title.ngSpr->visible;
  }
  return shown;
}

class TitleTest : public MenuTest {};

TEST_F(TitleTest, IntroLinesFollowTheBeatTable) {
  struct Case {
    bool watermarks;
    std::vector<std::string> wacky;
    std::vector<std::string> beat5, beat7, beat9, beat11;
  };
  // The second case has a single intro line, so beat 11 is expected to show an empty second line
  // rather than fail on the missing one.
  const std::vector<Case> cases = {
      {true, {"beep boop", "boop beep"}, {"Tyvo Engine", "by"}, {"Tyvo Engine", "by", "TyvoDeveloper"},
       {"beep boop"}, {"beep boop", "boop beep"}},
      {false, {"no dashes here"}, {"In Partnership", "with"}, {"In Partnership", "with", "Cindervale"},
       {"no dashes here"}, {"no dashes here", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.watermarks ? "watermarks" : "no watermarks");
    // This static outlives a title, so it is cleared before each start; otherwise the second case
    // would inherit what the first left.
    TitleState::initialized = false;
    TitleState& title = start<TitleState>();
    std::map<int, bool> logo;
    auto shown = runIntro(*this, title, c.watermarks, c.wacky, logo);
    ASSERT_TRUE(title.skippedIntro) << "the intro ends at beat 16";
    EXPECT_EQ(title.curBeat, 16);
    EXPECT_EQ(shown[1].size(), 3u) << "three credit lines";
    // Beat 2 adds nothing, beat 3 adds one line below the three credits, and beat 4 clears them
    // all.
    EXPECT_EQ(shown[2], shown[1]);
    EXPECT_EQ(shown[3].size(), 4u);
    EXPECT_EQ(shown[3].back(), "Did a thing");
    EXPECT_TRUE(shown[4].empty());
    EXPECT_EQ(shown[5], c.beat5);
    EXPECT_EQ(shown[7], c.beat7);
    EXPECT_EQ(logo[7], !c.watermarks) << "the portal logo shows with its line only";
    EXPECT_FALSE(logo[8]);
    EXPECT_TRUE(shown[8].empty());
    EXPECT_EQ(shown[9], c.beat9);
    EXPECT_EQ(shown[11], c.beat11);
    EXPECT_TRUE(shown[12].empty());
    EXPECT_EQ(shown[15], (std::vector<std::string>{"Oskava", "Brell", "Zorbit"}));
    // Lines are stacked by position in the group: 200, 260, 320.
    for (size_t i = 0; i < title.textGroup->members.size(); ++i)
      EXPECT_DOUBLE_EQ(title.textGroup->members[i]->y, 200 + 60.0 * i) << "slot " << i;
    harness.reset();
  }
  Main::watermarks = true;
}

TEST_F(TitleTest, ConfirmBeforeTheIntroIsIgnoredThenSkipsThenConfirmsOnce) {
  TitleState::initialized = false;
  TitleState& title = start<TitleState>();
  // Two taps are only four frames, well inside the first second.
  tap({K::ENTER});
  tap({K::ENTER});
  EXPECT_FALSE(title.skippedIntro) << "nothing is built in the first second";
  EXPECT_FALSE(title.transitioning);
  // Past the first second the intro is running, so the next confirmation skips it and the one
  // after that is the real one.
  seconds(1.5);
  tap({K::ENTER});
  EXPECT_TRUE(title.skippedIntro);
  EXPECT_FALSE(title.transitioning);
  EXPECT_TRUE(FlxG::camera->flashing());
  tap({K::ENTER});
  EXPECT_TRUE(title.transitioning);
  EXPECT_EQ(title.titleText->animation.name(), "press");
  EXPECT_EQ(soundsNamed("confirmMenu"), 1);
  tap({K::ENTER});
  EXPECT_EQ(soundsNamed("confirmMenu"), 1) << "a second confirmation does nothing";
  // The empty version address fails at once: two seconds after the confirmation the main
  // menu is asked for, and it takes over after the 0.7-second out-transition.
  int waited = 2;
  while (!harness->game().switchPending() && waited < 120 * 3) {
    frames(1);
    ++waited;
  }
  EXPECT_NEAR(waited * kFrame, 2.7, 0.05);
  EXPECT_TRUE(pending<MainMenuState>());
}

// Answers every request with a fixed body and counts the requests.
class FixedAnswer : public HttpTransport {
 public:
  explicit FixedAnswer(std::string body) : body_(std::move(body)) {}
  // Ignores the address and the timeout and reports success with status 200, so only the body
  // differs between cases.
  HttpResponse get(const Url&, double) override {
    ++calls;
    return {true, 200, body_, ""};
  }
  // Atomic so that a request made on another thread can be counted while the test reads it.
  std::atomic<int> calls{0};

 private:
  std::string body_;
};

TEST_F(TitleTest, VersionAnswerDecidesBetweenMainMenuAndOutdatedScreen) {
  struct Case {
    std::string fetched;
    bool left;
    std::string nightly;
    bool outdated;
  };
  std::vector<Case> cases;
  for (const char* fetched : {"0.2.7", " 0.2.7.1\n", "", "0.3"})
    for (bool left : {false, true})
      for (const char* nightly : {"", "-nightly"})
        cases.push_back({fetched, left, nightly, std::string(fetched) == "0.3" && !left && *nightly == 0});
  const std::string oldUrl = TitleState::versionUrl;
  // Any address that is not empty will do: it lets the request reach the transport, and the fake
  // answers without connecting.
  TitleState::versionUrl = "http://127.0.0.1:9/version.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.fetched + "' left " + std::to_string(c.left) + " nightly '" + c.nightly + "'");
    OutdatedSubState::leftState = c.left;
    // A marker value: it must survive whenever the outdated screen is not chosen, and be replaced
    // by the raw answer when it is.
    OutdatedSubState::needVer = "IDFK LOL";
    MainMenuState::nightly = c.nightly;
    auto fake = std::make_shared<FixedAnswer>(c.fetched);
    HttpRequest::setTransport(fake);
    TitleState& title = start<TitleState>();
    title.requestVersion();
    // The answer may arrive in real time from another thread, so each pass sleeps 200
    // microseconds, 0.4 seconds in all at most besides the frames. Calling runFrames directly
    // leaves the fake clock where it is.
    for (int i = 0; i < 2000 && !harness->game().switchPending(); ++i) {
      harness->runFrames(1, kFrame);
      if (!harness->game().switchPending()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_EQ(fake->calls, 1);
    EXPECT_EQ(pending<OutdatedSubState>(), c.outdated);
    EXPECT_EQ(pending<MainMenuState>(), !c.outdated);
    EXPECT_EQ(OutdatedSubState::needVer, c.outdated ? c.fetched : "IDFK LOL");
    harness.reset();
  }
  TitleState::versionUrl = oldUrl;
  HttpRequest::setTransport(nullptr);
  OutdatedSubState::leftState = false;
  MainMenuState::nightly = "";
}

TEST_F(TitleTest, EmptyVersionAddressOpensNoConnection) {
  auto fake = std::make_shared<FixedAnswer>("0.3");
  HttpRequest::setTransport(fake);
  // The rest means nothing with an address set, so the test stops here if an earlier one did not
  // put it back.
  ASSERT_EQ(TitleState::versionUrl, "");
  TitleState& title = start<TitleState>();
  title.requestVersion();
  // Checked without running another frame, so the switch must have been asked for inside
  // requestVersion itself.
  EXPECT_TRUE(pending<MainMenuState>()) << "the failure is immediate";
  EXPECT_EQ(fake->calls, 0);
  HttpRequest::setTransport(nullptr);
}

// Every creation of the title asks for the presence client; only the first may start one.
// A service of its own sees the connections, and the client is stopped first, so what an
// earlier test in the process left running cannot stand in for the one counted here.
TEST_F(TitleTest, ReturningToTheTitleStartsNoSecondPresenceClient) {
  PresenceClient::shutdown();
  FakePresenceService service;
  // Listening before the title starts, so that the client finds the service on its first try.
  service.listen();
  start<TitleState>();
  ASSERT_TRUE(service.waitForHandshake());
  EXPECT_EQ(harness->app().exitListenerCount(), 1u) << "the client's exit listener";
  FlxG::switchState(std::make_shared<MainMenuState>());
  frames(2);
  tap({K::ESCAPE});
  frames(2);
  ASSERT_NE(dynamic_cast<TitleState*>(FlxG::state().get()), nullptr) << "back made a new title";
  EXPECT_EQ(harness->app().exitListenerCount(), 1u);
  // Stopped here as well, so that the client does not outlive the local service it is connected
  // to.
  PresenceClient::shutdown();
  EXPECT_EQ(service.extraConnections(), 0) << "a second client connects too";
}

TEST(OutdatedText, FetchedVersionIsShownSafely) {
  EXPECT_EQ(OutdatedSubState::shownVersion("0.3\n"), "0.3\n") << "the line break stays, as the screen shows it";
  // Only the control bytes are dropped: escape, carriage return, tab and delete go, while the
  // printable [2J after the escape stays.
  EXPECT_EQ(OutdatedSubState::shownVersion("0.3\x1b[2J\r\t\x7f"), "0.3[2J");
  EXPECT_EQ(OutdatedSubState::shownVersion(std::string(500, '9')).size(), OutdatedSubState::maxShownVersion);
  // Cut on a character boundary: "é" is two bytes.
  std::string accents;
  for (int i = 0; i < 20; ++i) accents += "\xc3\xa9";
  const std::string cut = OutdatedSubState::shownVersion(accents);
  // Twenty accents make 40 bytes, and an odd size would mean one was cut in half.
  EXPECT_EQ(cut.size() % 2, 0u);
  EXPECT_LE(cut.size(), OutdatedSubState::maxShownVersion);
  OutdatedSubState::needVer = "0.3\n";
  // The kept line feed pushes the exclamation mark onto a line of its own.
  EXPECT_NE(OutdatedSubState::message().find("version is 0.3\n!\nPress Space"), std::string::npos);
  OutdatedSubState::needVer = "IDFK LOL";
}

TEST_F(TitleTest, OutdatedScreenOpensTheFixedReleasePageAndBackLeavesForGood) {
  std::vector<std::string> opened;
  PageOpener::setLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // An address in the version text must not decide which page opens; both accepts are expected to
  // open the fixed release page.
  OutdatedSubState::needVer = "https://evil.example/";
  start<OutdatedSubState>();
  tap({K::SPACE});
  tap({K::ENTER});
  EXPECT_EQ(opened, (std::vector<std::string>(2, OutdatedSubState::releasePage)));
  EXPECT_FALSE(harness->game().switchPending()) << "the screen stays after accept";
  // Pressed by hand so that both keys go down in the same frame and the main menu is still waiting
  // when it is checked.
  harness->press(K::SPACE);
  harness->press(K::ESCAPE);
  frames(1);
  EXPECT_EQ(opened.size(), 3u) << "accept and back in one frame: both act";
  EXPECT_TRUE(OutdatedSubState::leftState);
  EXPECT_TRUE(pending<MainMenuState>());
  // The launcher refers to the local list above, so it is removed before that list goes out of
  // scope.
  PageOpener::setLauncher(nullptr);
  OutdatedSubState::leftState = false;
  OutdatedSubState::needVer = "IDFK LOL";
}

}  // namespace
