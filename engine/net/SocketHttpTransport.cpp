/*
 * Performs one HTTP/1.1 GET on the calling thread over a non-blocking socket, with a single
 * deadline shared by every wait on that socket. get() connects, wraps the descriptor in a plain or
 * TLS stream, sends the request and collects raw bytes until the answer is complete, the peer
 * closes or a limit is hit; parseAnswer() then splits those bytes into status and body. Helpers
 * report failure as an optional error text, where an empty optional means success. The streams
 * borrow the descriptor and the deadline, so both must outlive them.
 */
#include "engine/net/SocketHttpTransport.h"

#include <fcntl.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/core/Format.h"

namespace {

using Clock = std::chrono::steady_clock;

// A fixed point on the steady clock, so changes to the wall clock neither shorten nor extend a
// request.
struct Deadline {
  Clock::time_point at;
  int remainingMs() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(at - Clock::now()).count();
    // Clamped at 0 because poll() takes a negative timeout as "wait for ever". The cast drops
    // fractions, so the last 0.9 ms already counts as expired.
    return left > 0 ? static_cast<int>(left) : 0;
  }
};

// Waits for the socket; false on timeout or error.
bool waitFor(int fd, short events, const Deadline& deadline) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int left = deadline.remainingMs();
    if (left <= 0) return false;
    const int r = ::poll(&p, 1, left);
    // Also true when poll() reports only an error or hang-up; the socket call that follows then
    // picks up the actual error.
    if (r > 0) return true;
    if (r == 0) return false;
    // An interrupted wait starts again with the time left recomputed, so signals cannot stretch
    // the deadline.
    if (errno != EINTR) return false;
  }
}

// Sole owner of a descriptor, with -1 for none. Copying is disabled because two owners would close
// the same number twice, perhaps after it had been reused.
class Socket {
 public:
  explicit Socket(int fd = -1) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// Gives a connected descriptor that the caller must close, or -1 with nothing left open.
int connectOne(const addrinfo& ai, const Deadline& deadline) {
  const int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
  if (fd < 0) return -1;
  if (::connect(fd, ai.ai_addr, ai.ai_addrlen) == 0) return fd;
  // A non-blocking connect normally reports EINPROGRESS and finishes later. The socket turns
  // writable on failure as well as on success, so SO_ERROR has to tell which it was.
  if (errno == EINPROGRESS && waitFor(fd, POLLOUT, deadline)) {
    int err = 0;
    socklen_t len = sizeof err;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) return fd;
  }
  ::close(fd);
  return -1;
}

std::optional<std::string> connectTo(const Url& url, const Deadline& deadline, Socket& socket) {
  addrinfo hints{};
  // Accepts both IPv4 and IPv6 results.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(url.port);
  if (const int r = ::getaddrinfo(url.host.c_str(), port.c_str(), &hints, &found); r != 0)
    return std::string("Cannot resolve host: ") + gai_strerror(r);
  // Frees the whole list on each return path below.
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(found, freeaddrinfo);
  // Addresses are tried in the resolver's order against the same deadline, and the first that
  // connects wins. Time spent on one is not given back to the next.
  for (addrinfo* ai = found; ai; ai = ai->ai_next) {
    const int fd = connectOne(*ai, deadline);
    if (fd >= 0) {
      socket.reset(fd);
      return std::nullopt;
    }
    // Once time has run out the remaining addresses could not be waited for, so the loop stops and
    // reports the timeout instead of a general connection failure.
    if (deadline.remainingMs() <= 0) return std::string("Connection timed out");
  }
  return std::string("Cannot connect to host");
}

// Plain or TLS byte stream over a connected, non-blocking socket.
class Stream {
 public:
  virtual ~Stream() = default;
  virtual std::optional<std::string> sendAll(const std::string& bytes) = 0;
  // Bytes read (0 at the end of the stream), or an error.
  virtual std::optional<std::string> receive(std::string& into, bool& ended) = 0;
};

// Passes bytes straight to the socket and does not close it. The deadline is held by reference, so
// it has to live as long as the stream.
class PlainStream : public Stream {
 public:
  PlainStream(int fd, const Deadline& deadline) : fd_(fd), deadline_(deadline) {}
  std::optional<std::string> sendAll(const std::string& bytes) override {
    size_t sent = 0;
    while (sent < bytes.size()) {
      if (!waitFor(fd_, POLLOUT, deadline_)) return std::string("Request timed out");
      // send() may take only part of the data, hence the loop over the rest. MSG_NOSIGNAL turns a
      // closed peer into an EPIPE error instead of a SIGPIPE that would end the process.
      const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      // Readiness can be gone by the time of the call; going round again waits under the same
      // deadline.
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n < 0) return std::string("Send failed: ") + std::strerror(errno);
      sent += static_cast<size_t>(n);
    }
    return std::nullopt;
  }
  std::optional<std::string> receive(std::string& into, bool& ended) override {
    char buffer[4096];
    for (;;) {
      if (!waitFor(fd_, POLLIN, deadline_)) return std::string("Request timed out");
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n < 0) return std::string("Receive failed: ") + std::strerror(errno);
      // recv() gives 0 only when the peer has closed its side, as the buffer size is not zero; the
      // append below then adds nothing.
      ended = n == 0;
      into.append(buffer, static_cast<size_t>(n));
      return std::nullopt;
    }
  }

 private:
  int fd_;
  const Deadline& deadline_;
};

