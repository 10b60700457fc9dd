/*
 * Evens out the surplus of one multiple group over the chosen cells by moving guards, one at a
 * time or in chains, from fuller cells to emptier ones. BalanceGuardDuties sets up the run,
 * PrepareBalance fills the Balance tables, and Rebalance repeats rounds of MoveGuardFromCell until
 * a round moves nothing. Balance mirrors the working timetable, so each accepted placement must be
 * followed by an update of both the surplus and the lists. A snapshot taken after each successful
 * round is what an interrupted run goes back to.
 */
#include "runs/guard_balance.h"
#include "runs/run_shorthands.h"
#include "runs/runs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "runs/run_frame.h"
#include "runs/group_less_run.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "ui/period_selection.h"

namespace runs {
namespace {

constexpr int kBalanceGuardsUndo = 64;
constexpr int kBalanceGuardsCommand = 1167;
constexpr int kStrNoMultipleGroups = 16904;
constexpr int kStrNoGuardMoves = 16905;
constexpr int kStrBalanced = 16906;  // "Compensadas ", then a space and the count
constexpr int kStrGuards = 16907;    // " guardias"
constexpr int kTimetableKind = 6;
constexpr int kSaveAs = 3;
constexpr int kChosenPeriod = 2;

// A unit in a cell with exactly one entry whose groups are exactly the
// group, alone in its chain, without relations and not fixed.
bool IsMovableGuard(int unit, int group) {
  if (model::IsUnitInvalid(unit) || model::UnitCellInWorkingTimetable(unit) == model::kNoCell) return false;
  if (model::NextUnitInChain(unit) != unit || model::CountUnitRelations(unit) != 0) return false;
  if (model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunFixCode) return false;
  int entries = 0;
  bool onlyGroup = true;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    ++entries;
    int groups = 0;
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      ++groups;
      onlyGroup = onlyGroup && g == group;
    });
    // An entry without groups never reaches the inner test, so it is refused here, as is one that
    // names the group more than once.
    onlyGroup = onlyGroup && groups == 1;
  });
  return entries == 1 && onlyGroup;
}

// The state of one balancing. Surplus is meaningful for selected cells only; lists holds a row of
// `slots` unit numbers per cell, with 0 for an empty place. sourceSurplus belongs to the cell
// where the current chain began and stays the same through the recursion.
struct Balance {
  int group = 0;
  int slots = 0;  // K
  std::vector<int> surplus;
  std::vector<std::uint8_t> selected;
  std::vector<std::uint8_t> visited;
  std::vector<int> lists;  // K per cell
  std::vector<int> order;
  int sourceSurplus = 0;
  int moved = 0;

  int* ListOf(int cell) { return lists.data() + static_cast<std::size_t>(cell) * slots; }
  void DropGuardFromCellList(int unit, int cell) {
    int* list = ListOf(cell);
    // The place is emptied without closing the row up, so the slot numbers of the other guards
    // hold while a caller is walking the list.
    std::replace(list, list + slots, unit, 0);
    --surplus[cell];
  }
  void AddGuardToCellList(int unit, int cell) {
    int* list = ListOf(cell);
    int* empty = std::find(list, list + slots, 0);
    if (empty != list + slots) *empty = unit;
    ++surplus[cell];
  }
};

