/*
 * Runs a blocking transport call on a detached thread and hands its result to the thread that
 * polls. request() parses the address and starts the worker, which fills a mutex-guarded slot;
 * poll() empties that slot and runs one handler, so the outcome of a network call is handled on
 * the polling thread.
 */
#include "engine/net/HttpRequest.h"

#include <mutex>
#include <optional>
#include <thread>

#include "engine/net/SocketHttpTransport.h"

struct HttpRequest::Shared {
  std::mutex mutex;
  std::optional<HttpResponse> answer;
};

namespace {

std::shared_ptr<HttpTransport>& installedTransport() {
  static std::shared_ptr<HttpTransport> transport;
  return transport;
}

}  // namespace

void HttpRequest::setTransport(std::shared_ptr<HttpTransport> transport) { installedTransport() = std::move(transport); }

std::shared_ptr<HttpTransport> HttpRequest::transport() {
  if (!installedTransport()) installedTransport() = std::make_shared<SocketHttpTransport>();
  return installedTransport();
}

HttpRequest::HttpRequest(std::string url, double timeoutSeconds) : url_(std::move(url)), timeout_(timeoutSeconds) {}

// The worker owns what it touches (the shared slot and the transport), so a screen that
// goes away before the answer leaves nothing dangling; the answer is then dropped.
HttpRequest::~HttpRequest() = default;

void HttpRequest::request(Handler onData, Handler onError) {
  const auto url = Url::parse(url_);
  if (!url) {
    if (onError) onError("Invalid URL");
    return;
  }
  onData_ = std::move(onData);
  onError_ = std::move(onError);
  // A fresh slot per request: the worker of an earlier one still fills its own old slot, so that
  // answer is never delivered.
  shared_ = std::make_shared<Shared>();
  std::thread([shared = shared_, transport = transport(), target = *url, timeout = timeout_] {
    // Runs outside the lock, so poll() and pending() never wait for the network.
    HttpResponse answer = transport->get(target, timeout);
    std::lock_guard lock(shared->mutex);
    shared->answer = std::move(answer);
  }).detach();
}

bool HttpRequest::pending() const {
  if (!shared_) return false;
  std::lock_guard lock(shared_->mutex);
  return !shared_->answer;
}

bool HttpRequest::poll() {
  if (!shared_) return false;
  std::optional<HttpResponse> answer;
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->answer) return false;
    answer = std::move(shared_->answer);
  }
  // Dropped before the handler runs, so pending() is already false inside it and the answer cannot
  // be delivered twice.
  shared_.reset();
  if (answer->ok) {
    if (onData_) onData_(answer->body);
  } else if (onError_) {
    onError_(answer->error);
  }
  return true;
}
