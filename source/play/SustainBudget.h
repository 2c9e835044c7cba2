#pragma once
// How many pieces the holds of one chart get. Every piece is a note on screen, so a chart
// with absurd hold lengths (or a tempo that makes steps tiny) would otherwise take minutes
// and gigabytes to set up: a hold gets at most kPerHold pieces, and the chart's heads and
// pieces together at most kPerChart.
class SustainBudget {
 public:
  static constexpr int kPerHold = 1024;
  static constexpr int kPerChart = 32768;

  // `heads`: the chart's head notes, whose share of kPerChart the pieces cannot take.
  explicit SustainBudget(int heads = 0);

  // Pieces for a hold of `sustainLength` ms at `stepCrochet` ms a step, taken from the
  // budget: floor(length / step) while the limits allow, else what is left of them.
  int take(double sustainLength, double stepCrochet);
  // True once some hold got fewer pieces than its length asked for.
  bool cut() const { return cut_; }

 private:
  int used_ = 0;
  bool cut_ = false;
};