// Insertion with a halving search: selected cells first, larger surplus first.
void SortCellsBySurplus(Balance& b) {
  // Unselected cells come before nothing, so they gather at the end and the first entries are
  // exactly the selected cells. Equal surpluses keep cell order: surpluses 1, 3, 3 in selected
  // cells 0, 1, 2 give the order 1, 2, 0.
  auto before = [&](int a, int c) { return b.selected[a] && (!b.selected[c] || b.surplus[c] < b.surplus[a]); };
  b.order.assign(1, 0);
  for (int cell = 1; cell < Cells(); ++cell) {
    int low = 0;
    int high = static_cast<int>(b.order.size());
    while (low < high) {
      const int mid = (low + high) / 2;
      if (before(cell, b.order[mid])) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    b.order.insert(b.order.begin() + low, cell);
  }
}

int ClassOfFreeCell(int teacher, int cell) {
  int v = model::ClassifyFreeCell(cell / Periods(), cell % Periods(), model::kTeachers, teacher, 0);
  // Codes 4 and 5 fold onto 2 and 3. The caller only separates 1, larger values and the rest.
  if (v == 4 || v == 5) v -= 2;
  return v;
}

bool MoveGuardFromCell(Balance& b, int source) {
  if (b.visited[source]) return false;
  // Marked before anything is tried, so a chain cannot come back to this cell and the recursion
  // goes through each cell at most once in a round.
  b.visited[source] = 1;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(Cells()));
  for (int slot = 0; slot < b.slots; ++slot) {
    const int unit = b.ListOf(source)[slot];
    if (unit <= 0) continue;
    const int teacher = TeacherOfUnit(unit);
    const bool edge = IsAtTeacherBlockEdge(teacher, source) != 0;
    int out = unit;
    // The guard leaves the timetable before its cells are evaluated, so that its own placement
    // does not count against it. From here on each path must either place it elsewhere or put it
    // back.
    const int old = generator::RemoveUnit(out);
    generator::EvaluatePossibleSlots(unit, codes.data(), old, 0, Cells(), generator::kLevelAllCells, 0, nullptr);
    // The random start keeps the lowest cell numbers from being preferred whenever several
    // destinations would do.
    const int start = services::RandomBelow(Cells());
    for (int i = 0; i < Cells(); ++i) {
      const int d = (start + i) % Cells();
      services::StopWhenAsked();
      const int v = ClassOfFreeCell(teacher, d);
      // A guard with classes on both sides leaves a gap behind, so it may only go to a cell of
      // class 1; one at the edge of the block may also take the higher classes.
      if (!b.selected[d] || codes[d] != 0 || !(v == 1 || (v > 1 && edge))) continue;
      // A direct move must leave the destination below the starting surplus. From 5, a cell with 3
      // is accepted and both end at 4; a cell with 4 would only swap the two values, so it is left
      // to the chain below.
      if (b.surplus[d] + 1 < b.sourceSurplus) {
        if (generator::TryPlaceUnit(unit, d) == 0) {
          b.DropGuardFromCellList(unit, source);
          b.AddGuardToCellList(unit, d);
          return true;
        }
      } else if (b.surplus[d] <= b.sourceSurplus) {
        // Here the destination is level with the start or one below it, so one of its own guards
        // has to leave first. The deeper call compares with the same sourceSurplus, and when both
        // steps succeed this cell ends with the surplus it had.
        if (MoveGuardFromCell(b, d) && generator::TryPlaceUnit(unit, d) == 0) {
          b.DropGuardFromCellList(unit, source);
          b.AddGuardToCellList(unit, d);
          return true;
        }
        // The attempted chain may have changed placements, so the codes are worked out again
        // before further cells are tried.
        generator::EvaluatePossibleSlots(unit, codes.data(), old, 0, Cells(), generator::kLevelAllCells, 0, nullptr);
      }
    }
    // No destination was found: the guard returns to its old cell, and its list entry and surplus
    // were not touched.
    generator::PlaceUnit(out, old);
  }
  return false;
}

// The group's extra-cell values and its multiple-class entry no longer
// hold the moves back.
void ClearGroupExtraCells(int group) {
  model::WorkingTimetable& w = model::Working();
  if (std::uint8_t* row = GroupExtraCellRow(group)) std::fill_n(row, w.cellsPerWeek, 0);
  if (static_cast<std::size_t>(group) < w.base.multipleGroupExcess.size()) w.base.multipleGroupExcess[group] = 0;
}

int ChooseGroup() {
  if (model::MarkMultipleGroups() == 0) {
    services::ShowErrorById(kStrNoMultipleGroups);
    return -1;
  }
  const std::uint8_t* marks = model::ElementMarkArray();
  int first = 0;
  while (first < model::ElementCountOfKind(model::kGroups) && marks[first] == 0) ++first;
  // The chooser opens on the first marked group; a cancelled choice comes back as a negative
  // number, which the caller treats like the error above.
  return ChooseMarkedElement(model::kGroups, first);
}

