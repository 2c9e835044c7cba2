#pragma once
// An asynchronous GET whose answer is handled on the main thread: the transport runs on
// a worker, and poll() (called from a screen's update) delivers the answer once.
// A bad address fails at once, on the caller's thread, without any connection.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/HttpTransport.h"

class HttpRequest {
 public:
  using Handler = std::function<void(const std::string&)>;
  static constexpr double defaultTimeoutSeconds = 5;

  // The transport every new request uses; tests put a fake in place (null restores the real one).
  static void setTransport(std::shared_ptr<HttpTransport> transport);
  static std::shared_ptr<HttpTransport> transport();

  explicit HttpRequest(std::string url, double timeoutSeconds = defaultTimeoutSeconds);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // onError gets "Invalid URL" at once for an address that is not http(s) with a host.
  void request(Handler onData, Handler onError);
  // Runs the handler of a finished request (once); true when it did.
  bool poll();
  bool pending() const;

 private:
  struct Shared;
  std::string url_;
  double timeout_;
  std::shared_ptr<Shared> shared_;
  Handler onData_, onError_;
};
