/*
 * Compares the cells of groups, counts the meeting classes a unit must hold in a group's free
 * cells, and keeps one mark bit in the group records. The comparisons read timetable rows and
 * change nothing. The marks stay in the records until ClearGroupTrialMarks is called, so a new
 * search has to clear them before it marks its own groups.
 */
#include "runs/group_trial_cells.h"

#include <cstdint>

#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_cell_mask.h"
#include "model/model.h"
#include "units/links/diversification_sets.h"

namespace runs {
namespace {

constexpr std::uint8_t kGroupTrialMark = 0x01;

bool Available(int group, int cell) { return model::GetElementTimetableRow(model::kGroups, group)[cell] >= 0; }

int CountMeetingClasses(int unit) {
  int meetings = 0;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    // An entry of such a subject without a teacher is not counted as a meeting.
    if (e.teacher != 0 && model::SubjectFlag04(e.subject) != 0) ++meetings;
  });
  return meetings;
}

}  // namespace

int CompareGroupAvailableCells(int a, int b) {
  int count = 0;
  for (int c = 0; c < model::CellsPerWeek(); ++c) {
    const bool availableA = Available(a, c);
    // The first differing cell settles the answer. A result of 0 is therefore different from -1:
    // it means that both groups are available nowhere.
    if (availableA != Available(b, c)) return -1;
    count += availableA ? 1 : 0;
  }
  return count;
}

int CountMeetingsInGroupBlanks(int unit, int group) {
  if (unit < 1 || unit > model::UnitCount() || model::IsUnitInvalid(unit) != 0) return 0;
  const int meetings = CountMeetingClasses(unit);
  // With fewer than two meetings the count goes back as it is, without looking at the group's
  // cells.
  if (meetings <= 1) return meetings;
  if ((model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunFixCode) != 0) {
    const int cell = model::UnitCellInWorkingTimetable(unit);
    // A fixed unit cannot go elsewhere, so only its present cell is checked; without a valid cell
    // the result is 0.
    return cell != model::kNoCell && cell < model::CellsPerWeek() && units::GroupCellFree(group, cell) ? meetings
                                                                                                            : 0;
  }
  const std::vector<std::uint8_t> cells = model::CombineUnitElementCells(unit);
  for (int c = 0; c < model::CellsPerWeek(); ++c) {
    // Cells with a nonzero code are closed to the unit and are passed over. If every cell is
    // closed, nothing contradicts the group and the full count is returned.
    if (cells[static_cast<std::size_t>(c)] == 0 && !units::GroupCellFree(group, c)) return 0;
  }
  return meetings;
}

void ClearGroupTrialMarks() {
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    // Only bit 0 is cleared, as the other bits of the byte are not this mark's.
    model::GroupRecord(g)[model::kMarkByteOffset] &= static_cast<std::uint8_t>(~kGroupTrialMark);
  }
}

void MarkGroup(int group) { model::GroupRecord(group)[model::kMarkByteOffset] |= kGroupTrialMark; }

bool IsGroupTrialMarked(int group) {
  return (model::MarkByte(model::GroupRecord(group)) & kGroupTrialMark) != 0;
}

}  // namespace runs
