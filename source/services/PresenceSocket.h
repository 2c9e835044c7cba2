#pragma once
// The local presence service's socket: frames of a little-endian u32 opcode and u32
// length, then that many bytes of JSON. Only a service running as our own user is
// spoken to, and no wait on it is long: the thread that waits is joined at exit.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class PresenceSocket {
 public:
  enum Opcode : uint32_t { HANDSHAKE = 0, FRAME = 1, CLOSE = 2, PING = 3, PONG = 4 };
  struct Frame {
    uint32_t opcode = 0;
    nlohmann::json body;
  };
  static constexpr uint32_t kMaxFrameBytes = 64 * 1024;
  static constexpr int kConnectDeadlineMs = 200;
  static constexpr int kWriteDeadlineMs = 250;

  PresenceSocket() = default;
  ~PresenceSocket();
  PresenceSocket(const PresenceSocket&) = delete;
  PresenceSocket& operator=(const PresenceSocket&) = delete;

  // The folder the service listens in: $XDG_RUNTIME_DIR, else $TMPDIR, $TMP, $TEMP, /tmp.
  static std::filesystem::path socketFolder();
  // Tries the service's sockets 0 to 9 in `folder`; false when none answers as our user.
  bool connect(const std::filesystem::path& folder);
  bool connected() const { return fd_ >= 0; }
  void close();

  bool send(uint32_t opcode, const nlohmann::json& body);
  // Waits up to `ms` milliseconds for bytes to read.
  void waitReadable(int ms) const;
  // Every whole frame that has arrived, without waiting; a body that is not a JSON
  // object reads as an empty one. A broken stream or a frame over the size limit closes
  // the socket.
  std::vector<Frame> receive();

 private:
  bool connectTo(const std::filesystem::path& path);
  static bool fileIsOurSocket(const std::filesystem::path& path);
  bool connectWithin(const std::string& path, int deadlineMs) const;
  bool peerIsOurUser() const;
  bool writeAll(const std::string& bytes);
  bool takeFrames(std::vector<Frame>& frames);

  int fd_ = -1;
  std::string pending_;  // bytes of a frame not yet whole
};
