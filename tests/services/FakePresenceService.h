#pragma once
// A local presence service on a thread: listens where the client looks (a private
// XDG_RUNTIME_DIR, set on construction, so before the client starts), checks the
// handshake, answers READY when told to, records every activity it is sent, pings on
// request, and can send a close frame. Every wait is for an event, with a generous bound
// that only keeps a broken client from hanging the run.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

class FakePresenceService {
 public:
  enum class Greeting { Ready, Silent, Close, Garbage };  // Garbage: odd frames, then a close
  static constexpr std::chrono::seconds kHangGuard{20};

  explicit FakePresenceService(Greeting greeting = Greeting::Ready) : greeting_(greeting) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zv-presence-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) oldRuntimeDir_ = old;
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
  ~FakePresenceService() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    stopListening();
    for (int fd : fillers_) ::close(fd);
    if (oldRuntimeDir_) setenv("XDG_RUNTIME_DIR", oldRuntimeDir_->c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path socketPath(int index) const { return folder / ("discord-ipc-" + std::to_string(index)); }

  // Starts serving on socket `index` (0 to 9), or on any path.
  void listen(int index = 0) { listenAt(socketPath(index)); }
  void listenAt(const std::filesystem::path& path) {
    bindAndListen(path, 4);
    thread_ = std::thread([this] { serve(); });
  }
  // A service that never accepts, its queue full: a connect that waits for room waits for good.
  void listenWithoutAccepting(int index = 0) {
    bindAndListen(socketPath(index), 0);
    sockaddr_un address = addressOf(socketPath(index));
    for (;;) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        break;
      }
      fillers_.push_back(fd);
    }
  }
  // Closing the listener frees a client waiting in connect.
  void stopListening() {
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
  }

  // Sends READY (for a service started Silent); back once it is on its way.
  bool sendReady() {
    readyRequested_ = true;
    return waitFor([&] { return readySent_; });
  }

  // Two pings, each answered before the next: the client answers within its exchange and
  // sends its newest record after, so once both are back every record posted before the
  // call has reached the service or been dropped.
  bool roundTrip() {
    for (int i = 0; i < 2; ++i) {
      const int target = ++pingsRequested_;
      if (!waitFor([&] { return pongs_ >= target; })) return false;
    }
    return true;
  }

  bool waitForHandshake() {
    return waitFor([&] { return !handshake_.is_null(); });
  }
  bool waitForActivities(size_t count) {
    return waitFor([&] { return activities_.size() >= count; });
  }
  bool waitForDetails(const std::string& details) {
    return waitFor([&] {
      for (const auto& activity : activities_)
        if (activity.value("details", "") == details) return true;
      return false;
    });
  }
  bool waitForConnections(size_t count) {
    return waitFor([&] { return connectionTimes_.size() >= count; });
  }

  std::vector<nlohmann::json> activities() {
    std::lock_guard lock(mutex_);
    return activities_;
  }
  nlohmann::json handshake() {
    std::lock_guard lock(mutex_);
    return handshake_;
  }
  std::vector<std::chrono::steady_clock::time_point> connectionTimes() {
    std::lock_guard lock(mutex_);
    return connectionTimes_;
  }

  // Connections waiting beyond those served (each accepted and closed).
  int extraConnections() {
    int count = 0;
    pollfd p{listener_, POLLIN, 0};
    while (::poll(&p, 1, 0) > 0) {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) break;
      ::close(fd);
      ++count;
    }
    return count;
  }

  std::filesystem::path folder;

 private:
  static sockaddr_un addressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
  }
  void bindAndListen(const std::filesystem::path& path, int backlog) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, backlog) != 0)
      throw std::runtime_error("fake presence service cannot listen");
  }
  bool waitFor(const std::function<bool()>& done) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kHangGuard, done);
  }
  static void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  static void sendFrame(int fd, uint32_t opcode, const nlohmann::json& body) { sendRaw(fd, opcode, body.dump()); }
  static void sendRaw(int fd, uint32_t opcode, const std::string& text) {
    std::string bytes;
    put32(bytes, opcode);
    put32(bytes, static_cast<uint32_t>(text.size()));
    bytes += text;
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  void sendReadyFrame(int fd) {
    sendFrame(fd, 1, {{"cmd", "DISPATCH"}, {"evt", "READY"}});
    std::lock_guard lock(mutex_);
    readySent_ = true;
    changed_.notify_all();
  }
  // What the test asked for since the last look.
  void sendRequested(int fd) {
    if (readyRequested_.exchange(false)) sendReadyFrame(fd);
    while (pingsSent_ < pingsRequested_) sendFrame(fd, 3, {{"nonce", ++pingsSent_}});
  }
  bool readExact(int fd, char* out, size_t size) {
    size_t got = 0;
    while (got < size && !stop_) {
      sendRequested(fd);
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(fd, out + got, size - got, 0);
      if (n <= 0) return false;
      got += static_cast<size_t>(n);
    }
    return got == size;
  }
  int acceptOne() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listener_, nullptr, nullptr);
      std::lock_guard lock(mutex_);
      connectionTimes_.push_back(std::chrono::steady_clock::now());
      changed_.notify_all();
      return fd;
    }
    return -1;
  }
  void serve() {
    const int fd = acceptOne();
    if (fd < 0) return;
    converse(fd);
    if (greeting_ != Greeting::Close) return;
    // A refusing service turns every later connection away too.
    for (int later = acceptOne(); later >= 0; later = acceptOne()) {
      sendFrame(later, 2, {{"code", 4000}, {"message", "Invalid client ID"}});
      ::close(later);
    }
  }
  void greet(int fd) {
    if (greeting_ == Greeting::Garbage) {
      sendFrame(fd, 1, nlohmann::json::array({1, 2}));
      sendFrame(fd, 1, {{"evt", 5}, {"data", "x"}});
      sendRaw(fd, 1, "{not json");
      sendFrame(fd, 2, {{"code", "4000"}, {"message", 7}});  // a close all the same
    }
    if (greeting_ == Greeting::Ready) sendReadyFrame(fd);
    if (greeting_ == Greeting::Close) sendFrame(fd, 2, {{"code", 4000}, {"message", "Invalid client ID"}});
  }
  void record(uint32_t opcode, const nlohmann::json& json, bool first) {
    std::lock_guard lock(mutex_);
    if (first) handshake_ = opcode == 0 ? json : nlohmann::json("not a handshake");
    else if (opcode == 4) ++pongs_;
    else if (opcode == 1 && json.value("cmd", "") == "SET_ACTIVITY") activities_.push_back(json["args"]["activity"]);
    changed_.notify_all();
  }
  void converse(int fd) {
    bool first = true;
    char head[8];
    while (readExact(fd, head, 8)) {
      uint32_t opcode = 0, length = 0;
      std::memcpy(&opcode, head, 4);
      std::memcpy(&length, head + 4, 4);
      std::string body(length, '\0');
      if (!readExact(fd, body.data(), length)) break;
      const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
      record(opcode, json, first);
      if (first) {
        first = false;
        greet(fd);
        if (greeting_ == Greeting::Close) break;
      }
    }
    ::close(fd);
  }

  Greeting greeting_;
  int listener_ = -1;
  std::vector<int> fillers_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> readyRequested_{false};
  std::atomic<int> pingsRequested_{0};
  int pingsSent_ = 0;  // the service thread's own
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<nlohmann::json> activities_;
  bool readySent_ = false;
  int pongs_ = 0;
  nlohmann::json handshake_;
  std::vector<std::chrono::steady_clock::time_point> connectionTimes_;
  std::optional<std::string> oldRuntimeDir_;
};
