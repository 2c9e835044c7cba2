/*
 * Keeps the newest presence record and passes it to a background thread while one runs.
 * changePresence stores the record even without a thread, and initialize posts the stored one to
 * each thread it starts. The thread, the stored record and the interval share one mutex; last_ and
 * updates_ are outside it and belong to the calling thread.
 */
#include "services/PresenceClient.h"

#include <memory>
#include <mutex>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Trace.h"
#include "services/PresenceThread.h"

namespace {

struct PresenceState {
  std::mutex mutex;
  std::unique_ptr<PresenceThread> thread;
  std::optional<PresenceRecord> latest;  // kept across restarts of the thread
  std::chrono::milliseconds interval = PresenceClient::kPumpInterval;
};

// Destroyed at process exit, which stops and joins a thread nobody shut down.
PresenceState& state() {
  static PresenceState s;
  return s;
}

}  // namespace

Presence PresenceClient::last_;
int PresenceClient::updates_ = 0;

// The exit listener comes with the thread it stops, so one running thread means one
// listener on the application it was started in.
void PresenceClient::initialize() {
  PresenceState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.thread) return;
  if (Application::current()) Application::current()->addExitListener([](int) { shutdown(); });
  // The folder and interval are handed over here, so setPumpInterval has to be called before
  // initialize to count for this thread.
  s.thread = std::make_unique<PresenceThread>(PresenceSocket::socketFolder(), s.interval);
  if (s.latest) s.thread->post(*s.latest);
  ZV_TRACE("Presence client initialized");
}

void PresenceClient::shutdown() {
  std::unique_ptr<PresenceThread> thread;
  {
    PresenceState& s = state();
    std::lock_guard lock(s.mutex);
    // Taken out under the lock but stopped after it is released, so other callers need not wait
    // for the join. A repeated call finds null and does nothing.
    thread = std::move(s.thread);
  }
  if (thread) thread->stop();
}

bool PresenceClient::running() {
  PresenceState& s = state();
  std::lock_guard lock(s.mutex);
  return s.thread != nullptr;
}

void PresenceClient::changePresence(const std::string& details, const std::string& state_,
                                   const std::string& smallImageKey, bool hasStartTimestamp, double endTimestamp) {
  last_ = {details, state_, smallImageKey, hasStartTimestamp, endTimestamp};
  ++updates_;
  // The clock is read at the time of the request, so a start stamp does not depend on when the
  // thread sends the record.
  const PresenceRecord record = PresenceRecord::make(details, state_, smallImageKey, hasStartTimestamp, endTimestamp,
                                                     Clock::current().epochMilliseconds());
  PresenceState& s = state();
  std::lock_guard lock(s.mutex);
  s.latest = record;
  if (s.thread) s.thread->post(record);
}

void PresenceClient::resetRecord() {
  last_ = {};
  updates_ = 0;
  PresenceState& s = state();
  std::lock_guard lock(s.mutex);
  // Only the stored copy is dropped; nothing is posted to a thread that is running.
  s.latest.reset();
}

void PresenceClient::setPumpInterval(std::chrono::milliseconds interval) {
  PresenceState& s = state();
  std::lock_guard lock(s.mutex);
  s.interval = interval;
}
