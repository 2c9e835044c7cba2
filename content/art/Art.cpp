#include "art/Art.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "art/ArtJobs.h"

void generateArt(ContentTree& tree) {
  ArtJobs jobs;
  addCharacterJobs(jobs);
  addPixelCharacterJobs(jobs);
  addNoteJobs(jobs);
  addHudJobs(jobs);
  addStageJobs(jobs);
  addRetroStageJobs(jobs);
  addMenuJobs(jobs);
  addDialogueJobs(jobs);

  std::atomic<size_t> next{0};
  std::mutex errorMutex;
  std::string firstError;
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        jobs[i].run(tree);
      } catch (const std::exception& e) {
        std::lock_guard lock(errorMutex);
        if (firstError.empty()) firstError = "art job " + jobs[i].name + ": " + e.what();
      }
    }
  };
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < count; ++t) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
  if (!firstError.empty()) throw std::runtime_error(firstError);
}
