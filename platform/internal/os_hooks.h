#pragma once
// Hooks between the operating-system services and the test driver: a fixed
// clock and a recorder of browser requests. Set only by platform/testing.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/os.h"

namespace platform {

struct ClockSource {
  std::function<LocalTime()> localNow;
  std::function<std::uint32_t()> tickCount;
  // Waiting: the fixed clock moves on by the milliseconds instead.
  std::function<void(std::uint32_t)> sleep;
};
// An empty source gives the real clock back.
void SetClockSource(ClockSource source);

// When set, OpenInBrowser hands every request to it and returns its answer.
using BrowserRecorder = std::function<bool(std::string_view addressOrPath)>;
void SetBrowserRecorder(BrowserRecorder recorder);

}  // namespace platform
