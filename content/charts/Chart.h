#pragma once
// Chart files made from a score: {"song": {...}} with one section per four beats.
#include <string>

#include "music/Score.h"

enum class Difficulty { Easy, Normal, Hard };

std::string chartJson(const Score& score, Difficulty difficulty);
// data/<song>/<song><suffix>.json
std::string chartPath(const SongPlan& plan, Difficulty difficulty);
