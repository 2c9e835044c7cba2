#pragma once
// A drop-down list: a header showing the picked label; a click opens the list of entries
// below it, a click on an entry picks it (the callback gets the entry's id) and closes it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/FlxUIWidget.h"

class FlxButton;

struct StrNameLabel {
  std::string name;   // the id handed to the callback
  std::string label;  // what the list shows
};

class FlxUIDropDownMenu : public FlxUIWidget {
 public:
  static constexpr int kWidth = 120;
  static constexpr int kRowHeight = 20;

  FlxUIDropDownMenu(double x, double y, std::vector<StrNameLabel> entries,
                    std::function<void(const std::string& id)> callback = nullptr);
  // Ids are the line indices ("0", "1", ...), labels the lines.
  static std::vector<StrNameLabel> makeStrIdLabelArray(const std::vector<std::string>& lines);

  std::function<void(const std::string& id)> callback;
  const std::string& selectedLabel() const { return selectedLabel_; }
  void setSelectedLabel(const std::string& label);
  const std::string& selectedId() const { return selectedId_; }
  bool isOpen() const { return open_; }
  void setOpen(bool open);
  const std::vector<StrNameLabel>& entries() const { return entries_; }
  // What a click on entry `index` does.
  void pick(size_t index);

  void update(double elapsed) override;

 private:
  std::vector<StrNameLabel> entries_;
  std::shared_ptr<FlxSprite> header_;
  std::shared_ptr<FlxText> headerText_;
  std::vector<std::shared_ptr<FlxButton>> rows_;
  std::string selectedLabel_, selectedId_;
  bool open_ = false;
};
