/*
 * Holds a name and shared pointers to its options, which stay in the order they were given or
 * added.
 */
#pragma once
// A named list of option items, in display order.
#include <memory>
#include <string>
#include <vector>

#include "options/Option.h"

class OptionCatagory {
 public:
  OptionCatagory(std::string catName, std::vector<std::shared_ptr<Option>> options)
      : _options(std::move(options)), _name(std::move(catName)) {}

  const std::string& getName() const { return _name; }
  // Hands out the list itself, not a copy: changes made through the reference change the category,
  // and adding or removing options can invalidate iterators into it.
  std::vector<std::shared_ptr<Option>>& getOptions() { return _options; }
  void addOption(std::shared_ptr<Option> opt) { _options.push_back(std::move(opt)); }
  void removeOption(const std::shared_ptr<Option>& opt);

 private:
  std::vector<std::shared_ptr<Option>> _options;
  std::string _name = "New Catagory";
};
