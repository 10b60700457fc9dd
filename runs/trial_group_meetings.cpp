// Stage "Grupos y reuniones" of "Probar horario": a group's classes, the
// classes of every group with the same available cells, and the meetings
// that can only be held while the group is free must all fit in the cells
// available to the group.
#include <algorithm>
#include <vector>

#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "runs/conflict_set.h"
#include "runs/group_findings.h"
#include "runs/group_trial_cells.h"
#include "runs/trial_stages.h"

namespace runs {
namespace {

constexpr int kGroupsAndMeetingsFinding = 23;

bool AnyGroupSelected() {
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    if (model::IsElementInPlacingSelection(model::kGroups, g)) return true;
  }
  return false;
}

// Marks the meetings held in the group's free cells and the units of the
// groups with the group's available cells, which become covered.
void MarkGroupAndMeetings(TrialRun& run, int g, const GroupUnitLists& lists, std::vector<bool>& covered) {
  std::fill(run.unitMarks.begin(), run.unitMarks.end(), 0);
  for (int u = 1; u < static_cast<int>(run.unitMarks.size()); ++u) {
    if (CountMeetingsInGroupBlanks(u, g) > 1) run.unitMarks[static_cast<std::size_t>(u)] = setup::kConflictFlagged;
  }
  for (int h = 0; h < static_cast<int>(lists.size()); ++h) {
    if (covered[static_cast<std::size_t>(h)] || model::IsMultipleGroup(h) != 0) continue;
    if (h != g && CompareGroupAvailableCells(h, g) == -1) continue;
    for (const int u : lists[static_cast<std::size_t>(h)]) run.unitMarks[static_cast<std::size_t>(u)] = setup::kConflictFlagged;
    covered[static_cast<std::size_t>(h)] = true;
  }
}

}  // namespace

bool GroupRestrictionAllows(const TrialRun& run, int group) {
  return !run.onlySelection || !AnyGroupSelected() || model::IsElementInPlacingSelection(model::kGroups, group);
}

int TryGroupsWithMeetings(TrialRun& run) {
  const GroupUnitLists lists = BuildGroupWorkArrays();
  std::vector<bool> covered(lists.size(), false);
  for (int p = 0; p < static_cast<int>(lists.size()); ++p) {
    const int g = model::ElementAtOrderPosition(model::kGroups, p);
    if (!GroupRestrictionAllows(run, g)) continue;
    ShowTrialStep(run, p);
    if (covered[static_cast<std::size_t>(g)] || model::IsMultipleGroup(g) != 0) continue;
    const int available = CompareGroupAvailableCells(g, g);
    if (available <= 0) continue;
    MarkGroupAndMeetings(run, g, lists, covered);
    int needed = 0;
    if (FindLargestConflictSet(run.unitMarks, 0, &needed) == 0 || needed <= available) continue;
    setup::GroupFinding finding;
    finding.a = g;
    finding.b = needed;
    finding.d = available;
    finding.code = kGroupsAndMeetingsFinding;
    if (ReportGroupFinding(finding, {g}, &run.unitMarks) == kTrialStop) return kTrialStop;
  }
  return kTrialGoOn;
}

}  // namespace runs
