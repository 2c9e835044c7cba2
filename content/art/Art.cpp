/*
 * Gathers the jobs of the art modules and runs them on 1 to 16 threads; an unknown hardware count
 * of 0 becomes 1.
 */
#include "art/Art.h"

#include <algorithm>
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

  runJobs(jobs, tree, std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}
