#pragma once
// The presence thread's loop: connect, handshake, dispatch the service's frames to the
// handlers, and send the newest record when it differs from the one the service has.
// Each pump does all of it; a posted record wakes the thread between pumps to be sent
// at once (records posted meanwhile are coalesced into the newest).
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "services/PresenceRecord.h"
#include "services/PresenceSocket.h"

class PresenceThread {
 public:
  // Looks for the service in `folder` (read from the environment by the caller, so
  // never by this thread).
  PresenceThread(std::filesystem::path folder, std::chrono::milliseconds interval);
  ~PresenceThread();  // stops and joins

  void post(const PresenceRecord& record);  // coalesced: only the newest is kept
  void stop();

 private:
  void run();
  void guarded(bool pumpDue);
  void pump();
  void exchange();
  void dispatch(const PresenceSocket::Frame& frame);
  void onReady();
  void sendLatest();
  void backOff();

  static constexpr int kMaxRetryPumps = 31;

  PresenceSocket socket_;
  bool ready_ = false;
  bool wasConnected_ = false;
  int retryPumps_ = 0;   // grows with each failed try, cleared by a READY
  int pumpsToWait_ = 0;  // before the next try
  bool reportedMissing_ = false;
  std::optional<PresenceRecord> sent_;  // what the connected service shows
  int nonce_ = 0;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::optional<PresenceRecord> latest_;
  bool posted_ = false;  // latest_ changed since the thread last looked
  const std::filesystem::path folder_;
  const std::chrono::milliseconds interval_;
  std::thread thread_;
};
