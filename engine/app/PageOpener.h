#pragma once
// Opens web pages in the system browser: xdg-open started by fork/exec with the address
// as its one argument, no shell. Only well-formed http(s) addresses are handed over.
#include <functional>
#include <string>

class PageOpener {
 public:
  using Launcher = std::function<bool(const std::string& url)>;

  // False (and a trace line) for an address that is not http(s), or when nothing started.
  static bool open(const std::string& url);
  // Tests replace the launcher; null restores xdg-open.
  static void setLauncher(Launcher launcher);
  // Starts `program url` detached (double fork, so no child is left to reap).
  static bool launchDetached(const std::string& program, const std::string& url);
};
