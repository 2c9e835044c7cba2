#include "services/PresenceSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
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

bool PresenceSocket::connect() {
  close();
  const std::filesystem::path folder = socketFolder();
  for (int i = 0; i < 10; ++i)
    if (connectTo(folder / ("discord-ipc-" + std::to_string(i)))) return true;
  return false;
}

bool PresenceSocket::connectTo(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = path.string();
  if (name.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || !peerIsOurUser()) {
    close();
    return false;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return true;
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

bool PresenceSocket::writeAll(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd writable{fd_, POLLOUT, 0};
      if (::poll(&writable, 1, 1000) <= 0) return false;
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
