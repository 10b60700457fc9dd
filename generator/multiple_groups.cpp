#include "generator/multiple_groups.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/linked_units.h"
#include "generator/run_state.h"
#include "generator/unit_entry_queries.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "services/random.h"

namespace generator {
namespace {

// What a multiple group lacks at a cell: a final result, or rows to free at
// the cell to free.
struct GroupFit {
  int result = 0;   // final when lacking is 0
  int lacking = 0;  // rows to free
  int cell = 0;     // the cell to free them at
  int mark = 0;     // the group's mark at the asked cell, kept in test-only mode
};

// The rows the group may use: its declared rows, or all its rows while the
// editor works, at level 2 (unless the run keeps level 2 strict) or while
// the group is below the excess it started the run with.
int GroupCapacity(int group) {
  const int rows = GroupExtraRows(group);
  const int declared = GroupDeclaredRows(group);
  if (rows == declared || model::CurrentRunOptions().editorFlag) return rows;
  const RunState& run = Run();
  if (run.placingLevel == 2 && !run.levelTwoSwitch) return rows;
  const int atStart = At(run.groupExcessAtStart, group);
  return model::SumGroupRowExcess(group) < atStart ? rows : declared;
}

int ClassesAt(int group, int cell) { return CellOf(model::kGroups, group, cell); }

// A cell where the group has more classes than its per-cell limit, searched
// from a random cell; the given cell when there is none.
int OverfullCell(int group, int cell) {
  const int cells = model::Working().cellsPerWeek;
  const int start = services::RandomBelow(cells);
  for (int i = 0; i < cells; ++i) {
    const int c = (start + i) % cells;
    if (ClassesAt(group, c) > model::GetGroupExtraCell(group, c)) return c;
  }
  return cell;
}

GroupFit FitMultipleGroup(int group, int cell, int rows, bool testOnly) {
  GroupFit fit;
  fit.cell = cell;
  if (GroupFirstExtraRow(group) == 0) return fit;
  const int capacity = GroupCapacity(group);
  if (capacity < rows) {
    fit.result = kGroupTooSmall;
    return fit;
  }
  int classes = ClassesAt(group, cell);
  if (classes < 0) {
    if (!testOnly) {
      fit.result = classes;
      return fit;
    }
    fit.mark = classes;
    classes = 0;
  }
  const int lacking = rows + classes - capacity;
  const int limit = model::GetGroupExtraCell(group, cell);
  const int room = classes < limit ? std::min(rows, limit - classes) : 0;
  const int spare = MultipleGroupSpareClasses(group);
  const bool withinLimits = spare < 1 || spare - room <= GroupPendingClasses(group) - rows || classes + rows <= limit ||
                            spare <= limit - classes || lacking > 0;
  if (withinLimits) {
    fit.lacking = std::max(lacking, 0);
    fit.result = fit.lacking == 0 ? fit.mark : 0;
    return fit;
  }
  // The classes would pass the cell's limit while the spare classes are
  // needed elsewhere: a class must leave a cell that is over its limit.
  if (testOnly) {
    fit.result = kNothingToDisplace;
    return fit;
  }
  fit.cell = OverfullCell(group, cell);
  if (ClassesAt(group, fit.cell) <= 0) {
    fit.result = kNothingToDisplace;
    return fit;
  }
  fit.lacking = 1;
  return fit;
}

template <typename Visit>
void ForEachRowUnit(int group, int cell, Visit visit) {
  const int first = GroupFirstExtraRow(group);
  for (int r = 0; r < GroupExtraRows(group); ++r) visit(r, CellOf(model::kGroups, first + r, cell));
}

// The rows of the group held by units that may be moved.
int MovableRows(int group, int cell) {
  int movable = 0;
  ForEachRowUnit(group, cell, [&](int, int unit) {
    if (unit > 0 && !IsUnitKept(unit)) movable += CountGroupUseInUnit(group, unit);
  });
  return movable;
}

int KeptUnitByFixLetter(int group, int cell) {
  for (const char letter : {'f', 'F', 'J'}) {
    int found = 0;
    ForEachRowUnit(group, cell, [&](int, int unit) {
      if (found == 0 && unit > 0 && IsUnitKept(unit) && model::GetUnitCodeLetter(unit) == letter) found = unit;
    });
    if (found != 0) return found;
  }
  return kNothingToDisplace;
}

}  // namespace

int MovableUnitOfGroupAt(int group, int cell) {
  const int rows = GroupExtraRows(group);
  const int first = GroupFirstExtraRow(group);
  if (first == 0) {
    const int unit = CellOf(model::kGroups, group, cell);
    return unit > 0 && !IsUnitKept(unit) ? unit : 0;
  }
  const int start = services::RandomBelow(rows);
  for (int i = 0; i < rows; ++i) {
    const int unit = CellOf(model::kGroups, first + (start + i) % rows, cell);
    if (unit > 0 && !IsUnitKept(unit)) return unit;
  }
  return 0;
}

int MultipleGroupCellCode(int group, int cell, int rows, bool keepMarked) {
  const GroupFit fit = FitMultipleGroup(group, cell, rows, keepMarked);
  if (fit.lacking == 0) return fit.result;
  return MovableRows(group, fit.cell) < fit.lacking ? 2 : 1;
}

int FindMultipleGroupBlocker(int group, int cell, int rows, bool testOnly) {
  const GroupFit fit = FitMultipleGroup(group, cell, rows, testOnly);
  if (fit.lacking == 0) return fit.result;
  if (MovableRows(group, fit.cell) < fit.lacking) return KeptUnitByFixLetter(group, fit.cell);
  const int unit = MovableUnitOfGroupAt(group, fit.cell);
  return unit != 0 ? unit : kNothingToDisplace;
}

void RecordGroupExcessAtStart() {
  RunState& run = Run();
  run.groupExcessAtStart.assign(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)), 0);
  const int groups = static_cast<int>(run.groupExcessAtStart.size());
  for (const std::uint8_t g : Base().overfullMultipleGroupList) {
    if (g >= groups) break;
    run.groupExcessAtStart[g] = static_cast<std::int16_t>(model::SumGroupRowExcess(g));
  }
  if (model::Condition(model::kWordDayRelationWidening) & model::kDayWideningBits) {
    run.linkedUnitsOnOtherDaysAtStart = CountLinkedUnitsOnOtherDays();
  }
}

}  // namespace generator
