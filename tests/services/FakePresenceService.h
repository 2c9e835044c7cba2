#pragma once
// A local presence service on a thread: listens where the client looks (under a private
// XDG_RUNTIME_DIR), checks the handshake, answers READY when told to, records every
// activity it is sent, and can send a close frame.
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
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

class FakePresenceService {
 public:
  enum class Greeting { Ready, Silent, Close, Garbage };  // Garbage: odd frames, then READY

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
    if (listener_ >= 0) ::close(listener_);
    if (oldRuntimeDir_) setenv("XDG_RUNTIME_DIR", oldRuntimeDir_->c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(folder);
  }

  // Starts listening on socket `index` (0 to 9).
  void listen(int index = 0) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / ("discord-ipc-" + std::to_string(index))).string();
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 4) != 0)
      throw std::runtime_error("fake presence service cannot listen");
    thread_ = std::thread([this] { serve(); });
  }

  // Sends READY now (for a service started Silent).
  void sendReady() { readyRequested_ = true; }

  // Waits until `count` activities arrived; false on timeout.
  bool waitForActivities(size_t count, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, timeout, [&] { return activities_.size() >= count; });
  }
  std::vector<nlohmann::json> activities() {
    std::lock_guard lock(mutex_);
    return activities_;
  }
  nlohmann::json handshake() {
    std::lock_guard lock(mutex_);
    return handshake_;
  }
  bool handshakeSeen() {
    std::lock_guard lock(mutex_);
    return !handshake_.is_null();
  }

  // Connections waiting beyond the one served (each accepted and closed).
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
  std::atomic<int> refusals{0};  // connections turned away after the first

 private:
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
  bool readExact(int fd, char* out, size_t size) {
    size_t got = 0;
    while (got < size && !stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) {
        if (readyRequested_.exchange(false)) sendFrame(fd, 1, {{"cmd", "DISPATCH"}, {"evt", "READY"}});
        continue;
      }
      const ssize_t n = ::recv(fd, out + got, size - got, 0);
      if (n <= 0) return false;
      got += static_cast<size_t>(n);
    }
    return got == size;
  }
  int acceptOne() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) return ::accept(listener_, nullptr, nullptr);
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
      ++refusals;
      sendFrame(later, 2, {{"code", 4000}, {"message", "Invalid client ID"}});
      ::close(later);
    }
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
      if (first) {
        first = false;
        {
          std::lock_guard lock(mutex_);
          handshake_ = opcode == 0 ? json : nlohmann::json("not a handshake");
        }
        if (greeting_ == Greeting::Garbage) {
          sendFrame(fd, 1, nlohmann::json::array({1, 2}));
          sendFrame(fd, 1, {{"evt", 5}, {"data", "x"}});
          sendRaw(fd, 1, "{not json");
          sendFrame(fd, 2, {{"code", "4000"}, {"message", 7}});  // a close all the same
        }
        if (greeting_ == Greeting::Ready) sendFrame(fd, 1, {{"cmd", "DISPATCH"}, {"evt", "READY"}});
        if (greeting_ == Greeting::Close) {
          sendFrame(fd, 2, {{"code", 4000}, {"message", "Invalid client ID"}});
          break;
        }
        continue;
      }
      if (opcode == 1 && json.value("cmd", "") == "SET_ACTIVITY") {
        std::lock_guard lock(mutex_);
        activities_.push_back(json["args"]["activity"]);
        arrived_.notify_all();
      }
    }
    ::close(fd);
  }

  Greeting greeting_;
  int listener_ = -1;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> readyRequested_{false};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<nlohmann::json> activities_;
  nlohmann::json handshake_;
  std::optional<std::string> oldRuntimeDir_;
};
