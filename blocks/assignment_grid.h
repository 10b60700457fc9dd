#pragma once
// The teacher-to-group assignment grid (ProgHorAsgPro): the groups with the
// measures of the last automatic assignment, now and before its
// improvement, and the week of the chosen group with its cell counts.

namespace blocks {

constexpr int kAssignmentGroupList = 25;
constexpr int kAssignmentCellGrid = 24;
constexpr int kAssignmentPlacementRecord = 11;

// Opens the window over the measures the run left; they are freed when it
// closes.
void OpenAssignmentGrid();
// Whether a command of the window's menu or keys reaches an action.
bool AssignmentGridCommandBuilt(int id);

}  // namespace blocks
