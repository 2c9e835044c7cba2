/*
 * Worker threads take job indices from a shared atomic counter until the list runs out. A job that
 * throws a standard exception does not stop the others; the first message recorded is thrown once
 * all threads have joined.
 */
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "Jobs.h"

void runJobs(const JobList& jobs, ContentTree& tree, unsigned threads) {
  std::atomic<size_t> next{0};
  std::mutex errorMutex;
  std::string firstError;
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        jobs[i].run(tree);
      } catch (const std::exception& e) {
        std::lock_guard lock(errorMutex);
        if (firstError.empty()) firstError = jobs[i].name + ": " + e.what();
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  if (!firstError.empty()) throw std::runtime_error(firstError);
}
