#pragma once
// An http or https address split into its parts.
#include <optional>
#include <string>

struct Url {
  std::string scheme;  // "http" or "https", lower case
  std::string host;    // without the brackets of an IPv6 literal
  int port = 0;        // the scheme's default when the address names none
  std::string path;    // "/" at least; the query is kept, the fragment dropped

  // Nothing for an address that is not a well-formed http(s) address with a host.
  static std::optional<Url> parse(const std::string& address);
  // True for well-formed http(s) addresses only (what the page opener accepts).
  static bool isWebAddress(const std::string& address) { return parse(address).has_value(); }
  // "Host:" header value.
  std::string hostHeader() const;
};
