#pragma once
// One blocking GET. The game calls it off the main thread through HttpRequest; tests
// put a fake in its place.
#include <string>

#include "engine/net/Url.h"

struct HttpResponse {
  bool ok = false;     // a 2xx answer arrived
  int status = 0;      // 0 when no answer arrived
  std::string body;
  std::string error;   // why it failed, when !ok
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Must return within about timeoutSeconds, whatever the peer does.
  virtual HttpResponse get(const Url& url, double timeoutSeconds) = 0;
};
