#include "services/PresenceSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

std::string header(uint32_t opcode, uint32_t length) {
  std::string bytes(8, '\0');
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<char>((opcode >> (8 * i)) & 0xFF);
    bytes[4 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  }
  return bytes;
}

uint32_t readU32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

PresenceSocket::~PresenceSocket() { close(); }

std::filesystem::path PresenceSocket::socketFolder() {
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "/tmp";
}

bool PresenceSocket::connect(const std::filesystem::path& folder) {
  close();
  for (int i = 0; i < 10; ++i)
    if (connectTo(folder / ("discord-ipc-" + std::to_string(i)))) return true;
  return false;
}

// The peer is checked before a byte is exchanged: the file first, since a connect to
// a stranger's socket could wait on it, then the process behind it.
bool PresenceSocket::connectTo(const std::filesystem::path& path) {
  if (!fileIsOurSocket(path)) return false;
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) return false;
  if (!connectWithin(path.string(), kConnectDeadlineMs) || !peerIsOurUser()) {
    close();
    return false;
  }
  return true;
}

// A socket itself, not a link to one, and made by our user.
bool PresenceSocket::fileIsOurSocket(const std::filesystem::path& path) {
  struct stat file {};
  return ::lstat(path.c_str(), &file) == 0 && S_ISSOCK(file.st_mode) && file.st_uid == ::getuid();
}

// A service whose queue is full is passed over at once (this connect would wait for
// room); one that is still connecting gets until the deadline.
bool PresenceSocket::connectWithin(const std::string& path, int deadlineMs) const {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
  if (errno != EINPROGRESS) return false;
  pollfd writable{fd_, POLLOUT, 0};
  int error = 0;
  socklen_t size = sizeof error;
  return ::poll(&writable, 1, deadlineMs) > 0 && ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) == 0 &&
         error == 0;
}

// A socket in a shared temporary folder could belong to anyone.
bool PresenceSocket::peerIsOurUser() const {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

void PresenceSocket::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pending_.clear();
}

bool PresenceSocket::send(uint32_t opcode, const nlohmann::json& body) {
  if (fd_ < 0) return false;
  const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!writeAll(header(opcode, static_cast<uint32_t>(text.size())) + text)) {
    close();
    return false;
  }
  return true;
}

// A service that stops reading is dropped after a short wait, not waited on.
bool PresenceSocket::writeAll(const std::string& bytes) {
  using std::chrono::milliseconds, std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + milliseconds(kWriteDeadlineMs);
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
      pollfd writable{fd_, POLLOUT, 0};
      if (left.count() <= 0 || ::poll(&writable, 1, static_cast<int>(left.count())) <= 0) return false;
    } else {
      return false;
    }
  }
  return true;
}

void PresenceSocket::waitReadable(int ms) const {
  if (fd_ < 0) return;
  pollfd readable{fd_, POLLIN, 0};
  ::poll(&readable, 1, ms);
}

std::vector<PresenceSocket::Frame> PresenceSocket::receive() {
  std::vector<Frame> frames;
  char buffer[4096];
  bool gone = false;  // frames sent just before the service left still count
  while (fd_ >= 0 && !gone) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      pending_.append(buffer, static_cast<size_t>(n));
      gone = !takeFrames(frames);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else if (!(n < 0 && errno == EINTR)) {
      gone = true;
    }
  }
  if (gone) close();
  return frames;
}

// Moves the whole frames out of the pending bytes; false for a frame over the limit.
bool PresenceSocket::takeFrames(std::vector<Frame>& frames) {
  size_t at = 0;
  bool sound = true;
  while (pending_.size() - at >= 8) {
    const uint32_t opcode = readU32(pending_, at), length = readU32(pending_, at + 4);
    if (length > kMaxFrameBytes) {
      sound = false;
      break;
    }
    if (pending_.size() - at - 8 < length) break;
    Frame frame{opcode, nlohmann::json::parse(pending_.substr(at + 8, length), nullptr, false)};
    if (!frame.body.is_object()) frame.body = nlohmann::json::object();  // the handlers read fields
    frames.push_back(std::move(frame));
    at += 8 + length;
  }
  pending_.erase(0, at);
  return sound;
}
