// Local date and time and the millisecond tick count, or the test driver's
// fixed clock when one is set.
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/os.h"
#include "platform/internal/os_hooks.h"

namespace platform {
namespace {

// Reads the system clocks unless SetClockSource has stored replacements, which hold for the whole
// process. LocalNow, TickCount and SleepMilliseconds each look for their own function there, so a
// test can replace one and leave the others real. LocalTimeFromSeconds always uses the system's
// time zone.
ClockSource& Source() {
  static ClockSource source;
  return source;
}

}  // namespace

void SetClockSource(ClockSource source) { Source() = std::move(source); }

LocalTime LocalNow() {
  if (Source().localNow) return Source().localNow();
  timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  LocalTime local = LocalTimeFromSeconds(now.tv_sec);
  local.millisecond = static_cast<int>(now.tv_nsec / 1000000);
  return local;
}

LocalTime LocalTimeFromSeconds(std::int64_t secondsSince1970) {
  const auto seconds = static_cast<std::time_t>(secondsSince1970);
  std::tm t {};
  localtime_r(&seconds, &t);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec, 0};
}

std::uint32_t TickCount() {
  if (Source().tickCount) return Source().tickCount();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  // Unsigned subtraction still works across the wrap: 5 - 4294967290 gives 11 milliseconds.
  return static_cast<std::uint32_t>(ms.count());
}

void SleepMilliseconds(std::uint32_t milliseconds) {
  if (Source().sleep) {
    Source().sleep(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
