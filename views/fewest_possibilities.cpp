#include "views/fewest_possibilities.h"

#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/position_searches.h"
#include "views/possibilities.h"
#include "views/unit_list.h"
#include "views/unit_move.h"

namespace views {
namespace {

constexpr int kFewestPossibilities = 2571;
constexpr int kListRowWithFewestCells = 1819;
constexpr int kStrNotAllPeriods = 4860;
constexpr int kGroupCodesLevel = 1;
constexpr int kNoCount = 1 << 30;

bool IsUnplaced(int unit) { return model::UnitCellInWorkingTimetable(unit) == model::kNoCell; }

// The count of a unit, with the step counters reset and UnitUnderEvaluation naming it.
int CountEvaluated(PossibilityScope& scope, int unit) {
  scope.PrepareEvaluation(unit);
  return CountPossibleCells(unit);
}

// Some link of the unit's chain, followed from the unit, carries the leading mark.
bool HasLeadingMark(int unit) {
  int member = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    const int link = model::GetUnitChainLink(member);
    if ((link & model::kLastMark) != 0) return true;
    member = link & 0x7FFF;
    if (member == unit || member <= 0) return false;
  }
  return false;
}

// The unit list's rows worth evaluating: a unit with a leading mark, one
// that differs from the selected row's unit or has a chain of another
// length, and the last row visited.
bool IsTakenListUnit(int unit, int selectedUnit, bool lastRow) {
  return lastRow || HasLeadingMark(unit) || model::UnitEntriesDiffer(unit, selectedUnit) != 0 ||
         model::CountChainUnits(unit) != model::CountChainUnits(selectedUnit);
}

// GoToUnitWithFewestCells: from the unit after the cursor unit over every
// valid unplaced unit, the leading unit of its chain with the fewest cells
// (the first met among equals); the unit list closes and the editor goes there.
void GoToUnitWithFewestCells() {
  const int units = model::UnitCount();
  const int from = Editor().cursorUnit;
  int best = 0;
  int fewest = kNoCount;
  {
    PossibilityScope scope(0);
    for (int step = 1; step <= units; ++step) {
      const int unit = (from + step - 1) % units + 1;
      if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) || !IsUnplaced(unit)) continue;
      const int leading = model::LeadingUnitOfChain(unit);
      const int count = CountEvaluated(scope, leading);
      if (count < fewest) {
        fewest = count;
        best = leading;
      }
    }
  }
  if (best == 0) return;
  if (Editor().unitList != 0) HideUnitList();
  GoToUnit(best);
}

// GoToGroupCellWithFewestOptions: over the free cells of the tight groups
// from the cell after the cursor, the lowest slot code; 0 ends at once.
void GoToGroupCellWithFewestOptions() {
  EditorState& e = Editor();
  if (ShownPeriodCount() < model::PeriodsPerDay()) services::ShowNoticeById(kStrNotAllPeriods);
  const model::ByteTable& tight = model::Working().base.groupFullMarks;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(model::CellsPerWeek()));
  std::vector<std::uint8_t> counts(generator::kPossibilityCounts + 1);
  int codesOf = -1;
  int lowest = kNoCount;
  int bestGroup = -1;
  int bestCell = -1;
  const int periods = model::PeriodsPerDay();
  WalkSearchCells(model::kGroups, e.currentElement, e.cursorDay, e.firstRow + e.cursorRow, [&](int group, int day, int period) {
    if (static_cast<std::size_t>(group) >= tight.size() || tight[static_cast<std::size_t>(group)] == 0) return false;
    const int cell = day * periods + period;
    if (model::GetElementTimetableRow(model::kGroups, group)[cell] != 0) return false;
    if (codesOf != group) {
      generator::BuildGroupSlotCodes(group, codes.data(), counts.data(), kGroupCodesLevel);
      codesOf = group;
    }
    const int code = codes[static_cast<std::size_t>(cell)];
    if (code < lowest) {
      lowest = code;
      bestGroup = group;
      bestCell = cell;
    }
    return code == 0;
  });
  if (bestGroup < 0) return;
  ScrollViewToCell(bestCell / periods, bestCell % periods);
  e.currentElement = bestGroup;
  if (e.groupCodeMode < 0) e.groupCodeMode = kGroupCodesLevel;
  SelectEditorElement();
  UpdateEditorCheckMarks();
}

// SelectUnitWithFewestCells: among the rows after the selected one, those
// taken by the unit list's rule, the one whose unit has the fewest cells;
// when none has fewer than the selected row's unit, the first with as many.
void SelectUnitWithFewestCells() {
  const int rows = UnitListRowCount();
  const int selected = UnitListSelectedRow();
  const int first = UnitListRowUnit(selected);
  if (rows <= 0 || first <= 0 || !IsUnplaced(first)) return;
  PossibilityScope scope(0);
  const int c0 = CountEvaluated(scope, first);
  int fewest = c0;
  int fewestRow = -1;
  int equalRow = -1;
  for (int step = 1; step < rows; ++step) {
    const int row = (selected + step) % rows;
    const int unit = UnitListRowUnit(row);
    if (unit <= 0 || !IsTakenListUnit(unit, first, step == rows - 1)) continue;
    const int count = CountEvaluated(scope, unit);
    if (count < fewest) {
      fewest = count;
      fewestRow = row;
    } else if (count == c0 && equalRow < 0) {
      equalRow = row;
    }
  }
  const int chosen = fewestRow >= 0 ? fewestRow : equalRow;
  if (chosen >= 0) SelectUnitListRow(chosen);
}

}  // namespace

bool RunFewestPossibilitiesCommand(int command) {
  const EditorState& e = Editor();
  if (command == kListRowWithFewestCells) {
    if (e.unitList != 0) SelectUnitWithFewestCells();
    return true;
  }
  if (command != kFewestPossibilities || MoveUnderWay(e.moveMode) || e.moveMode >= kRoomModeFirst) return command == kFewestPossibilities;
  if (e.currentKind == model::kTeachers) {
    GoToUnitWithFewestCells();
  } else if (e.currentKind == model::kGroups && e.unitList == 0) {
    GoToGroupCellWithFewestOptions();
  }
  return true;
}

}  // namespace views
