/*
 * Splits the player's notes by lane, walks each lane in time order, and turns each head into one
 * press and one release. Both event lists fill lane by lane, so they are merged into time order
 * last.
 */
#include "support/PerfectReplay.h"

#include <algorithm>
#include <map>

#include "play/ReplayInput.h"
#include "stage/Note.h"

ReplayData perfectReplay(const std::vector<std::shared_ptr<Note>>& pending) {
  std::map<int, std::vector<const Note*>> lanes;
  for (const auto& n : pending)
    if (n->mustPress) lanes[n->noteData].push_back(n.get());
  ReplayData data;
  for (auto& [lane, list] : lanes) {
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->strumTime < b->strumTime; });
    for (size_t i = 0; i < list.size(); ++i) {
      // Tail pieces get no press of their own; the scan below folds them into their head's hold.
      if (list[i]->isSustainNote) continue;
      double holdEnd = list[i]->strumTime;
      size_t next = i + 1;
      for (; next < list.size() && list[next]->isSustainNote; ++next) holdEnd = list[next]->strumTime;
      // Released just after the tail, or just before the lane's next head.
      double release = holdEnd + 30;
      // With a hold ending at 1000, release is 1030; a next head at 1020 pulls it to 1010.
      if (next < list.size()) release = std::min(release, list[next]->strumTime - 10);
      data.keyPresses.push_back({ReplayInput::laneName(lane), list[i]->strumTime});
      data.keyReleases.push_back({ReplayInput::laneName(lane), release});
    }
  }
  auto byTime = [](const KeyEvent& a, const KeyEvent& b) { return a.time < b.time; };
  // Stable, so simultaneous presses stay in ascending lane order.
  std::stable_sort(data.keyPresses.begin(), data.keyPresses.end(), byTime);
  std::stable_sort(data.keyReleases.begin(), data.keyReleases.end(), byTime);
  return data;
}
