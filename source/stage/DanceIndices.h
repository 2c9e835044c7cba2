#pragma once
// Frame numbers from..to, both included.
#include <vector>

inline std::vector<int> danceIndices(int from, int to) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}
