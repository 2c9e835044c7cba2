#pragma once
// A number with a field and "+" / "-" buttons. A button press or a typed value (taken on
// ENTER or when the field loses the focus, if anything was typed) moves the value within [min, max], rounds it
// to `decimals` places and sends the screen "change_numeric_stepper". Setting the value
// from code sends nothing.
#include <memory>
#include <string>

#include "engine/ui/FlxUIWidget.h"

class FlxUIInputText;
class FlxButton;

class FlxUINumericStepper : public FlxUIWidget {
 public:
  static constexpr const char* CHANGE_EVENT = "change_numeric_stepper";

  FlxUINumericStepper(double x = 0, double y = 0, double step = 1, double defaultValue = 0, double min = -999,
                      double max = 999, int decimals = 0);

  double value() const { return value_; }
  void setValue(double v);
  double stepSize() const { return step_; }
  double min() const { return min_; }
  double max() const { return max_; }
  int decimals() const { return decimals_; }

  // What a click on "+" (1) or "-" (-1) does.
  void stepBy(int direction);
  // What typing a value does.
  void enterValue(const std::string& text);

 private:
  double fit(double v) const;
  void showValue();
  void changedByUser(double v);

  double step_, min_, max_;
  int decimals_;
  double value_ = 0;
  bool typed_ = false;  // the field was edited since it last showed the value
  std::shared_ptr<FlxUIInputText> field_;
  std::shared_ptr<FlxButton> plus_, minus_;
};
