// The unit list of the editor: filling it with the units not placed (the
// placing selection first) or those of a cell, the chain statistics of box
// 37, closing it, starting the move of a row's unit by key, double click or
// drag, and choosing a row by its initial.
#include "views/unit_list.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "views/editor_commands.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/move_format_change.h"
#include "views/move_internal.h"
#include "views/string_ids.h"
#include "views/unit_move.h"

namespace views {
namespace {

constexpr int kChainStatsBox = 37;

platform::WindowHandle UnitListWindow() { return EditorChild(kUnitList); }

// The list that UnitListProc stands in front of. A list control's own
// procedure may be empty, so the saved procedure cannot tell whether the
// list is subclassed.
platform::WindowHandle& SubclassedList() {
  static platform::WindowHandle list = platform::kNoWindow;
  return list;
}

void RepaintFrameArea(const platform::Rect& r) {
  if (Editor().frame != platform::kNoWindow) platform::InvalidateArea(Editor().frame, r);
}

int UnitOfRowText(const std::string& text) {
  // A row too short to reach the unit column gives 0, which the callers treat as no unit.
  if (text.size() <= kUnitColumn) return 0;
  return std::atoi(text.c_str() + kUnitColumn);
}

// For each chain, counted at its first listed unit: n listed units of a
// chain of more than one add n to a; an odd n adds 1 to b.
void CountChainStatistics(const std::vector<int>& units) {
  EditorState& e = Editor();
  e.chainStatsA = 0;
  e.chainStatsB = 0;
  // With three units of one chain and one single unit listed, a becomes 3 and b becomes 2, since
  // both 3 and 1 are odd.
  for (std::size_t i = 0; i < units.size(); ++i) {
    bool counted = false;
    int n = 1;
    for (std::size_t j = 0; j < units.size(); ++j) {
      if (j == i || model::AreUnitsInSameChain(units[i], units[j]) == 0) continue;
      // An earlier unit of the same chain means that the chain was counted there.
      if (j < i) counted = true;
      ++n;
    }
    if (counted) continue;
    if (n > 1) e.chainStatsA += n;
    if (n % 2 == 1) ++e.chainStatsB;
  }
  RepaintFrameArea(e.boxes[kChainStatsBox]);
}

// The pointer moved with the button held: past half a character from the
// press, the pressed row's unit is taken and dragged.
bool DragRow(const platform::Message& m) {
  EditorState& e = Editor();
  if (e.floatingCell != platform::kNoWindow || e.moveMode != 0 || e.inconsistentPlacements != 0) return false;
  if (e.pendingListRow == 0) {
    const int row = platform::ListItemFromPoint(m.window, m.point);
    if (row < 0) return false;
    // Stored as row + 1, so that 0 can mean that no press is pending.
    e.pendingListRow = row + 1;
    e.pendingListPoint = m.point;
    return false;
  }
  if (std::abs(m.point.x - e.pendingListPoint.x) <= FixedCharWidth() / 2 &&
      std::abs(m.point.y - e.pendingListPoint.y) <= FixedLineHeight() / 2) {
    return false;
  }
  SetFormatChangeFlag((m.modifiers & platform::mod::kShift) != 0);
  // The pointer may have reached another row by now, so the pressed row is selected again before
  // its unit is read.
  platform::SetListCurrent(m.window, e.pendingListRow - 1);
  const int unit = SelectedUnitListUnit();
  // StartMoveFromUnitList refuses a unit that is not the cursor unit, so this must be set first.
  e.cursorUnit = unit;
  RepaintEditorGrids();
  if (ConfirmLastConsecutiveRemoval(unit) != 0 && StartMoveFromUnitList(0) != 0) {
    const platform::Point at = platform::ToClient(e.frame, platform::ToScreen(m.window, m.point));
    const int left = at.x - e.grabOffset.x;
    const int top = at.y - e.grabOffset.y;
    platform::MoveWindowTo(e.floatingCell, {left, top, left + e.geometry.zoomedCellWidth,
                                            top + std::max(1, e.chainLengthShown) * e.geometry.zoomedCellHeight});
    platform::ShowWindowAs(e.floatingCell, platform::ShowMode::ShowNoActivate);
    platform::CaptureMouse(e.frame);
    // The edge zones start as already used, so none scrolls until the pointer has been outside it.
    e.edgeFlags = kAllEdges;
    return true;
  }
  // After a refusal the press is forgotten, and the next move with the button down starts a new
  // one.
  e.pendingListRow = 0;
  SetFormatChangeFlag(false);
  return false;
}

std::intptr_t UnitListProc(const platform::Message& m) {
  EditorState& e = Editor();
  switch (m.id) {
    // A release ends the pending press, and the message still goes on to the list's own procedure.
    case platform::Msg::LeftButtonUp: e.pendingListRow = 0; break;
    case platform::Msg::MouseMove:
      if ((m.modifiers & platform::mod::kLeftButton) != 0 && DragRow(m)) return 0;
      break;
    case platform::Msg::Char:
      // Control characters and letters that match no other row are left to the list itself.
      if (static_cast<unsigned char>(m.character) > 31 && SelectUnitListByInitial(static_cast<char>(m.character)) != 0) return 0;
      break;
    default: break;
  }
  return e.unitListProcedure ? e.unitListProcedure(m) : platform::DefaultProcedure(m);
}

}  // namespace

int UnitListRowCount() {
  const platform::WindowHandle list = UnitListWindow();
  // Gives 0 while the list is closed, which makes the row functions below answer as for an empty
  // list.
  return list == platform::kNoWindow || Editor().unitList == 0 ? 0 : platform::ListCount(list);
}

int UnitListRowUnit(int row) {
  if (row < 0 || row >= UnitListRowCount()) return 0;
  return UnitOfRowText(platform::ListItemText(UnitListWindow(), row));
}

int UnitListSelectedRow() { return UnitListRowCount() > 0 ? platform::ListCurrent(UnitListWindow()) : -1; }

void SelectUnitListRow(int row) {
  if (row < 0 || row >= UnitListRowCount()) return;
  platform::SetListCurrent(UnitListWindow(), row);
  RepaintEditorGrids();
  RepaintFrameArea(Editor().unitListCaption);
}

// Without rows the selected row is -1, and UnitListRowUnit turns that into unit 0.
int SelectedUnitListUnit() { return UnitListRowUnit(UnitListSelectedRow()); }

void ShowUnitList(int command, int cell) {
  EditorState& e = Editor();
  const platform::WindowHandle list = UnitListWindow();
  if (list == platform::kNoWindow) return;
  e.unitList = kUnitList;
  ShowPeriodTimesPane();
  platform::ListReset(list);
  // Only command 1697 lists the units of the given cell. Any other command ignores the argument
  // and lists the units to place.
  if (command != 1697) cell = kUnitsToPlaceCell;
  e.unitListOrigin = command;
  e.unitListCell = cell;
  // Replaced once per list. A second time would save UnitListProc as its own predecessor, and it
  // would then call itself without end.
  if (SubclassedList() != list) {
    e.unitListProcedure = platform::ReplaceProcedure(list, UnitListProc);
    SubclassedList() = list;
  }
  const model::ByteTable& cells = model::Working().base.unitCellTable;
  const int units = model::UnitCount();
  std::vector<int> listed;
  int selected = 0;
  // The first pass lists the placing selection, the second the rest. For an ordinary cell every
  // unit counts as selected, so the second pass adds nothing.
  for (int pass = 0; pass < 2; ++pass) {
    for (int u = 1; u <= units; ++u) {
      if (model::IsUnitInvalid(u) || static_cast<std::size_t>(u) >= cells.size() || cells[static_cast<std::size_t>(u)] != cell) continue;
      const bool inSelection = cell != kUnitsToPlaceCell || (model::UnitRunFlagsInWorkingTimetable(u) & model::kRunInRun) != 0;
      if (inSelection != (pass == 0)) continue;
      std::string text;
      if (FormatUnitListRow(u, text) < 0) continue;
      // Taken before the unit is appended, so the size is the index of the row about to be added.
      if (u == e.unitToShow) selected = static_cast<int>(listed.size());
      platform::ListAddItem(list, platform::Utf8From1252(text));
      listed.push_back(u);
    }
  }
  // The request to show a unit holds for one filling only.
  e.unitToShow = 0;
  // Stays -1 unless the statistics are counted below, which happens only for a non-empty list of
  // units to place.
  e.chainStatsA = -1;
  if (!listed.empty()) {
    if (cell == kUnitsToPlaceCell && !HasNoOwnTimetable(e.currentKind, e.currentElement)) CountChainStatistics(listed);
    platform::SetListCurrent(list, selected);
  }
  platform::GiveFocus(list);
  EnableElementLists(false);
  platform::ShowWindowAs(list, platform::ShowMode::ShowNoActivate);
  RepaintFrameArea(e.unitListCaption);
  UpdateEditorMenuStates();
}

void HideUnitList() {
  EditorState& e = Editor();
  const platform::WindowHandle list = UnitListWindow();
  if (list != platform::kNoWindow) {
    platform::ListReset(list);
    // The saved procedure is put back only if this list was subclassed. Clearing the handle and
    // the procedure below lets the next ShowUnitList install UnitListProc again.
    if (SubclassedList() == list) platform::ReplaceProcedure(list, e.unitListProcedure);
    platform::ShowWindowAs(list, platform::ShowMode::Hide);
  }
  SubclassedList() = platform::kNoWindow;
  e.unitListProcedure = nullptr;
  EnableElementLists(true);
  RepaintFrameArea(e.unitListCaption);
  RepaintMoveStatusBox();
  RepaintFrameArea(e.boxes[kChainStatsBox]);
  e.unitList = 0;
  e.chainStatsA = -1;
  ShowPeriodTimesPane();
  UpdateEditorCheckMarks();
  UpdateEditorMenuStates();
  SelectEditorElement();
}

int StartMoveFromUnitList(int check) {
  EditorState& e = Editor();
  if (e.moveMode != 0) return 0;
  const int unit = SelectedUnitListUnit();
  if (unit != e.cursorUnit || !model::IsValidUnit(unit)) return 0;
  if (model::GetUnitCodeLetter(unit) == 'J') {
    services::ShowErrorById(kStrFixedJ);
    return 0;
  }
  // Filled with spaces so that a short abbreviation still overwrites all five characters of the
  // previous text.
  std::string subject(5, ' ');
  // Only the first entry with a valid subject supplies the text; the flag kept in the lambda skips
  // the others.
  model::ForEachUnitEntry(unit, [&, first = true](model::ConstWords, const model::UnpackedUnitEntry& u) mutable {
    if (!first || u.subject < 0 || u.subject >= model::ElementCountOfKind(model::kSubjects)) return;
    first = false;
    const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(model::kSubjects, u.subject));
    for (std::size_t i = 0; i < 5 && a[i] != 0; ++i) subject[i] = static_cast<char>(a[i]);
  });
  std::copy(subject.begin(), subject.end(), e.floatingCellText);
  e.floatingCell = EditorChild(kFloatingCell);
  // The row has no cell to measure a grip from, so the pointer holds the floating cell by its
  // middle.
  e.grabOffset = {e.geometry.zoomedCellWidth / 2, e.geometry.zoomedCellHeight / 2};
  const int result = StartUnitMove(check);
  // A refused start takes back the format change flag and the floating cell, so the next attempt
  // begins clean.
  if (result == 0) {
    SetFormatChangeFlag(false);
    e.floatingCell = platform::kNoWindow;
  }
  return result;
}

int SelectUnitListByInitial(char letter) {
  const platform::WindowHandle list = UnitListWindow();
  const int count = platform::ListCount(list);
  if (count <= 0) return 0;
  const int up = std::toupper(static_cast<unsigned char>(letter));
  const int start = platform::ListCurrent(list);
  // The search begins after the current row and wraps round, so that repeating a letter steps
  // through its matches. With 5 rows and row 3 current, the order is 4, 0, 1, 2. The current row
  // is not tried, so 0 is returned when it is the only match.
  for (int i = 1; i < count; ++i) {
    const int row = (start + i + count) % count;
    const std::string text = platform::ListItemText(list, row);
    if (!text.empty() && std::toupper(static_cast<unsigned char>(text[0])) == up) {
      platform::SetListCurrent(list, row);
      RepaintEditorGrids();
      RepaintFrameArea(Editor().unitListCaption);
      return 1;
    }
  }
  return 0;
}

}  // namespace views
