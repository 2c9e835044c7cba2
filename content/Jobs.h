#pragma once
// Independent generation jobs; main runs them on a thread pool.
#include <functional>
#include <string>
#include <vector>

class ContentTree;

struct Job {
  std::string name;
  std::function<void(ContentTree&)> run;
};
using JobList = std::vector<Job>;

void addSongJobs(JobList& jobs);        // Inst, Voices and charts of every song
void addMusicJobs(JobList& jobs);       // music/ keys
void addSoundJobs(JobList& jobs);       // sounds/ keys
void addTextJobs(JobList& jobs);        // data/ tables, dialogue, mod folder
void addFontJobs(JobList& jobs);
void addVideoJobs(JobList& jobs);
void addModchartJobs(JobList& jobs);
// Runs every job on up to `threads` workers; rethrows the first failure with the job's name.
void runJobs(const JobList& jobs, ContentTree& tree, unsigned threads);
