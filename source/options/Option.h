#pragma once
// One row of the options screen: its label, its help text, whether LEFT/RIGHT step it,
// and what ACCEPT, LEFT and RIGHT do. Values live in the save record, not in the item.
#include <memory>
#include <string>
#include <utility>

class Option {
 public:
  virtual ~Option() = default;

  // Builds an item and labels it from the save record of this moment. The label cannot be
  // computed in the base constructor: the derived part does not exist yet.
  template <class T, class... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    auto item = std::make_shared<T>(std::forward<Args>(args)...);
    item->display = item->updateDisplay();
    return item;
  }

  // True when the label may have changed and the row is to be rebuilt.
  virtual bool press();
  virtual std::string updateDisplay() const = 0;
  // One step down or up; only value items take them.
  virtual bool left();
  virtual bool right();

  const std::string& getDisplay() const { return display; }
  const std::string& getDescription() const { return description; }
  bool getAccept() const { return acceptValues; }

  std::string description;
  std::string display;
  bool acceptValues = false;

 protected:
  explicit Option(std::string description = "") : description(std::move(description)) {}
  void relabel() { display = updateDisplay(); }
};
