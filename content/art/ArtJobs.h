#pragma once
#include "Jobs.h"
// Each art module contributes independent jobs (one or a few sheets each) run on worker threads.
#include <functional>
#include <string>
#include <vector>

class ContentTree;

// Art jobs run on the generator's shared pool.
using ArtJob = Job;
using ArtJobs = JobList;

void addCharacterJobs(ArtJobs& jobs);
void addPixelCharacterJobs(ArtJobs& jobs);
void addNoteJobs(ArtJobs& jobs);
void addHudJobs(ArtJobs& jobs);
void addStageJobs(ArtJobs& jobs);
void addRetroStageJobs(ArtJobs& jobs);
void addMenuJobs(ArtJobs& jobs);
void addDialogueJobs(ArtJobs& jobs);
