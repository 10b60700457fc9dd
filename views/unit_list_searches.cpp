#include "views/unit_list_searches.h"

#include <string>

#include "model/model.h"
#include "model/records/period_time_text.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "views/command_ids.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/possibilities.h"
#include "views/string_ids.h"
#include "views/unit_list.h"
#include "views/unit_move.h"
#include "views/unit_states.h"

namespace views {
namespace {

constexpr int kFirstUnit = 1817;     // + 4096 x level, levels 0-6
constexpr int kFirstUnitKey = 2457;  // + 4096 x level, levels 0-5
constexpr int kRowWithFewestCells = 1819;
constexpr int kAllLevels = 6;
constexpr int kStrFirstUnit = 4414;
constexpr int kStrPutCursor = 4415;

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

// The period joins the shown periods (in order) when it is not shown; the
// rows start at the first and the cursor goes to its row.
void ShowCursorAtPeriod(int period) {
  EditorState& e = Editor();
  std::uint8_t* header = model::Model().header.data();
  if (ShownIndexOfPeriod(period) < 0) {
    const int count = ShownPeriodCount();
    int at = count;
    while (at > 0 && ShownPeriod(at - 1) > period) {
      services::WriteI32(header + model::kShownPeriodsOffset + 4 * at, ShownPeriod(at - 1));
      --at;
    }
    services::WriteI32(header + model::kShownPeriodsOffset + 4 * at, period);
    services::WriteI32(header + model::kShownPeriodCountOffset, count + 1);
  }
  e.firstRow = 0;
  e.cursorRow = ShownIndexOfPeriod(period);
  CurrentCellFromView();
  const platform::WindowHandle pane = EditorChild(kUnitPane);
  if (pane != platform::kNoWindow) platform::InvalidateWindow(pane);
  RelayoutEditor();
}

// The member's chain can start at the cursor cell: the row is selected, and
// when its leading unit starts at another period the user may go there.
bool TryRowAtCursor(int row, int unit) {
  const EditorState& e = Editor();
  int firstLeader = 0;
  int member = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    int leading = member;
    const int start = ChainStartPeriod(leading, e.cursorPeriod, e.cursorDay, unit);
    if (start >= 0) {
      if (leading == firstLeader) return false;
      if (firstLeader == 0) firstLeader = leading;
      if (CanLeaderStartAt(leading, e.cursorDay, start)) {
        SelectUnitListRow(row);
        if (start == e.cursorPeriod) return true;
        const std::string text =
            services::LoadResString(kStrFirstUnit) + std::to_string(leading) + "\n" + model::FormatPeriodTimeText(start);
        if (services::AskYesNoWithLines(kStrPutCursor, services::kStyleQuestion | services::kStyleSecondDefault, 0, text) ==
            platform::kAnswerYes) {
          ShowCursorAtPeriod(start);
          for (int r = 0; r < UnitListRowCount(); ++r) {
            if (UnitListRowUnit(r) == leading) SelectUnitListRow(r);
          }
        }
        return true;
      }
    }
    member = model::NextUnitInChain(member);
    if (member == unit || member <= 0) return false;
  }
  return false;
}

// FindFirstUnitToPlace: level by level, the rows after the selected one
// (those the rule takes) whose chain can start at the cursor cell.
int FindFirstUnitToPlace(int level) {
  const int rows = UnitListRowCount();
  if (rows <= 0) return 0;
  const bool widen = (services::pref::Byte(kPrefPossibilities) & kWidenFirstRelaxation) != 0;
  const int selected = UnitListSelectedRow();
  const int selectedUnit = UnitListRowUnit(selected);
  PossibilityScope scope(0);
  const int first = level == kAllLevels ? 0 : level;
  const int last = level == kAllLevels ? kAllLevels - 1 : level;
  for (int lv = first; lv <= last; ++lv) {
    scope.RelaxForListLevel(lv, widen);
    for (int step = 1; step <= rows; ++step) {
      const int row = (selected + step + rows) % rows;
      const int unit = UnitListRowUnit(row);
      if (unit <= 0 || !IsTakenListUnit(unit, selectedUnit, step == rows)) continue;
      if (TryRowAtCursor(row, unit)) return 1;
    }
  }
  services::ShowErrorById(kStrDataNotFound);
  return 0;
}

}  // namespace

namespace {

bool IsFirstUnitSearch(int command) {
  const int base = command & 0xFFF;
  const int level = command >> kKindShift;
  return (base == kFirstUnit && level <= kAllLevels) || (base == kFirstUnitKey && level < kAllLevels);
}

}  // namespace

bool IsUnitListSearchCommand(int command) { return command == kRowWithFewestCells || IsFirstUnitSearch(command); }

bool RunUnitListSearchCommand(int command) {
  const EditorState& e = Editor();
  const int level = command >> kKindShift;
  if (command == kRowWithFewestCells) {
    if (e.unitList != 0) SelectUnitWithFewestCells();
    return true;
  }
  if (!IsFirstUnitSearch(command)) return false;
  if (e.unitList != 0 && !MoveUnderWay(e.moveMode) && e.currentKind == model::kGroups && !IsMultipleElement(model::kGroups, e.currentElement)) {
    FindFirstUnitToPlace(level);
  }
  return true;
}

}  // namespace views
