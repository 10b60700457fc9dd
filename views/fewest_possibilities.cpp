/*
 * Finds the tightest spot of the timetable and takes the editor there. The current kind picks the
 * search: teachers lead to the unplaced units, groups to the free cells of tight groups while the
 * unit list is closed. Both searches start after the cursor, replace the best only by a strictly
 * lower count, and leave the editor where it is when nothing qualifies.
 */
#include "views/fewest_possibilities.h"

#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "views/command_ids.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/position_searches.h"
#include "views/possibilities.h"
#include "views/string_ids.h"
#include "views/unit_list.h"
#include "views/unit_move.h"
#include "views/unit_states.h"

namespace views {
namespace {

constexpr int kGroupCodesLevel = 1;
constexpr int kNoCount = 1 << 30;

// GoToUnitWithFewestCells: from the unit after the cursor unit over every
// valid unplaced unit, the leading unit of its chain with the fewest cells
// (the first met among equals); the unit list closes and the editor goes there.
void GoToUnitWithFewestCells() {
  const int units = model::UnitCount();
  const int from = Editor().cursorUnit;
  int best = 0;
  int fewest = kNoCount;
  {
    // The block closes the scope before the unit list is hidden and the editor moves.
    PossibilityScope scope(0);
    for (int step = 1; step <= units; ++step) {
      // Goes once round the units, which count from 1, and ends on the cursor unit itself: with 10
      // units and the cursor on 8 the order is 9, 10, 1 and so on up to 8.
      const int unit = (from + step - 1) % units + 1;
      if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) || !IsUnplaced(unit)) continue;
      const int leading = model::LeadingUnitOfChain(unit);
      scope.PrepareEvaluation(leading);
      const int count = CountPossibleCells(leading);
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
  // The notice does not stop the search.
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
    // Codes are built for a whole group at once and kept while the walk stays in that group, so
    // its other cells need only a lookup.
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
  // Turns the group codes on if they were off; a mode already chosen is kept.
  if (e.groupCodeMode < 0) e.groupCodeMode = kGroupCodesLevel;
  SelectEditorElement();
  UpdateEditorCheckMarks();
}

}  // namespace

bool RunFewestPossibilitiesCommand(int command) {
  const EditorState& e = Editor();
  // During a move or in a room mode nothing is searched, yet the command still counts as handled;
  // other commands return false.
  if (command != kFewestPossibilities || MoveUnderWay(e.moveMode) || e.moveMode >= kRoomModeFirst) return command == kFewestPossibilities;
  if (e.currentKind == model::kTeachers) {
    GoToUnitWithFewestCells();
  } else if (e.currentKind == model::kGroups && e.unitList == 0) {
    GoToGroupCellWithFewestOptions();
  }
  return true;
}

}  // namespace views
