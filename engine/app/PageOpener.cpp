/*
 * Hands a checked web address to an installed launcher, or to xdg-open in a process of its own.
 * The address check comes before either route, so a replacement launcher sees only addresses that
 * passed it.
 */
#include "engine/app/PageOpener.h"

#include <sys/wait.h>
#include <cerrno>
#include <unistd.h>

#include "engine/core/Trace.h"
#include "engine/net/Url.h"

namespace {

PageOpener::Launcher& launcher() {
  static PageOpener::Launcher current;
  return current;
}

}  // namespace

void PageOpener::setLauncher(Launcher l) { launcher() = std::move(l); }

bool PageOpener::open(const std::string& url) {
  if (!Url::isWebAddress(url)) {
    ZV_TRACE("Not opening a page that is not an http(s) address");
    return false;
  }
  if (launcher()) return launcher()(url);
  return launchDetached("xdg-open", url);
}

bool PageOpener::launchDetached(const std::string& program, const std::string& url) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // The middle process exits at once; the browser launcher is then nobody's child to wait for.
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::setsid();
      char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
      ::execvp(program.c_str(), argv);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    // A signal can interrupt the wait, so EINTR tries again; giving up there would leave the
    // middle process unreaped.
    if (errno != EINTR) return false;
  }
  // Reports whether the second fork worked; the exec result is not part of it.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
