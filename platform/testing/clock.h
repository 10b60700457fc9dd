#pragma once
// A fixed clock for tests: while it is set, LocalNow and TickCount (os.h)
// report it instead of the real time, and it moves only when told.
#include <cstdint>
#include <functional>

#include "platform/os.h"

namespace platform::driver {

void SetFixedClock(const LocalTime& now, std::uint32_t tickCount = 0);
// Moves the local time and the tick count on together.
void AdvanceFixedClock(std::uint32_t milliseconds);
// Runs the action once the fixed clock has moved on by the milliseconds
// (a button let go after it was held that long).
void AfterFixedTime(std::uint32_t milliseconds, std::function<void()> action);
// Back to the real clock.
void ReleaseFixedClock();

// While one lives, window timers do not fire on their own, however slowly a
// test runs: the test sends a timer's message itself when its step is due.
class HeldTimers {
 public:
  HeldTimers();
  ~HeldTimers();
  HeldTimers(const HeldTimers&) = delete;
  HeldTimers& operator=(const HeldTimers&) = delete;
};

}  // namespace platform::driver
