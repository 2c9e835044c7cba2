#pragma once
// The generated run tree for benchmarks: assets from it, a scratch working folder and
// save slot with the default settings. ZV_RUN_DIR, else ../run beside the bench folder.
#include <filesystem>

std::filesystem::path benchRunTree();
// False when the run tree was not generated. Safe to call more than once.
bool prepareBenchRunTree();
