#pragma once
// A bar that shows a value between min and max as a filled part over an empty part.
// The value is read through a getter at every update; the pixels are painted again
// only when the filled amount (in steps of 1/numDivisions) changes.
#include <functional>

#include "engine/addons/FlxColor.h"
#include "engine/display/FlxSprite.h"

enum class FlxBarFillDirection {
  LEFT_TO_RIGHT,
  RIGHT_TO_LEFT,
  TOP_TO_BOTTOM,
  BOTTOM_TO_TOP,
  HORIZONTAL_INSIDE_OUT,
  HORIZONTAL_OUTSIDE_IN,
  VERTICAL_INSIDE_OUT,
  VERTICAL_OUTSIDE_IN
};

class FlxBar : public FlxSprite {
 public:
  using Getter = std::function<double()>;

  FlxBar(double x = 0, double y = 0, FlxBarFillDirection direction = FlxBarFillDirection::LEFT_TO_RIGHT,
         int width = 100, int height = 10, Getter value = nullptr, double min = 0, double max = 100);

  FlxBar& createFilledBar(FlxColor empty, FlxColor filled, bool showBorder = false,
                          FlxColor borderColor = FlxColors::WHITE);

  int numDivisions = 100;

  double min() const { return min_; }
  double max() const { return max_; }
  void setRange(double min, double max);
  // Kept within min and max. With a getter the next update reads over it.
  double value() const { return value_; }
  void setValue(double value);
  // 0 to 100.
  double percent() const;
  void setPercent(double percent);
  FlxBarFillDirection fillDirection() const { return direction_; }
  void setFillDirection(FlxBarFillDirection direction);
  int barWidth() const { return barWidth_; }
  int barHeight() const { return barHeight_; }

  void update(double elapsed) override;
  void draw() override;

 private:
  int filledLength() const;  // pixels along the fill axis
  bool horizontal() const;
  void repaint();

  FlxBarFillDirection direction_;
  int barWidth_, barHeight_;
  Getter getter_;
  double min_ = 0, max_ = 100, value_ = 0;
  FlxColor emptyColor_ = FlxColors::BLACK, filledColor_ = FlxColors::LIME, borderColor_ = FlxColors::WHITE;
  bool border_ = false;
  int paintedLength_ = -1;  // -1: never painted
};
