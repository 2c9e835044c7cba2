/*
 * Runs a worker thread that keeps the newest posted record showing at a local service. post()
 * leaves a record under the mutex and wakes run(), which goes through guarded() to either a full
 * pump, which may connect, or a plain exchange of frames. The mutex covers stopping_, posted_ and
 * latest_; the socket, ready_, sent_ and the back-off counters belong to the worker alone and take
 * no lock. No record goes out until a READY frame has set ready_.
 */
#include "services/PresenceThread.h"

#include <unistd.h>

#include <algorithm>

#include "engine/core/Trace.h"
#include "services/PresenceClient.h"

namespace {

std::string text(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string codeAndMessage(const nlohmann::json& body) {
  // The fields may sit under "data" or directly in the body. A "data" object with code 12 and
  // message "x" gives "12 : x"; without an integer code the number reads as 0.
  const nlohmann::json& data = body.contains("data") && body["data"].is_object() ? body["data"] : body;
  const std::string code = data.contains("code") && data["code"].is_number_integer()
                               ? std::to_string(data["code"].get<int64_t>())
                               : "0";
  return code + " : " + text(data, "message");
}

}  // namespace

PresenceThread::PresenceThread(std::filesystem::path folder, std::chrono::milliseconds interval)
    : folder_(std::move(folder)), interval_(interval) {
  // Started in the body, when every member run() reads has been initialised.
  thread_ = std::thread([this] { run(); });
}

PresenceThread::~PresenceThread() { stop(); }

// May be called again, as the destructor does after an explicit stop: a joined thread is no longer
// joinable. The join is outside the lock because run() needs the mutex to finish.
void PresenceThread::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PresenceThread::post(const PresenceRecord& record) {
  {
    std::lock_guard lock(mutex_);
    latest_ = record;
    posted_ = true;
  }
  wake_.notify_all();
}

void PresenceThread::run() {
  ZV_TRACE("Presence client starting...");
  ZV_TRACE("Presence client started.");
  auto nextPump = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_until(lock, nextPump, [this] { return stopping_ || posted_; });
    if (stopping_) break;
    const bool pumpDue = std::chrono::steady_clock::now() >= nextPump;
    // Cleared before unlocking, so a record posted while guarded() works sets it again and the
    // next wait returns at once.
    posted_ = false;
    lock.unlock();
    guarded(pumpDue);
    lock.lock();
    if (pumpDue) nextPump = std::chrono::steady_clock::now() + interval_;
  }
  lock.unlock();
  socket_.close();
}

// A post between pumps only exchanges: connecting and its back-off keep the pump's pace.
void PresenceThread::guarded(bool pumpDue) {
  try {
    if (pumpDue) pump();
    else exchange();
  } catch (const std::exception& e) {  // a thread's exception would end the game
    ZV_TRACE(std::string("Presence client error: ") + e.what());
    // The next pump finds the socket closed and treats it as a drop, with back-off.
    socket_.close();
  }
}

void PresenceThread::pump() {
  if (!socket_.connected()) {
    if (wasConnected_) backOff();  // the service dropped or refused us
    ready_ = wasConnected_ = false;
    // A new connection shows nothing yet, so even an unchanged record must be sent again.
    sent_.reset();
    if (pumpsToWait_ > 0) {
      --pumpsToWait_;
      return;
    }
    if (!socket_.connect(folder_)) {
      backOff();
      if (!reportedMissing_) ZV_TRACE("No presence service is listening; presence stays local.");
      reportedMissing_ = true;
      return;
    }
    reportedMissing_ = false;
    wasConnected_ = true;
    socket_.send(PresenceSocket::HANDSHAKE, {{"v", 1}, {"client_id", PresenceClient::applicationId}});
    socket_.waitReadable(100);  // a service answers at once: show the presence now, not a pump later
  }
  exchange();
}

void PresenceThread::exchange() {
  // receive() hands over its own list, so a CLOSE that shuts the socket does not disturb the loop.
  for (const PresenceSocket::Frame& frame : socket_.receive()) dispatch(frame);
  if (ready_) sendLatest();
}

// Retries wait twice as long each time, up to about a minute of pumps.
void PresenceThread::backOff() {
  // Successive failures wait 1, 3, 7, 15, then 31 pumps, and stay at 31.
  retryPumps_ = std::min(retryPumps_ * 2 + 1, kMaxRetryPumps);
  pumpsToWait_ = retryPumps_;
}

void PresenceThread::dispatch(const PresenceSocket::Frame& frame) {
  switch (frame.opcode) {
    case PresenceSocket::FRAME: {
      const std::string event = text(frame.body, "evt");
      if (event == "READY") onReady();
      else if (event == "ERROR") ZV_TRACE("Error! " + codeAndMessage(frame.body));
      break;
    }
    case PresenceSocket::CLOSE:
      ZV_TRACE("Disconnected! " + codeAndMessage(frame.body));
      socket_.close();
      ready_ = false;
      break;
    case PresenceSocket::PING: socket_.send(PresenceSocket::PONG, frame.body); break;
    default: break;
  }
}

// The service shows nothing of ours yet: the newest record goes out, and only a run that
// has sent none yet starts with the menus.
void PresenceThread::onReady() {
  ready_ = true;
  retryPumps_ = 0;
  std::lock_guard lock(mutex_);
  if (!latest_) {
    PresenceRecord menus;
    menus.details = "In the Menus";
    latest_ = menus;
  }
}

void PresenceThread::sendLatest() {
  std::optional<PresenceRecord> record;
  {
    std::lock_guard lock(mutex_);
    // Copied so that post() never waits for a socket write.
    record = latest_;
  }
  if (!record || record == sent_) return;
  const nlohmann::json command = {{"cmd", "SET_ACTIVITY"},
                                  {"args", {{"pid", static_cast<int>(::getpid())}, {"activity", record->activity()}}},
                                  {"nonce", std::to_string(++nonce_)}};
  // Remembered only after a successful send; a failed one is tried again at a later exchange.
  if (socket_.send(PresenceSocket::FRAME, command)) sent_ = record;
}
