/*
 * Keeps a settable time and tick count in one static object and installs functions that read it as
 * the clock source. Advancing moves both values first and then runs the scheduled actions that
 * have come due, so an action sees the new time. Set the clock before scheduling, since setting it
 * drops waiting actions.
 */
#include "platform/testing/clock.h"

#include <ctime>
#include <utility>
#include <vector>

#include "platform/internal/os_hooks.h"

namespace platform::driver {
namespace {

struct Scheduled {
  std::uint32_t tick;
  std::function<void()> action;
};

struct FixedClock {
  LocalTime now;
  std::uint32_t tick = 0;
  std::vector<Scheduled> scheduled;
};

FixedClock& Clock() {
  static FixedClock clock;
  return clock;
}

// Calendar arithmetic without time zones: the fields are taken as UTC.
LocalTime Advanced(const LocalTime& t, std::uint32_t milliseconds) {
  // Whole seconds carry over: 900 ms plus 1250 ms is 2150, so two seconds are added and 150 ms
  // remain.
  const std::int64_t totalMs = std::int64_t{t.millisecond} + milliseconds;
  std::tm fields{};
  fields.tm_year = t.year - 1900;
  fields.tm_mon = t.month - 1;
  fields.tm_mday = t.day;
  fields.tm_hour = t.hour;
  fields.tm_min = t.minute;
  fields.tm_sec = t.second;
  const std::time_t seconds = timegm(&fields) + static_cast<std::time_t>(totalMs / 1000);
  std::tm out{};
  gmtime_r(&seconds, &out);
  return LocalTime{out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_wday,
                   out.tm_hour,        out.tm_min,     out.tm_sec,  static_cast<int>(totalMs % 1000)};
}

}  // namespace

void SetFixedClock(const LocalTime& now, std::uint32_t tickCount) {
  Clock() = FixedClock{Advanced(now, 0), tickCount, {}};  // also fills in the day of the week
  SetClockSource(ClockSource{[] { return Clock().now; }, [] { return Clock().tick; },
                             [](std::uint32_t milliseconds) { AdvanceFixedClock(milliseconds); }});
}

void AdvanceFixedClock(std::uint32_t milliseconds) {
  FixedClock& clock = Clock();
  clock.now = Advanced(clock.now, milliseconds);
  clock.tick += milliseconds;
  // Due actions leave the list before any runs, so one may schedule another without disturbing the
  // loop.
  std::vector<Scheduled> due;
  std::erase_if(clock.scheduled, [&](Scheduled& s) {
    // The signed difference survives the tick count wrapping past zero: at 0xFFFFFFF0 an action
    // due at 5 gives -21 and waits. Delays must stay below 2^31 ms.
    if (static_cast<std::int32_t>(clock.tick - s.tick) < 0) return false;
    due.push_back(std::move(s));
    return true;
  });
  for (Scheduled& s : due) s.action();
}

void AfterFixedTime(std::uint32_t milliseconds, std::function<void()> action) {
  Clock().scheduled.push_back({Clock().tick + milliseconds, std::move(action)});
}

void ReleaseFixedClock() {
  Clock().scheduled.clear();
  SetClockSource(ClockSource{});
}

HeldTimers::HeldTimers() { SetTimersHeld(true); }
HeldTimers::~HeldTimers() { SetTimersHeld(false); }

}  // namespace platform::driver
