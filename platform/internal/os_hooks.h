#pragma once
// Hooks between the operating-system services and the test driver: a fixed
// clock, held window timers, a recorder of browser requests and a program
// folder of a test program's own. Set only by platform/testing.
#include <cstdint>
#include <filesystem>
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

// While held, window timers do not fire on their own (StartTimer still
// starts them; a test sends their message when a step should run).
void SetTimersHeld(bool held);
bool TimersHeld();

// When set, OpenInBrowser hands every request to it and returns its answer.
using BrowserRecorder = std::function<bool(std::string_view addressOrPath)>;
void SetBrowserRecorder(BrowserRecorder recorder);

// When set, ProgramFolder answers this folder; an empty path gives the
// folder of the installed program (or the user's data folder) back.
void SetProgramFolderOverride(std::filesystem::path folder);

}  // namespace platform
