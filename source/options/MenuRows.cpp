/*
 * Works out list selection and row emphasis by index, keeping no state of its own.
 */
#include "options/MenuRows.h"

#include "stage/Alphabet.h"

int MenuRows::moved(const FlxTypedGroup<Alphabet>& rows, int selected, int change) {
  const int count = static_cast<int>(rows.members.size());
  selected += change;
  if (selected < 0) selected = count - 1;
  if (selected >= count) selected = 0;
  return selected;
}

void MenuRows::highlight(FlxTypedGroup<Alphabet>& rows, int selected) {
  int i = 0;
  for (auto& row : rows.members) {
    // An empty slot is skipped but still counted, so targetY stays true to the row's index.
    if (row) {
      row->targetY = i - selected;
      row->setAlpha(row->targetY == 0 ? 1 : 0.6);
    }
    ++i;
  }
}
