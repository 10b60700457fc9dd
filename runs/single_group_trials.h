#pragma once
// The checks of "Varios grupos" that take one group at a time: an ordinary
// group with a full week against the meetings held in its free cells, and a
// multiple group against the most cells it may take, alone, with the
// ordinary groups inside it, and beside each later multiple group.
#include "runs/group_trial_cells.h"
#include "runs/trial_state.h"

namespace runs {

// A group with this many units or more takes no part in the group trials.
constexpr int kMostGroupUnits = 253;

// The group at display position `position`; kTrialGoOn or kTrialStop.
int TrySingleGroup(TrialRun& run, const GroupUnitLists& lists, int group, int position);

}  // namespace runs
