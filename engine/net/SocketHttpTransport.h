#pragma once
// GET over TCP, and over TLS for https with the peer's certificate checked against the
// system's CA bundle. One deadline bounds connecting, the handshake and reading.
// Name lookup goes through the system resolver, which keeps its own time limits.
#include <string>

#include "engine/net/HttpTransport.h"

class SocketHttpTransport : public HttpTransport {
 public:
  static constexpr const char* systemCaBundle = "/etc/ssl/certs/ca-certificates.crt";
  static constexpr size_t maxAnswerBytes = 256 * 1024;

  explicit SocketHttpTransport(std::string caBundle = systemCaBundle) : caBundle_(std::move(caBundle)) {}
  HttpResponse get(const Url& url, double timeoutSeconds) override;

  // Status, headers and body of a complete answer (chunked bodies joined).
  static HttpResponse parseAnswer(const std::string& raw);

 private:
  std::string caBundle_;
};