// Steps 4 to 7: the tables of the cells and the lists of movable guards.
bool PrepareBalance(Balance& b) {
  b.surplus.assign(static_cast<std::size_t>(Cells()), 0);
  b.selected.assign(static_cast<std::size_t>(Cells()), 0);
  b.visited.assign(static_cast<std::size_t>(Cells()), 0);
  std::vector<std::uint8_t> movable(static_cast<std::size_t>(model::Working().units + 1), 0);
  for (int u = 1; u <= model::Working().units; ++u) {
    movable[u] = IsMovableGuard(u, b.group) ? 1 : 0;
    const int cell = model::UnitCellInWorkingTimetable(u);
    // Every valid placed unit of the group counts towards the surplus, whether it can be moved or
    // not.
    if (cell != model::kNoCell && !model::IsUnitInvalid(u) && model::GetUnitFieldByKind(u, model::kGroups, b.group)) ++b.surplus[cell];
  }
  if (ui::ChoosePeriods(services::ShellState().mainWindow, ui::kPeriodsAgainstGuards) < 1) return false;
  const std::uint8_t* chosen = model::ElementMarkArray();
  const std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(b.group));
  int largestExtra = 0, largestSurplus = 0;
  for (int c = 0; c < Cells(); ++c) {
    // The periods are chosen once for all days, and a cell where the group has a grid mark stays
    // out even when its period was chosen.
    b.selected[c] = chosen[c % Periods()] == kChosenPeriod && model::GetGridMark(grid, c / Periods(), c % Periods()) == 0;
    if (!b.selected[c]) {
      b.surplus[c] = 0;
      continue;
    }
    const int x = model::GetGroupExtraCell(b.group, c);
    largestExtra = std::max(largestExtra, x);
    largestSurplus = std::max(largestSurplus, b.surplus[c] - x);
    b.surplus[c] -= x;
  }
  // Must follow the loop above, which takes the extra-cell values into the surplus before they are
  // zeroed here.
  ClearGroupExtraCells(b.group);
  // Large enough for every unit of the group in a selected cell: a cell with 5 units and an extra
  // value of 2 has surplus 3, and the two maxima add up to at least 5.
  b.slots = largestExtra + largestSurplus;
  if (b.slots < 1) {
    services::ShowErrorById(kStrNoGuardMoves);
    return false;
  }
  generator::TotalTeacherGaps();
  b.lists.assign(static_cast<std::size_t>(Cells()) * b.slots, 0);
  bool any = false;
  for (int u = 1; u <= model::Working().units; ++u) {
    if (!movable[u]) continue;
    const int cell = model::UnitCellInWorkingTimetable(u);
    const int teacher = TeacherOfUnit(u);
    // With no gap to fill and classes on both sides, such a guard has no move that would be
    // accepted, so it is not listed.
    if (model::Working().placement.teacherGapCount[teacher] == 0 && !IsAtTeacherBlockEdge(teacher, cell)) continue;
    int* list = b.ListOf(cell);
    int* empty = std::find(list, list + b.slots, 0);
    // The row size is derived from selected cells only, so an unselected cell may run out of
    // places. That does not affect the search, which takes guards from selected cells alone.
    if (empty == list + b.slots) continue;
    *empty = u;
    any = true;
  }
  if (!any) services::ShowErrorById(kStrNoGuardMoves);
  return any;
}

void Rebalance(Balance& b) {
  const int selectedCells = static_cast<int>(std::count(b.selected.begin(), b.selected.end(), 1));
  bool again = true;
  // Each round ends at its first successful move, because the surpluses and so the order have
  // changed. Visited marks last for the whole round: a cell that gave nothing to an earlier source
  // is not tried again until the next one.
  while (again) {
    again = false;
    SortCellsBySurplus(b);
    std::fill(b.visited.begin(), b.visited.end(), 0);
    for (int i = 0; i < selectedCells && !again; ++i) {
      b.sourceSurplus = b.surplus[b.order[i]];
      if (!MoveGuardFromCell(b, b.order[i])) continue;
      // Saved only when a move or chain is complete, so a stop in the middle of a search does not
      // leave a guard out of the timetable.
      generator::SaveTimetableSnapshot(kStepSnapshot);
      b.moved += 2;
      model::MarkDataModified();
      again = true;
    }
  }
}

}  // namespace

int IsAtTeacherBlockEdge(int teacher, int cell) {
  const int period = cell % Periods();
  const PeriodRange range = TeacherShiftRange(teacher, period);
  // The pointer is moved back to the first period of the cell's day, so the row can be indexed by
  // period. The cell's own period is not looked at: with classes in periods 0, 1 and 3 of one
  // shift, period 2 gives 0 and period 3 gives 1.
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher) + (cell - period);
  bool before = false, after = false;
  for (int p = range.first; p < period; ++p) before = before || row[p] > 0;
  for (int p = period + 1; p <= range.last; ++p) after = after || row[p] > 0;
  return !before || !after ? 1 : 0;
}

int BalanceGuardDuties() {
  GroupLessRun frame(kBalanceGuardsUndo, kBalanceGuardsCommand);
  if (!frame.Build(2, 0)) return 0;
  Balance b;
  b.group = ChooseGroup();
  // The early returns rely on the frame's destructor to free the tables and restore the block
  // elements.
  if (b.group < 0 || !PrepareBalance(b)) return 0;
  files::ChooseDataFile(services::ShellState().mainWindow, kTimetableKind, kSaveAs);
  services::SeedRandom();
  // Taken before the first move, so that a run stopped before any success has a state to return
  // to.
  generator::SaveTimetableSnapshot(kStepSnapshot);
  if (!services::RunLongCommand(services::kRunPlaceChosenHours, [&] { Rebalance(b); })) {
    generator::RestoreTimetableSnapshot(kStepSnapshot);
  }
  // Reached after a stop as well: the moves completed by then are written and counted in the
  // notice.
  FinishRunWritePlacements(model::Working().base.unitCellTable.data(), kWriteTableAsGiven);
  services::ShowNoticeWithText(kStrBalanced, std::to_string(b.moved) + services::LoadResString(kStrGuards), ' ');
  return 0;
}

}  // namespace runs
