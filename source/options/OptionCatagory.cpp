/*
 * Removes the first entry holding the same pointer; an unlisted item changes nothing.
 */
#include "options/OptionCatagory.h"

#include <algorithm>

void OptionCatagory::removeOption(const std::shared_ptr<Option>& opt) {
  auto it = std::find(_options.begin(), _options.end(), opt);
  if (it != _options.end()) _options.erase(it);
}
