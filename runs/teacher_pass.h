#pragma once
// The teacher pass of one gap-removal cycle: every teacher in turn, chosen
// from the rest of the visit order by most gaps, at random or among the
// teachers the cycle's removals touched, has its free window cells tried as
// targets of gap moves.
#include "runs/gap_run_state.h"

namespace runs {

enum class PassEnd { kDone, kRestart };

// Runs the pass of the state's routine; kRestart when a new minimum (or a
// total beyond the routine's slack) asks for the next cycle at once.
PassEnd RunTeacherPass(GapRunState& g);

}  // namespace runs
