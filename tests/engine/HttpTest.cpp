/*
 * Tests the network code in layers: splitting addresses, the request object with a fake transport,
 * and the socket transport against a small server on the loopback interface. HttpRequest takes its
 * transport from a static setting, which the fixture resets after a test. Its answers are handed
 * over by poll on the calling thread. The loopback tests skip HttpRequest and call the transport
 * directly with a parsed address.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "engine/LoopbackListener.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/SocketHttpTransport.h"
#include "engine/net/Url.h"

namespace {

// The defaults let a row for a refused address give just the address and false.
struct UrlCase {
  const char* address;
  bool valid;
  const char* host = "";
  int port = 0;
  const char* path = "";
};

// GoogleTest finds this by argument type, so it must stay in the namespace of UrlCase; failures
// then show the address instead of raw bytes.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << '"' << c.address << '"'; }

class UrlSplit : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlSplit, SplitsWebAddressesAndRefusesTheRest) {
  const UrlCase& c = GetParam();
  const auto url = Url::parse(c.address);
  // Stops on a mismatch, since the checks below dereference the optional.
  ASSERT_EQ(url.has_value(), c.valid) << c.address;
  if (!c.valid) return;
  EXPECT_EQ(url->host, c.host);
  EXPECT_EQ(url->port, c.port);
  EXPECT_EQ(url->path, c.path);
}

// The valid rows show the rules: a missing port becomes 80 or 443 by scheme, the scheme may be in
// capitals, the host keeps its case, IPv6 brackets are removed, the fragment after # is dropped,
// and a query without a path gets a leading slash, so ?q becomes /?q.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlSplit,
    ::testing::Values(UrlCase{"", false}, UrlCase{"http://", false}, UrlCase{"example.org/v.txt", false},
                      UrlCase{"ftp://example.org/v", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"http://exa mple.org/", false},
                      UrlCase{"http://user@example.org/", false}, UrlCase{"http://example.org:99999/", false},
                      UrlCase{"http://example.org/a\nb", false}, UrlCase{"http://-bad.org/", false},
                      UrlCase{"https://Example.org", true, "Example.org", 443, "/"},
                      UrlCase{"HTTP://example.org:8080/v.txt?x=1#top", true, "example.org", 8080, "/v.txt?x=1"},
                      UrlCase{"http://127.0.0.1:5/version", true, "127.0.0.1", 5, "/version"},
                      UrlCase{"http://[::1]:81/x", true, "::1", 81, "/x"},
                      UrlCase{"http://example.org?q", true, "example.org", 80, "/?q"}));

// Records what it was asked and answers with a fixed response.
class FakeTransport : public HttpTransport {
 public:
  explicit FakeTransport(HttpResponse answer) : answer_(std::move(answer)) {}
  HttpResponse get(const Url& url, double) override {
    lastPath = url.path;
    ++calls;
    return answer_;
  }
  // Atomic, so it can be read while get runs on another thread. lastPath has no such protection
  // and is read once poll has delivered.
  std::atomic<int> calls{0};
  std::string lastPath;

 private:
  HttpResponse answer_;
};

class HttpRequestTest : public ::testing::Test {
 protected:
  void TearDown() override { HttpRequest::setTransport(nullptr); }
};

TEST_F(HttpRequestTest, BadAddressFailsAtOnceWithoutTheTransport) {
  auto fake = std::make_shared<FakeTransport>(HttpResponse{true, 200, "0.3", ""});
  HttpRequest::setTransport(fake);
  for (const char* address : {"", "not a url", "gopher://x/"}) {
    // Starting from "none" tells a handler that was not called from one that was given an empty
    // string.
    std::string error = "none", data = "none";
    HttpRequest request(address);
    // The error handler runs inside this call, so the results are checked right after it and poll
    // has nothing left to deliver.
    request.request([&](const std::string& d) { data = d; }, [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "Invalid URL") << "reported synchronously for '" << address << "'";
    EXPECT_EQ(data, "none");
    EXPECT_FALSE(request.pending());
    EXPECT_FALSE(request.poll());
  }
  EXPECT_EQ(fake->calls, 0) << "no connection is attempted";
}

TEST_F(HttpRequestTest, AnswerArrivesOnlyThroughPollOnTheCallingThread) {
  auto fake = std::make_shared<FakeTransport>(HttpResponse{true, 200, "0.3\n", ""});
  HttpRequest::setTransport(fake);
  std::optional<std::string> data;
  std::thread::id handlerThread;
  HttpRequest request("http://example.org/version.txt");
  request.request(
      [&](const std::string& d) {
        data = d;
        handlerThread = std::this_thread::get_id();
      },
      [](const std::string&) { FAIL() << "no error expected"; });
  int polls = 0;
  // poll returns true on the call that runs a handler. The limit of 2000 rounds of at least 1 ms
  // ends the test if no answer comes, and the ASSERT below then fails.
  while (!request.poll() && polls < 2000) {
    EXPECT_FALSE(data.has_value()) << "handlers run only inside poll";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++polls;
  }
  ASSERT_EQ(data, std::optional<std::string>("0.3\n"));
  EXPECT_EQ(handlerThread, std::this_thread::get_id());
  EXPECT_EQ(fake->lastPath, "/version.txt");
  EXPECT_FALSE(request.poll()) << "delivered once";
}

// A loopback server on an ephemeral port that answers one connection with a script.
class LoopbackServer {
 public:
  enum class Mode { Answer, Stall };
  LoopbackServer(Mode mode, std::string answer = "") : mode_(mode), answer_(std::move(answer)) {
    // Done in the body, after the member initialisers: port_ is set by reference here, and its
    // default of 0 can no longer overwrite it. The thread starts last, when the members it uses
    // are ready.
    listener_ = nettest::listenOnLoopback(port_);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    // Order matters: the flag ends the Stall loop, shutdown wakes a thread still blocked in
    // accept, and join waits for it. The socket is closed after that, so the thread cannot use a
    // closed descriptor.
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
  }
  std::string url(const std::string& path = "/version.txt") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Filled before the answer is sent, so it is complete when the client has its response.
  std::string request;  // what the client sent, once served

 private:
  void serve() {
    const int client = ::accept(listener_, nullptr, nullptr);
    // The normal way out when the server is destroyed before anyone has connected.
    if (client < 0) return;
    char buffer[2048];
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n > 0) request.assign(buffer, static_cast<size_t>(n));
    // In Answer mode the connection closes right after sending, which marks the end of a body
    // without a length. In Stall mode it stays open and silent until the destructor runs.
    if (mode_ == Mode::Answer) {
      ::send(client, answer_.data(), answer_.size(), MSG_NOSIGNAL);
    } else {
      while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(client);
  }
  Mode mode_;
  std::string answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The address must be a valid one, because the parse result is dereferenced directly.
HttpResponse fetch(const std::string& address, double timeout = 2) {
  SocketHttpTransport transport;
  return transport.get(*Url::parse(address), timeout);
}

struct AnswerCase {
  const char* name;
  std::string raw;
  bool ok;
  // The expected body when ok is true, otherwise the expected error text.
  std::string bodyOrError;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class LoopbackAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(LoopbackAnswer, RealRequestGetsTheBodyOrTheError) {
  const AnswerCase& c = GetParam();
  LoopbackServer server(LoopbackServer::Mode::Answer, c.raw);
  const HttpResponse response = fetch(server.url());
  EXPECT_EQ(response.ok, c.ok);
  EXPECT_EQ(c.ok ? response.body : response.error, c.bodyOrError);
  // rfind with position 0 matches at the start alone, so this checks that the request begins with
  // the given line.
  EXPECT_EQ(server.request.rfind("GET /version.txt HTTP/1.1\r\n", 0), 0u) << server.request;
  EXPECT_NE(server.request.find("\r\nHost: 127.0.0.1:"), std::string::npos);
}

// The row "same" has no length, so its body runs until the connection closes; "chunked" joins
// pieces of 3 and 2 bytes, 0.2 and .7, into 0.2.7. The names become part of the test names, so
// they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoopbackAnswer,
    ::testing::Values(
        AnswerCase{"newer", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n0.3\n", true, "0.3\n"},
        AnswerCase{"same", "HTTP/1.0 200 OK\r\n\r\n0.2.7", true, "0.2.7"},
        AnswerCase{"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n0.2\r\n2\r\n.7\r\n0\r\n\r\n",
                   true, "0.2.7"},
        AnswerCase{"missing", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", false, "Http Error #404"},
        AnswerCase{"garbage", "hello", false, "Malformed answer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoopbackFailure, RefusedConnectionIsAnError) {
  int port = 0;
  {
    LoopbackServer closed(LoopbackServer::Mode::Answer, "HTTP/1.1 200 OK\r\n\r\n");
    port = std::stoi(closed.url().substr(17));
    // Uses up the one connection; the end of the block then closes the listener, which leaves a
    // port that was just in use with nobody listening.
    fetch(closed.url());  // served and gone
  }
  const HttpResponse response = fetch("http://127.0.0.1:" + std::to_string(port) + "/");
  EXPECT_FALSE(response.ok);
  // The wording depends on the system, so it is enough that there is some text.
  EXPECT_FALSE(response.error.empty());
}

TEST(LoopbackFailure, StalledServerTimesOut) {
  LoopbackServer server(LoopbackServer::Mode::Stall);
  const auto start = std::chrono::steady_clock::now();
  const HttpResponse response = fetch(server.url(), 0.3);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(response.ok);
  EXPECT_EQ(response.error, "Request timed out");
  // Far above the 0.3 s timeout, to allow for a slow machine while still catching a client that
  // waits for the server.
  EXPECT_LT(waited, 5.0) << "bounded by the timeout, not by the peer";
}

TEST(TlsRequest, UntrustedCertificateFailsTheHandshake) {
  // A plain-HTTP peer where TLS is expected: the client must not accept it.
  LoopbackServer server(LoopbackServer::Mode::Answer, "HTTP/1.1 200 OK\r\n\r\n0.3");
  std::string address = server.url();
  // Replaces the first four characters, so http becomes https and the port stays. The server then
  // answers the opening bytes of the handshake with plain text, and the error must mention TLS.
  address.replace(0, 4, "https");
  const HttpResponse response = fetch(address);
  EXPECT_FALSE(response.ok);
  EXPECT_NE(response.error.find("TLS"), std::string::npos) << response.error;
}

}  // namespace
