#pragma once
// The engine's sense of time, injectable so tests run on a fixed clock.
#include <cstdint>
#include <memory>

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since an arbitrary start.
  virtual double seconds() const = 0;
  // Wall-clock milliseconds since 1970 (Date.now).
  virtual double epochMilliseconds() const = 0;
  // Blocks for a while; the fake clock just advances.
  virtual void sleep(double seconds) = 0;

  static Clock& current();
  static void setCurrent(std::shared_ptr<Clock> clock);  // null restores the system clock
};

class SystemClock : public Clock {
 public:
  double seconds() const override;
  double epochMilliseconds() const override;
  void sleep(double seconds) override;
};

class FakeClock : public Clock {
 public:
  explicit FakeClock(double startSeconds = 0.0, double epochMs = 1767225600000.0)
      : now_(startSeconds), epochStart_(epochMs) {}
  double seconds() const override { return now_; }
  double epochMilliseconds() const override { return epochStart_ + now_ * 1000.0; }
  void sleep(double s) override { now_ += s; }
  void advance(double s) { now_ += s; }
  void set(double s) { now_ = s; }

 private:
  double now_;
  double epochStart_;
};
