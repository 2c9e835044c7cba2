#pragma once
// A named group of widgets (one tab's contents), and the toolkit's event route: widgets
// report to the current screen's getEvent.
#include <string>
#include <vector>

#include "engine/core/Dynamic.h"
#include "engine/ui/FlxUIWidget.h"

class FlxUI : public FlxUIWidget {
 public:
  explicit FlxUI(const std::string& groupName = "") { name = groupName; }

  // Later members lie on top, so they see the pointer first.
  void update(double elapsed) override;

  // Sends a widget event to the current screen.
  static void event(const std::string& id, FlxBasic* sender, const Dynamic& data,
                    const std::vector<Dynamic>& params = {});
  // One widget per update may act on a click: the first to ask gets it.
  static bool claimClick();
};
