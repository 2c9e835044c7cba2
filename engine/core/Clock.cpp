/*
 * Supplies the process-wide clock, the system one unless another is set.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <thread>

double SystemClock::seconds() const {
  using namespace std::chrono;
  // Steady time never runs backwards when the system time is changed; only differences between
  // readings mean anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SystemClock::epochMilliseconds() const {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void SystemClock::sleep(double s) {
  if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

static std::shared_ptr<Clock>& clockSlot() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}

Clock& Clock::current() { return *clockSlot(); }

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
  // Null brings back a system clock. References from current() should not be kept across this
  // call.
  clockSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}
