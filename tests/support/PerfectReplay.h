#pragma once
// A replay that presses every player head on its time and holds it through its tail.
#include <memory>
#include <vector>

#include "core/Replay.h"

class Note;

ReplayData perfectReplay(const std::vector<std::shared_ptr<Note>>& pending);
