#pragma once
// The options screen: three categories of items; LEFT/RIGHT shift the note offset outside
// value items, RESET clears it. The bottom line shows the offset and the help text, or a
// value item's own read-out. The save reaches the disk in frames that changed it.
#include <memory>
#include <string>
#include <vector>

#include "core/MusicBeatState.h"
#include "engine/group/FlxGroup.h"
#include "options/OptionCatagory.h"

class Alphabet;
class FlxText;

class OptionsMenu : public MusicBeatState {
 public:
  // The bottom line of the screen open now; value items write their read-outs to it.
  inline static std::shared_ptr<FlxText> versionShit;
  static void setBottomLine(const std::string& text);
  // floor(number * 10^precision + 0.5) as a 32-bit integer, over 10^precision.
  static double truncateFloat(double number, int precision);

  OptionsMenu();
  void create() override;
  void update(double elapsed) override;
  void changeSelection(int change = 0);

  int curSelected = 0;
  std::vector<OptionCatagory> options;
  std::string currentDescription;
  std::shared_ptr<FlxTypedGroup<Alphabet>> grpControls;
  OptionCatagory* currentSelectedCat = nullptr;
  bool isCat = false;

 protected:
  void onDestroy() override;

 private:
  static std::vector<OptionCatagory> buildTable();
  static std::shared_ptr<Alphabet> makeRow(int index, const std::string& text);
  void showRows(const std::vector<std::string>& labels);
  void showCategories();
  void handleBack();
  void handleValueKeys();
  void handleOffsetKeys();
  void handleAccept();
  void pressSelectedItem();
  std::string offsetLine() const;
  Option* selectedItem() const;

  bool saveChanged_ = false;
};
