#pragma once
// Edge tracking for a bank of buttons or keys. Events queue up between updates and each
// update applies at most one edge per id, so a press and release between two updates
// reads as justPressed in one step and justReleased in the next: no edge is lost.
#include <cstddef>
#include <vector>

enum class FlxInputState : int { JUST_RELEASED = -1, RELEASED = 0, PRESSED = 1, JUST_PRESSED = 2 };

class FlxInputStates {
 public:
  explicit FlxInputStates(size_t count);

  size_t size() const { return states_.size(); }
  FlxInputState state(int id) const;
  bool pressed(int id) const;       // held, including the step it went down
  bool justPressed(int id) const;
  bool justReleased(int id) const;
  bool anyPressed() const;
  bool anyJustPressed() const;
  bool anyJustReleased() const;
  // The first id that went down in this step, or -1.
  int firstJustPressed() const { return firstJustPressed_; }

  // Physical edges; a repeated down (key repeat) or an up without a down is ignored.
  void press(int id);
  void release(int id);
  void update();
  void reset();

 private:
  struct Edge {
    int id;
    bool down;
  };
  bool valid(int id) const { return id >= 0 && static_cast<size_t>(id) < states_.size(); }
  bool apply(const Edge& edge);

  std::vector<FlxInputState> states_;
  std::vector<bool> physical_;
  std::vector<Edge> pending_;
  int firstJustPressed_ = -1;
};