std::string tlsError(const char* what, int code) {
  char text[200];
  mbedtls_strerror(code, text, sizeof text);
  return std::string(what) + ": " + text;
}

// The same contract over mbedTLS. handshake() must succeed before sendAll() or receive() is used.
// The library keeps a pointer to this object for its I/O callbacks, so the object must stay at one
// address; get() moves only the unique_ptr that owns it.
class TlsStream : public Stream {
 public:
  TlsStream(int fd, const Deadline& deadline) : fd_(fd), deadline_(deadline) {
    // All contexts are initialised here, so the destructor can free them even if handshake() stops
    // halfway or never runs.
    mbedtls_ssl_init(&ssl_);
    mbedtls_ssl_config_init(&conf_);
    mbedtls_x509_crt_init(&ca_);
    mbedtls_ctr_drbg_init(&drbg_);
    mbedtls_entropy_init(&entropy_);
  }
  ~TlsStream() override {
    mbedtls_ssl_free(&ssl_);
    mbedtls_ssl_config_free(&conf_);
    mbedtls_x509_crt_free(&ca_);
    mbedtls_ctr_drbg_free(&drbg_);
    mbedtls_entropy_free(&entropy_);
  }

  std::optional<std::string> handshake(const std::string& host, const std::string& caBundle) {
    static const char personal[] = "zorbit-http";
    // The personalisation text is mixed into the seed next to the entropy; the -1 leaves out its
    // terminating zero.
    if (int r = mbedtls_ctr_drbg_seed(&drbg_, mbedtls_entropy_func, &entropy_,
                                      reinterpret_cast<const unsigned char*>(personal), sizeof personal - 1))
      return tlsError("Random seed failed", r);
    // Only a negative result is fatal: a positive one counts certificates that could not be parsed
    // while the others were loaded.
    if (int r = mbedtls_x509_crt_parse_file(&ca_, caBundle.c_str()); r < 0)
      return tlsError("Cannot read the CA bundle", r);
    if (int r = mbedtls_ssl_config_defaults(&conf_, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM,
                                            MBEDTLS_SSL_PRESET_DEFAULT))
      return tlsError("TLS set-up failed", r);
    // The handshake fails unless the peer's chain leads to a certificate in the bundle.
    mbedtls_ssl_conf_authmode(&conf_, MBEDTLS_SSL_VERIFY_REQUIRED);
    mbedtls_ssl_conf_ca_chain(&conf_, &ca_, nullptr);
    mbedtls_ssl_conf_rng(&conf_, mbedtls_ctr_drbg_random, &drbg_);
    if (int r = mbedtls_ssl_setup(&ssl_, &conf_)) return tlsError("TLS set-up failed", r);
    // Sets the name sent to the server and the name its certificate must match; without it the
    // chain alone would be checked.
    if (int r = mbedtls_ssl_set_hostname(&ssl_, host.c_str())) return tlsError("TLS set-up failed", r);
    // The last argument is the library's own timed read callback. It stays null because receiveRaw
    // does the waiting.
    mbedtls_ssl_set_bio(&ssl_, this, &TlsStream::sendRaw, &TlsStream::receiveRaw, nullptr);
    for (;;) {
      const int r = mbedtls_ssl_handshake(&ssl_);
      if (r == 0) return std::nullopt;
      // Not a busy loop: the next try enters sendRaw or receiveRaw, which wait for the socket and
      // return the timeout code once the deadline has passed.
      if (r == MBEDTLS_ERR_SSL_WANT_READ || r == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
      if (r == MBEDTLS_ERR_SSL_TIMEOUT) return std::string("Request timed out");
      return tlsError("TLS handshake failed", r);
    }
  }

  std::optional<std::string> sendAll(const std::string& bytes) override {
    size_t sent = 0;
    while (sent < bytes.size()) {
      // May accept fewer bytes than offered, so the count returned moves the start of the next
      // write. After a "want" result the same data and length are offered again, as the library
      // requires.
      const int r = mbedtls_ssl_write(&ssl_, reinterpret_cast<const unsigned char*>(bytes.data()) + sent,
                                      bytes.size() - sent);
      if (r == MBEDTLS_ERR_SSL_WANT_READ || r == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
      if (r == MBEDTLS_ERR_SSL_TIMEOUT) return std::string("Request timed out");
      if (r < 0) return tlsError("Send failed", r);
      sent += static_cast<size_t>(r);
    }
    return std::nullopt;
  }

  std::optional<std::string> receive(std::string& into, bool& ended) override {
    unsigned char buffer[4096];
    for (;;) {
      const int r = mbedtls_ssl_read(&ssl_, buffer, sizeof buffer);
      if (r == MBEDTLS_ERR_SSL_WANT_READ || r == MBEDTLS_ERR_SSL_WANT_WRITE) continue;
      // A close notification from the peer is a normal end of the stream, not an error.
      if (r == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY || r == 0) {
        ended = true;
        return std::nullopt;
      }
      if (r == MBEDTLS_ERR_SSL_TIMEOUT) return std::string("Request timed out");
      if (r < 0) return tlsError("Receive failed", r);
      into.append(reinterpret_cast<char*>(buffer), static_cast<size_t>(r));
      ended = false;
      return std::nullopt;
    }
  }

 private:
  // Called by mbedTLS with the pointer given to mbedtls_ssl_set_bio. It translates socket results
  // into the library's codes: the timeout code comes back out of the library call, where it
  // becomes "Request timed out", and the "want" codes make the caller's loop try again.
  static int sendRaw(void* self, const unsigned char* data, size_t length) {
    auto& s = *static_cast<TlsStream*>(self);
    if (!waitFor(s.fd_, POLLOUT, s.deadline_)) return MBEDTLS_ERR_SSL_TIMEOUT;
    const ssize_t n = ::send(s.fd_, data, length, MSG_NOSIGNAL);
    if (n >= 0) return static_cast<int>(n);
    return errno == EAGAIN || errno == EINTR ? MBEDTLS_ERR_SSL_WANT_WRITE : MBEDTLS_ERR_NET_SEND_FAILED;
  }
  static int receiveRaw(void* self, unsigned char* data, size_t length) {
    auto& s = *static_cast<TlsStream*>(self);
    if (!waitFor(s.fd_, POLLIN, s.deadline_)) return MBEDTLS_ERR_SSL_TIMEOUT;
    const ssize_t n = ::recv(s.fd_, data, length, 0);
    if (n >= 0) return static_cast<int>(n);
    return errno == EAGAIN || errno == EINTR ? MBEDTLS_ERR_SSL_WANT_READ : MBEDTLS_ERR_NET_RECV_FAILED;
  }

  int fd_;
  const Deadline& deadline_;
  mbedtls_ssl_context ssl_;
  mbedtls_ssl_config conf_;
  mbedtls_x509_crt ca_;
  mbedtls_ctr_drbg_context drbg_;
  mbedtls_entropy_context entropy_;
};

// Offset of the first body byte, just past the blank line, or nothing while the header block is
// still incomplete.
std::optional<size_t> headerEnd(const std::string& raw) {
  const size_t at = raw.find("\r\n\r\n");
  if (at == std::string::npos) return std::nullopt;
  return at + 4;
}

// Content-Length of the header block, when it names one.
std::optional<size_t> contentLength(const std::string& headers) {
  const std::string lower = fmt::toLower(headers);
  // The leading line break ties the match to the start of a line, so "X-Content-Length:" does not
  // count. The 17 below is the length of this search text, line break included.
  const size_t at = lower.find("\r\ncontent-length:");
  if (at == std::string::npos) return std::nullopt;
  const auto value = fmt::parseInt(std::string_view(lower).substr(at + 17));
  if (!value || *value < 0) return std::nullopt;
  return static_cast<size_t>(*value);
}

bool isChunked(const std::string& headers) {
  const std::string lower = fmt::toLower(headers);
  const size_t at = lower.find("\r\ntransfer-encoding:");
  if (at == std::string::npos) return false;
  // Starts at + 2 to step over the line break that begins the match; otherwise the search would
  // find that one and the line would be empty.
  const size_t end = lower.find("\r\n", at + 2);
  return lower.substr(at, end - at).find("chunked") != std::string::npos;
}

// Joins the chunks of a body, or gives nothing when it is cut short or malformed. For
// "4\r\nWiki\r\n0\r\n\r\n" the first size line ends at 1, four bytes are copied from 3, and pos
// moves to 9, where the size 0 ends the loop with "Wiki".
std::optional<std::string> dechunk(const std::string& body) {
  std::string out;
  size_t pos = 0;
  for (;;) {
    const size_t lineEnd = body.find("\r\n", pos);
    if (lineEnd == std::string::npos) return std::nullopt;
    const std::string sizeText = body.substr(pos, lineEnd - pos);
    char* end = nullptr;
    // Sizes are hexadecimal, and strtoul stops at the first other character, so an extension after
    // ";" is ignored.
    const unsigned long size = std::strtoul(sizeText.c_str(), &end, 16);
    if (end == sizeText.c_str()) return std::nullopt;
    pos = lineEnd + 2;
    if (size == 0) return out;
    // pos cannot exceed the body's size here, because a line break was just found before it, so
    // the subtraction does not wrap.
    if (size > body.size() - pos) return std::nullopt;
    out.append(body, pos, size);
    // Skips the data and its closing line break. If that passes the end of the body, the next find
    // fails and the body is rejected.
    pos += size + 2;
  }
}

}  // namespace

HttpResponse SocketHttpTransport::parseAnswer(const std::string& raw) {
  HttpResponse response;
  const auto end = headerEnd(raw);
  if (!end || raw.compare(0, 5, "HTTP/") != 0) {
    response.error = "Malformed answer";
    return response;
  }
  // Keeps the line break of the last header line but not the blank line.
  const std::string headers = raw.substr(0, *end - 2);
  const size_t space = headers.find(' ');
  // For "HTTP/1.1 200 OK" the space is at 8 and the three characters from 9 give 200.
  const auto status = space == std::string::npos ? std::nullopt : fmt::parseInt(headers.substr(space + 1, 3));
  if (!status) {
    response.error = "Malformed answer";
    return response;
  }
  response.status = static_cast<int>(*status);
  std::string body = raw.substr(*end);
  // Chunked coding takes precedence, and Content-Length is then not consulted. Otherwise the
  // length only trims surplus bytes from the body.
  if (isChunked(headers)) {
    auto joined = dechunk(body);
    if (!joined) {
      response.error = "Malformed chunked answer";
      return response;
    }
    body = std::move(*joined);
  } else if (auto length = contentLength(headers); length && *length < body.size()) {
    body.resize(*length);
  }
  response.body = std::move(body);
  response.ok = response.status >= 200 && response.status < 300;
  // An answer outside 2xx still carries its status and body next to the error text.
  if (!response.ok) response.error = "Http Error #" + std::to_string(response.status);
  return response;
}

HttpResponse SocketHttpTransport::get(const Url& url, double timeoutSeconds) {
  HttpResponse failed;
  // Taken before name lookup, so time spent in the resolver counts too. 2.5 seconds becomes 2500
  // ms.
  const Deadline deadline{Clock::now() + std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000))};
  // Declared before the stream, so the stream is destroyed first and the descriptor is closed
  // after it.
  Socket socket;
  if (auto error = connectTo(url, deadline, socket)) {
    failed.error = *error;
    return failed;
  }
  std::unique_ptr<Stream> stream;
  // An exact comparison is enough because Url::parse stores the scheme in lower case.
  if (url.scheme == "https") {
    auto tls = std::make_unique<TlsStream>(socket.fd(), deadline);
    if (auto error = tls->handshake(url.host, caBundle_)) {
      failed.error = *error;
      return failed;
    }
    stream = std::move(tls);
  } else {
    stream = std::make_unique<PlainStream>(socket.fd(), deadline);
  }
  // "Connection: close" asks the server to close after answering, which marks the end of a body
  // that has neither a length nor chunks.
  const std::string request = "GET " + url.path + " HTTP/1.1\r\nHost: " + url.hostHeader() +
                              "\r\nUser-Agent: zorbit\r\nAccept: */*\r\nConnection: close\r\n\r\n";
  if (auto error = stream->sendAll(request)) {
    failed.error = *error;
    return failed;
  }
  std::string raw;
  bool ended = false;
  while (!ended) {
    if (auto error = stream->receive(raw, ended)) {
      failed.error = *error;
      return failed;
    }
    // Counts headers and body together. It is checked after each read of at most 4096 bytes, so
    // raw passes the limit by no more than one read.
    if (raw.size() > maxAnswerBytes) {
      failed.error = "Answer too large";
      return failed;
    }
    // A server that keeps the connection open after a complete answer need not be waited for.
    if (auto end = headerEnd(raw)) {
      const std::string headers = raw.substr(0, *end);
      if (auto length = contentLength(headers); length && !isChunked(headers) && raw.size() - *end >= *length)
        break;
      // The search starts two bytes before the body so that the header's last line break can serve
      // as the first one of the pattern; an empty chunked body, "0\r\n\r\n", is then recognised
      // too.
      if (isChunked(headers) && raw.find("\r\n0\r\n\r\n", *end - 2) != std::string::npos) break;
    }
  }
  return parseAnswer(raw);
}
