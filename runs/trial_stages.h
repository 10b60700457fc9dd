#pragma once
// The thirteen stages of "Probar horario" in their fixed order: the checks
// of the initial conditions and of the data (-7 .. -2), the units without a
// possible cell (-1), the clusters of related units (0), and the trial
// placements of elements and groups (1 .. 5). The dialog's list shows them
// in this order (item = stage + 7) under the names 14987 + stage.
#include <array>

#include "runs/group_trial_cells.h"
#include "runs/trial_state.h"

namespace runs {

// The message of a cluster of related units that cannot be placed.
constexpr int kClusterMessageCode = 5125;

using TrialStageFunction = int (*)(TrialRun&);

struct TrialStage {
  int stage;
  // kTrialStop to end the trial; nullptr while the stage is not available.
  TrialStageFunction run;
  // Stages 4 and 5 always start at their first group.
  bool resumesAtStep;
};

const std::array<TrialStage, 13>& TrialStages();

// The stages themselves.
int CheckInitialConditions(TrialRun& run);
int CheckSubjectData(TrialRun& run);
int CheckGroupData(TrialRun& run);
int CheckRoomData(TrialRun& run);
int CheckTeacherData(TrialRun& run);
int CheckBlockAndUnitData(TrialRun& run);
int FindImpossibleUnits(TrialRun& run);
int TryUnitClusters(TrialRun& run);
int TryGroupTimetables(TrialRun& run);
int TryRoomTimetables(TrialRun& run);
int TryTeacherTimetables(TrialRun& run);
int TryGroupCombinations(TrialRun& run);
int TryGroupsWithMeetings(TrialRun& run);

// The first parts of stage "Varios grupos": each set of diversification
// groups against its cells and its base groups, then the sets kept compared
// two by two. kTrialGoOn or kTrialStop.
int TryDiversificationSets(TrialRun& run, const GroupUnitLists& lists);

// Before the group stages (4 and 5): the ordinary groups whose data give
// them more classes than available cells.
int ReportGroupsBeyondTheirCells(TrialRun& run);

// Whether the group stages take the group: every group, or only the
// selected ones when the trial is restricted to a selection holding groups.
bool GroupRestrictionAllows(const TrialRun& run, int group);

}  // namespace runs
