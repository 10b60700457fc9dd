#pragma once
// A run of a teacher's classes from one class on to the later periods of
// its shift, joined by the same rule as the runs of subject_runs.h.
#include <cstdint>
#include <functional>

namespace generator {

// The run that starts with the teacher's class at the period and goes on
// while `joins` accepts the units met; its length in classes.
int ForwardRunLength(int teacher, const std::int16_t* dayRow, int period, int shift, const std::function<bool(int unit)>& joins);

}  // namespace generator
