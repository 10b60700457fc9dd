/*
 * Holds the table that pairs the stage numbers, rising from -7 to 5, with their check or trial
 * functions and the flag for resuming at a step. It is built on the first call, and callers share
 * it by const reference.
 */
#include "runs/trial_stages.h"

namespace runs {

const std::array<TrialStage, 13>& TrialStages() {
  static const std::array<TrialStage, 13> stages = {{
      {-7, CheckInitialConditions, true},
      {-6, CheckSubjectData, true},
      {-5, CheckGroupData, true},
      {-4, CheckRoomData, true},
      {-3, CheckTeacherData, true},
      {-2, CheckBlockAndUnitData, true},
      {-1, FindImpossibleUnits, true},
      {0, TryUnitClusters, true},
      {1, TryGroupTimetables, true},
      {2, TryRoomTimetables, true},
      {3, TryTeacherTimetables, true},
      {4, TryGroupCombinations, false},
      {5, TryGroupsWithMeetings, false},
  }};
  return stages;
}

}  // namespace runs
