#pragma once
// A panel with a row of tabs over it. Tabs are kept in the order of their names, and
// addressed by that index; only the group named after the selected tab is shown and
// updated, and a group that is hidden gives up the keyboard focus.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/FlxUIWidget.h"

class FlxUI;
class FlxButton;

struct FlxUITab {
  std::string name;
  std::string label;
};

class FlxUITabMenu : public FlxUIWidget {
 public:
  static constexpr int kTabHeight = 20;

  // stretchTabs: the tab row spans the panel's width.
  explicit FlxUITabMenu(std::vector<FlxUITab> tabs, bool stretchTabs = true);

  void resize(int w, int h);
  // Adds a tab's contents; the group's name says which tab it belongs to. Its widgets are
  // placed relative to the panel below the tab row.
  void addGroup(const std::shared_ptr<FlxUI>& group);

  int selectedTab() const { return selected_; }
  // An index outside the tabs is ignored.
  void setSelectedTab(int index);
  std::string selectedTabName() const;
  const std::vector<FlxUITab>& tabs() const { return tabs_; }

  void update(double elapsed) override;

 private:
  void layout();
  void showSelected();

  std::vector<FlxUITab> tabs_;
  bool stretch_;
  int w_ = 200, h_ = 200;
  int selected_ = 0;
  std::shared_ptr<FlxSprite> panel_;
  std::vector<std::shared_ptr<FlxButton>> tabButtons_;
  std::vector<std::shared_ptr<FlxUI>> groups_;
};
