/*
 * Runs the file chooser as a child process and turns its output and exit code into a save result.
 * open() finds the program, forks it with its standard output on a pipe, and keeps the pid and the
 * read end. poll() drains the pipe and, once the child has exited, reaps it and stores the outcome
 * in finished_, which later polls return unchanged. The destructor ends a dialog that is still
 * running.
 */
#include "editor/ZenityDialog.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Format.h"

namespace fs = std::filesystem;

bool ZenityDialog::available(const std::string& program) { return !resolve(program).empty(); }

std::string ZenityDialog::resolve(const std::string& program) {
  // A name with a slash is taken as a path and is not searched for on PATH.
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
  const char* path = std::getenv("PATH");
  if (!path) return "";
  std::string dirs = path;
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    // Empty PATH entries are skipped. Directories can pass the X_OK test too, so the candidate
    // must also be a regular file.
    if (end > start && ::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate))
      return candidate.string();
    start = end + 1;
  }
  return "";
}

ZenityDialog::~ZenityDialog() {
  if (pipe_ >= 0) ::close(pipe_);
  if (pid_ > 0) {
    // The negative pid signals the whole process group; the plain pid is the fallback when that
    // fails. Waiting afterwards leaves no zombie.
    if (::kill(-pid_, SIGTERM) != 0) ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

void ZenityDialog::open(const std::string& suggestedName) {
  // Everything the child needs is made before fork: it only rewires its output and execs.
  const std::string program = resolve(program_);
  if (program.empty()) {
    finished_ = {State::Failed, "", program_ + " is not installed"};
    return;
  }
  int fds[2];
  if (::pipe(fds) != 0) {
    finished_ = {State::Failed, "", std::string("cannot start the save dialog: ") + std::strerror(errno)};
    return;
  }
  const std::string filename = "--filename=" + suggestedName;
  std::vector<std::string> args = {program_, "--file-selection", "--save", "--confirm-overwrite", filename,
                                   "--title=Save chart"};
  // These pointers refer into args, which must stay unchanged until execv; the list has to end
  // with a null.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Its own process group, so closing the editor ends the dialog and anything it started.
    ::setpgid(0, 0);
    ::dup2(fds[1], STDOUT_FILENO);
    const int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) ::dup2(devnull, STDERR_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    finished_ = {State::Failed, "", std::string("cannot start the save dialog: ") + std::strerror(errno)};
    return;
  }
  ::setpgid(pid, pid);  // also here: the child may not have run yet
  pid_ = pid;
  pipe_ = fds[0];
  ::fcntl(pipe_, F_SETFL, ::fcntl(pipe_, F_GETFL) | O_NONBLOCK);
  ::fcntl(pipe_, F_SETFD, FD_CLOEXEC);
}

SaveDialog::Result ZenityDialog::poll() {
  if (finished_.state != State::Pending) return finished_;
  if (pid_ <= 0) return {State::Failed, "", "the save dialog was not opened"};
  char buffer[512];
  ssize_t n;
  while ((n = ::read(pipe_, buffer, sizeof buffer)) > 0) output_.append(buffer, static_cast<size_t>(n));
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  // Zero means the child still runs, reported as a default Pending result. After its exit the pipe
  // is read once more, because the child may have written between the first read and its end.
  if (done == 0) return {};
  while ((n = ::read(pipe_, buffer, sizeof buffer)) > 0) output_.append(buffer, static_cast<size_t>(n));
  // Once the child is reaped its pid can be reused, so the destructor must no longer signal it.
  pid_ = -1;
  ::close(pipe_);
  pipe_ = -1;
  if (done < 0) return finished_ = {State::Failed, "", "the save dialog was lost"};
  // A child ended by a signal has no exit code; -1 makes it a failure.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::string path = fmt::trim(output_.substr(0, output_.find('\n')));
  if (code == 0 && !path.empty()) return finished_ = {State::Chosen, path, ""};
  if (code == 1 || (code == 0 && path.empty())) return finished_ = {State::Cancelled, "", ""};
  // 127 is what the child exits with when execv fails.
  if (code == 127) return finished_ = {State::Failed, "", program_ + " could not be started"};
  return finished_ = {State::Failed, "", "the save dialog failed (exit " + std::to_string(code) + ")"};
}
