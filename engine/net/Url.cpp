/*
 * Splits an address with one anchored regular expression and then normalises the pieces: scheme in
 * lower case, brackets removed from the host, port filled in and path made to start with "/".
 * hostHeader() reverses part of this, putting back the brackets and naming only a port that
 * differs from the scheme's default.
 */
#include "engine/net/Url.h"

#include <pcre.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// scheme, host (name, IPv4 or bracketed IPv6), optional port, optional path and query,
// optional fragment. No user info, no white space or control characters anywhere.
constexpr const char* kPattern =
    "^(https?)://([A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|\\[[0-9A-Fa-f:.]+\\])"
    "(?::([0-9]{1,5}))?((?:/|\\?)[^\\x00-\\x20\\x7f#]*)?(?:#[^\\x00-\\x20\\x7f]*)?$";

// Compiled on first use and kept for the rest of the run; a pattern that does not compile throws.
pcre* compiled() {
  static pcre* re = [] {
    const char* error = nullptr;
    int offset = 0;
    pcre* r = pcre_compile(kPattern, PCRE_CASELESS, &error, &offset, nullptr);
    if (!r) throw std::logic_error(std::string("URL pattern: ") + error);
    return r;
  }();
  return re;
}

std::string group(const std::string& text, const int* ov, int count, int index) {
  // PCRE leaves trailing groups that took no part out of the count and marks earlier ones with -1;
  // both read as empty text.
  if (index >= count || ov[2 * index] < 0) return {};
  return text.substr(ov[2 * index], ov[2 * index + 1] - ov[2 * index]);
}

}  // namespace

std::optional<Url> Url::parse(const std::string& address) {
  if (address.empty() || address.size() > 4096) return std::nullopt;
  // PCRE fills start and end pairs in the first two thirds and uses the rest as work space, so 30
  // holds ten pairs; five are needed.
  std::array<int, 30> ov{};
  const int count = pcre_exec(compiled(), nullptr, address.data(), static_cast<int>(address.size()), 0, 0,
                              ov.data(), static_cast<int>(ov.size()));
  // A match always sets the scheme and host groups, giving at least 3; failures are negative.
  if (count < 3) return std::nullopt;
  Url url;
  url.scheme = group(address, ov.data(), count, 1);
  std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(), ::tolower);
  url.host = group(address, ov.data(), count, 2);
  if (url.host.front() == '[') url.host = url.host.substr(1, url.host.size() - 2);
  const std::string port = group(address, ov.data(), count, 3);
  // The pattern allows at most five digits, so stoi cannot overflow; 0 and 99999 get this far and
  // fail the range check below.
  url.port = port.empty() ? (url.scheme == "https" ? 443 : 80) : std::stoi(port);
  if (url.port < 1 || url.port > 65535) return std::nullopt;
  url.path = group(address, ov.data(), count, 4);
  if (url.path.empty() || url.path.front() != '/') url.path = "/" + url.path;
  return url;
}

std::string Url::hostHeader() const {
  // Only an IPv6 literal can contain a colon in a parsed host. "::1" with port 8080 gives
  // "[::1]:8080".
  const bool v6 = host.find(':') != std::string::npos;
  std::string h = v6 ? "[" + host + "]" : host;
  const int standard = scheme == "https" ? 443 : 80;
  if (port != standard) h += ":" + std::to_string(port);
  return h;
}
