#pragma once
// Crash rehearsal: a forked child runs `work` (a loop that never returns) and is killed
// with SIGKILL after a random delay; `check` then looks at what the child left on disk.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace killtest {

// Runs `rounds` rounds; the delays are drawn uniformly from [0, maxDelay) with a fixed seed.
// False when a fork fails or a child ends by itself.
inline bool killAtRandomMoments(int rounds, std::chrono::microseconds maxDelay, const std::function<void()>& work,
                                const std::function<void(int round)>& check, unsigned seed = 16) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<long long> delay(0, maxDelay.count() - 1);
  for (int round = 0; round < rounds; ++round) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
      work();
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return false;
    check(round);
  }
  return true;
}

}  // namespace killtest
