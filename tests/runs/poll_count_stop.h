#pragma once
// A run stopped after a fixed number of polls and never by the clock: the
// run's poll counts down and stops the run once the count is spent, so a run
// with a fixed seed makes the same choices on every machine.
#include <cstdint>

#include "services/polling.h"

namespace runs_test {

// The polls a run gets before the stop.
inline int& PollsLeft() {
  static int left = 0;
  return left;
}

inline void StopWhenPollsRunOut() {
  if (--PollsLeft() < 0) throw services::RunStopped{};
}

// No limit of time: only the polls stop a run.
inline constexpr std::uint32_t kNoTimeLimit = 3600000;

}  // namespace runs_test
