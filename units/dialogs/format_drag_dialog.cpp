/*
 * Edits the links between units on a grid in a modal dialog, with a second list below showing the
 * detail of the same rows. The grid is built before the dialog opens, and drags, keys, double
 * clicks and buttons work on that copy; ApplyLinkGrid is called only after acceptance, which
 * CheckLinkGrid must allow. One static record holds grid, cursor and drag state for the painting,
 * the input filters and the commands. After a change the handlers call RefreshLinkGrid, so that
 * buttons, format text and both lists agree with the grid again.
 */
#include "units/dialogs/format_drag_dialog.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "units/dialogs/link_grid.h"
#include "units/dialogs/split_days_dialog.h"
#include "units/dialogs/unit_marks.h"
#include "units/dialogs/unit_cell_list.h"

namespace units {
namespace {

using platform::Point;
using platform::WindowHandle;

constexpr int kGridList = 200;
constexpr int kGridScrollBar = 224;
constexpr int kDragDetailList = 201;
constexpr int kDragSelectedRow = 199;
constexpr int kFormatText = 122;
constexpr int kPaintNumbers = 401;
constexpr int kDeleteRelation = 400;
constexpr int kDeleteFollowers = 500;
constexpr int kDeleteIncompatibilities = 501;
constexpr int kDeleteSplits = 502;
constexpr int kLinkCursorIncompatibles = 510;
constexpr int kMoveToFirst = 511;
constexpr int kAllIncompatible = 512;
constexpr int kDragHelpTopic = 31147;
constexpr int kAutoScrollTimer = 7;
constexpr int kAutoScrollMs = 50;
constexpr int kDragStrLastMarks = 4445;
constexpr int kDragStrDeleteIncompatibility = 155;
constexpr int kDragStrDeleteSplit = 156;
constexpr int kStrDeleteFollowers = 4278;
constexpr int kStrDeleteIncompatibilities = 351;
constexpr int kStrDeleteSplits = 4439;
constexpr int kStrLinkCursorIncompatibles = 4446;
constexpr int kStrMoveToFirst = 4447;
constexpr int kStrMoreGroupsThanDays = 4440;
constexpr int kStrAllIncompatible = 53;
constexpr int kDragQuestion = services::kStyleQuestion | services::kStyleSecondDefault;
constexpr int kWarning = services::kStyleExclamation | services::kStyleSecondDefault;
constexpr unsigned kDragCellText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

struct FormatDrag {
  LinkGrid grid;
  WindowHandle dialog = platform::kNoWindow;
  int cursor = 0;         // 0 the row's unit, k the k-th relation cell
  // Index of the first relation shown, counted from 0, while the cursor counts relations from 1:
  // relation k is under the cursor when the cursor is k + 1.
  int firstColumn = 0;
  // Columns that fit, the unit's own included, so visible - 1 relation cells are shown at a time.
  int visible = 1;
  UnitCellList detail;
  UnitDrag drag;
  // Row taken when the drag is armed; the drop uses it instead of asking the list for its
  // selection again.
  int draggedRow = -1;
};
FormatDrag& DragState() {
  static FormatDrag state;
  return state;
}

int DragCw() { return ui::ListCharWidth(); }
int RowHeight() { return CellListRowHeight(); }
WindowHandle Grid() { return platform::DialogItem(DragState().dialog, kGridList); }
WindowHandle DragDetail() { return platform::DialogItem(DragState().dialog, kDragDetailList); }
int DragRows() { return static_cast<int>(DragState().grid.rows.size()); }
int DragSelectedRow() { return platform::ListCurrent(Grid()); }
bool Numbers() { return platform::ItemCheck(DragState().dialog, kPaintNumbers) == platform::CheckState::Checked; }
// The word under the cursor, 0 for an empty cell. Its kUnitBits hold the other unit, and
// kSplitWord tells a split from an incompatibility.
int CurrentLinkCell() { return LinkCellWord(DragState().grid, DragSelectedRow(), DragState().cursor); }
// Positions are in half characters. Multiplying first keeps the odd halves: 15 halves of a 7-pixel
// character are 105 / 2 = 52 pixels, where halving the width first would give 45.
int X(int halves) { return (halves * DragCw()) / 2; }

// Both lists hold one item per grid row, and the painting goes by row index, so they must be
// filled again when rows move. Scroll position and selection are saved before the reset, which
// loses them.
void FillLists() {
  for (WindowHandle list : {Grid(), DragDetail()}) {
    const int top = platform::ListTopIndex(list);
    const int current = platform::ListCurrent(list);
    platform::ListReset(list);
    for (int row = 0; row < DragRows(); ++row) platform::ListAddItem(list, std::to_string(GridUnit(DragState().grid, row)));
    platform::SetListTopIndex(list, top);
    if (current >= 0) platform::SetListCurrent(list, std::min(current, DragRows() - 1));
  }
}

void UpdateLinkGridButtons() {
  FormatDrag& s = DragState();
  platform::EnableItem(s.dialog, kDeleteRelation, CurrentLinkCell() != 0 && s.cursor > 0);
  // With false, this call and the next only tell whether there is something to do, which decides
  // if the button is enabled; the commands call the same functions with true to do it.
  platform::EnableItem(s.dialog, kLinkCursorIncompatibles, LinkIncompatiblesOfCursor(s.grid, DragSelectedRow(), false));
  platform::EnableItem(s.dialog, kMoveToFirst, MoveFollowerIncompatiblesToFirst(s.grid, false));
  platform::SetItemText(s.dialog, kFormatText, BuildGridFormatText(s.grid));
}

void RefreshLinkGrid() {
  UpdateLinkGridButtons();
  platform::InvalidateWindow(Grid());
  platform::InvalidateWindow(DragDetail());
}

// Moves the detail selection to the unit under the grid cursor. An empty cell, or a unit without a
// row here, leaves that selection alone, but the repaint is still needed because the marks depend
// on the selected row.
void SyncDetailListToCell() {
  const int word = CurrentLinkCell();
  if (word != 0) {
    const int row = RowOfUnit(DragState().grid, word & kUnitBits);
    if (row >= 0) platform::SetListCurrent(DragDetail(), row);
  }
  RefreshLinkGrid();
}

void SelectLinkCell(const GridFault& fault) {
  platform::SetListCurrent(Grid(), fault.row);
  // The row and the cursor must both be set before the sync, which reads the cell they point to.
  DragState().cursor = fault.cursor;
  SyncDetailListToCell();
}

void ScrollGridColumns(platform::ScrollCode code, int thumb) {
  FormatDrag& s = DragState();
  // There are as many columns as rows plus the unit's own. With 9 rows and 4 visible columns, the
  // first column can go up to 10 - 4 = 6.
  const int maximum = std::max(DragRows() + 1 - s.visible, 0);
  const int column = ScrolledIndex(s.firstColumn, maximum, code, thumb);
  if (column != s.firstColumn) {
    s.firstColumn = column;
    platform::SetScrollControlPosition(platform::DialogItem(s.dialog, kGridScrollBar), column);
    platform::InvalidateWindow(Grid(), true);
  }
  // The focus returns to the grid even when nothing scrolled, so the arrow keys keep working after
  // a click on the scroll bar.
  platform::GiveFocus(Grid());
}

// ---- Painting.

void DrawGridRow(const platform::DrawItemInfo& item) {
  // The row is laid out in half characters: split days at 0, follower mark at 4, unit label from 8
  // to 23, mark to the selected row from 23 to 28, and a dividing line at 28. Relation cells
  // follow every 20 halves, the first from 29 to 48.
  FormatDrag& s = DragState();
  if (item.item < 0 || item.item >= DragRows() || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const platform::Rect& r = item.rect;
  const int row = item.item;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const auto span = [&](int fromHalves, int toHalves) { return platform::Rect{r.left + X(fromHalves), r.top, r.left + X(toHalves), r.bottom}; };
  services::SetSystemColours(canvas, ui::kStyleWindow);
  canvas.FillRect(r, platform::SolidBrush(canvas.BackColour()));
  const int days = s.grid.splitDays[static_cast<std::size_t>(row)];
  if (days != 0) {
    platform::Rect d = span(0, 4);
    canvas.DrawText(d, "D" + std::to_string(days), kDragCellText);
  }
  if (IsFollower(s.grid, row)) {
    platform::Rect f = span(4, 8);
    canvas.DrawText(f, "S", kDragCellText);
  }
  DrawShortLabelCell(canvas, span(8, 23), GridUnit(s.grid, row), Numbers(), selected && s.cursor == 0);
  std::string mark;
  // The mark depends on the grid's selected row and not just on this one, so a new selection calls
  // for repainting all rows.
  if (RelationBetweenRows(s.grid, DragSelectedRow(), row, &mark) != 0) {
    services::SetSystemColours(canvas, ui::kStyleWindow);
    platform::Rect m = span(23, 28);
    canvas.DrawText(m, mark, kDragCellText);
  }
  bool cursorDrawn = selected && s.cursor == 0;
  const std::vector<int>& list = s.grid.lists[static_cast<std::size_t>(row)];
  // k runs over the row's relations and v over the places on screen. With firstColumn 2, relation
  // 2 is drawn at place 1.
  for (int k = s.firstColumn, v = 1; k < static_cast<int>(list.size()); ++k, ++v) {
    const platform::Rect cell = span(8 + 20 * v + 1, 8 + 20 * v + 20);
    // The next relation has no full place left: a "»" there shows that more follow, and the row
    // ends. With 4 visible columns, places 1 to 3 hold relations and the sign goes at place 4.
    if (v >= s.visible) {
      services::SetSystemColours(canvas, ui::kStyleWindow);
      platform::Rect o = cell;
      canvas.DrawText(o, "\xC2\xBB", kDragCellText);
      break;
    }
    const bool under = selected && s.cursor == k + 1;
    cursorDrawn = cursorDrawn || under;
    const int word = list[static_cast<std::size_t>(k)];
    DrawShortLabelCell(canvas, cell, word & kUnitBits, Numbers(), under);
    if ((word & kSplitWord) != 0) {
      platform::Rect d{cell.left + X(15), cell.top, cell.right, cell.bottom};
      // The number of days belongs to the row, so each split cell in it shows the same one.
      canvas.DrawText(d, "D" + std::to_string(days), kDragCellText);
    }
  }
  // The cursor can stand past the row's last relation, where the loop drew nothing. A plain box
  // then marks the place: cursor 5 with firstColumn 2 lies at place 3, just where relation 4 would
  // be drawn.
  const int beyond = s.cursor - s.firstColumn;
  if (selected && !cursorDrawn && beyond >= 1 && beyond <= s.visible - 1) {
    canvas.FillRect(span(8 + 20 * beyond + 1, 8 + 20 * beyond + 20), platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonFace)));
  }
  services::SetSystemColours(canvas, ui::kStyleWindow);
  canvas.SelectPen(platform::SolidPen(platform::SystemColour(platform::SysColour::WindowText)));
  canvas.MoveTo({r.left + X(28), r.top});
  canvas.LineTo({r.left + X(28), r.bottom});
}

// The detail row's placement cell: two zeros and the mark of this row to
// the row selected in the detail list.
std::vector<DetailCell> DragDetailLeadingCells(int, int row) {
  std::string mark;
  RelationBetweenRows(DragState().grid, platform::ListCurrent(DragDetail()), row, &mark);
  return {ZeroPlacementCell(mark)};
}

// ---- The grid's mouse and keys.

// (column, visible row), column -1 outside.
std::pair<int, int> HitTestLinkGrid(Point at) {
  const FormatDrag& s = DragState();
  // The zero height is ruled out first because the row is found by dividing by it. Points past the
  // last visible column or below the last row are outside.
  if (RowHeight() == 0 || at.x >= X(8 + 20 * s.visible) || at.y >= RowHeight() * DragRows() || at.y < 0) return {-1, 0};
  // With 8-pixel characters, x = 120 gives (120 - 32) / 80 = 1, the first relation shown. The
  // marks left of the label count as column 0. The row is counted from the top of the window, so
  // it isn't a list index once the list has scrolled.
  return {std::max((at.x - X(8)) / X(20), 0), at.y / RowHeight()};
}

// One tick of the scrolling during a drag: it moves the list one row, or stops the timer when the
// drag or the button has ended, the pointer is back near the list, or the end is reached.
void AutoScrollStep() {
  const WindowHandle list = Grid();
  const Point at = platform::ToClient(list, platform::MouseScreenPosition());
  const int height = platform::ClientRect(list).bottom;
  const int ch = std::max(ui::ElementLists().textHeight, 1);
  const int top = platform::ListTopIndex(list);
  if (!DragState().drag.shown || !platform::IsKeyHeld(platform::key::kLeftButton)) {
    platform::StopTimer(DragState().dialog, kAutoScrollTimer);
  } else if (at.y < -ch && top > 0) {
    // Painted at once, so that each step shows while the button is still held.
    platform::SetListTopIndex(list, top - 1);
    // The rows that fit are added to the top row: with 20 rows and 8 fitting, scrolling down ends
    // at top row 12.
    platform::RepaintNow(list);
  } else if (at.y > height + ch && top + height / std::max(RowHeight(), 1) < DragRows()) {
    platform::SetListTopIndex(list, top + 1);
    platform::RepaintNow(list);
  } else {
    platform::StopTimer(DragState().dialog, kAutoScrollTimer);
  }
}

// The pointer beyond the list's top or bottom while a unit is dragged: the
// list scrolls a line at a time from a timer while the button stays down.
void AutoScrollLinkGrid(Point at) {
  const int ch = std::max(ui::ElementLists().textHeight, 1);
  if (at.y < -ch || at.y > platform::ClientRect(Grid()).bottom + ch) platform::StartTimer(DragState().dialog, kAutoScrollTimer, kAutoScrollMs);
}

void DropOnGrid(Point at) {
  FormatDrag& s = DragState();
  const int dragged = s.draggedRow;
  // Only the column is used from here. The target comes from the list itself, as it must be a row
  // index that takes scrolling into account.
  const auto [column, visibleRow] = HitTestLinkGrid(at);
  const int target = platform::ListItemFromPoint(Grid(), at);
  // A drop outside, on no row or on the dragged row itself does nothing.
  if (column < 0 || target < 0 || target == dragged || dragged < 0) return;
  // Dropping on the unit column moves the row, and the lists are refilled to match the new order.
  // Dropping on a relation column tries to relate the dragged unit to the target row, and a
  // nonzero result is the message to show.
  if (column == 0) {
    MoveGridRow(s.grid, dragged, target);
    FillLists();
    platform::SetListCurrent(Grid(), target);
  } else if (const int error = DropOnRelationCell(s.grid, dragged, target); error != 0) {
    services::ShowErrorById(error);
  }
  RefreshLinkGrid();
}

// A drag passes through three stages: not armed (0), armed with the unit's number once the pointer
// moves with the button down, and shown once it has left the press point. Only a shown drag ends
// in a drop, so a plain click just places the cursor.
bool DragGridMouse(const platform::Message& m) {
  FormatDrag& s = DragState();
  switch (m.id) {
    case platform::Msg::LeftButtonDown: {
      const auto [column, visibleRow] = HitTestLinkGrid(m.point);
      // The scroll offset turns a column on screen into a cursor: column 1 with firstColumn 2 is
      // cursor 3. A press on the marks left of the label keeps the old cursor.
      if (column >= 0 && m.point.x >= X(8)) s.cursor = column == 0 ? 0 : s.firstColumn + column;
      return false;
    }
    case platform::Msg::MouseMove:
      // A move without the button clears what an earlier press armed, so that the next press
      // starts afresh.
      if ((m.modifiers & platform::mod::kLeftButton) == 0) {
        s.drag.armed = 0;
        return false;
      }
      if (s.drag.armed == 0) {
        // Only the unit's own cell can be dragged; with the cursor on a relation the movement is
        // left alone.
        if (s.cursor != 0 || DragSelectedRow() < 0) return false;
        s.draggedRow = DragSelectedRow();
        s.drag.armed = GridUnit(s.grid, s.draggedRow);
        s.drag.press = m.point;
        return true;
      }
      if (!s.drag.shown) {
        const auto [column, visibleRow] = HitTestLinkGrid(s.drag.press);
        // The press itself must have been on the unit column and the cell must still hold the
        // armed unit. Until all three tests pass, the drag stays armed but not shown.
        if (!DragLeftPressPoint(s.drag, m.point) || column != 0 || (CurrentLinkCell() & kUnitBits) != s.drag.armed) return true;
        s.drag.text = ShortUnitLabel(s.drag.armed, Numbers()).text;
        s.drag.size = {X(15), RowHeight()};
        // Distance from the label's corner to the press point, so the moving label is held at the
        // spot where it was grabbed.
        s.drag.offset = {s.drag.press.x - X(8), s.drag.press.y - RowHeight() * visibleRow};
        StartUnitDrag(s.drag, Grid(), m.point, {X(14), RowHeight()});
        return true;
      }
      AutoScrollLinkGrid(m.point);
      FollowUnitDrag(s.drag, m.point);
      return false;
    case platform::Msg::LeftButtonUp:
      // When no drag was shown, the release is passed on as the end of an ordinary click.
      if (EndUnitDrag(s.drag)) {
        // Stopped before the drop, so that no tick scrolls the list while a message box is open.
        platform::StopTimer(s.dialog, kAutoScrollTimer);
        DropOnGrid(m.point);
        platform::InvalidateWindow(Grid());
        return true;
      }
      return false;
    default: return false;
  }
}

// Left and right move the cursor within the row and scroll the columns only when it leaves the
// visible part; other keys are passed on.
bool DragGridKey(const platform::Message& m) {
  FormatDrag& s = DragState();
  if (m.id != platform::Msg::KeyDown) return false;
  if (m.key == platform::key::kLeft) {
    if (s.cursor > 0) {
      --s.cursor;
      // With firstColumn 3 the leftmost relation shown is cursor 4, so reaching 3 scrolls back one
      // column.
      if (s.firstColumn > 0 && s.cursor <= s.firstColumn) ScrollGridColumns(platform::ScrollCode::LineUp, 0);
      SyncDetailListToCell();
    }
    return true;
  }
  if (m.key == platform::key::kRight) {
    // The limit is the number of rows, not the length of this row's relations, so the cursor may
    // go over empty cells.
    if (s.cursor + 1 < DragRows() + 1) {
      ++s.cursor;
      // With 4 visible columns and nothing scrolled, cursors 1 to 3 are on screen, and reaching 4
      // scrolls one column.
      if (s.cursor - s.firstColumn >= s.visible) ScrollGridColumns(platform::ScrollCode::LineDown, 0);
      SyncDetailListToCell();
    }
    return true;
  }
  return false;
}

// ---- Commands.

void DoubleClickGrid() {
  FormatDrag& s = DragState();
  const int row = DragSelectedRow();
  if (CurrentLinkCell() == 0 || row < 0) return;
  // On a relation the double click asks for its kind; on the unit itself it switches the follower
  // mark, except in the first row.
  if (s.cursor > 0) {
    const int answer = AskSplitDaysOption(services::ShellState().workWindow, s.grid.splitDays[static_cast<std::size_t>(row)]);
    // Set back to this dialog after the nested one has run.
    services::ShellState().activeDialog = s.dialog;
    // Answers outside 0 to 4 leave the relation alone. The relation's index is one less than the
    // cursor, because cursor 0 is the unit.
    if (answer >= 0 && answer <= 4) SetRelationKind(s.grid, row, s.cursor - 1, answer);
  } else if (row > 0) {
    if (const int error = ToggleFollower(s.grid, row); error != 0) services::ShowErrorById(error);
  }
  RefreshLinkGrid();
}

void OnGridCommand(int notifyCode) {
  platform::SetItemText(DragState().dialog, kDragSelectedRow, std::to_string(DragSelectedRow() + 1));
  if (notifyCode == platform::notify::kListSelChange) SyncDetailListToCell();
  if (notifyCode == platform::notify::kListDoubleClick) DoubleClickGrid();
}

bool DragAsked(int id, int style) { return services::AskYesNoById(id, style) == platform::kAnswerYes; }

void DeleteRelationUnderCursor() {
  FormatDrag& s = DragState();
  const int row = DragSelectedRow();
  const int word = CurrentLinkCell();
  // Cursor 0 is the unit itself, which can't be removed as a relation; the index passed below
  // would be -1.
  if (s.cursor <= 0 || row < 0 || word == 0) return;
  if (!DragAsked((word & kSplitWord) != 0 ? kDragStrDeleteSplit : kDragStrDeleteIncompatibility, kDragQuestion)) return;
  RemoveRelationAt(s.grid, row, s.cursor - 1);
  RefreshLinkGrid();
}

void MakeAllIncompatible() {
  FormatDrag& s = DragState();
  const bool tooMany = CountGridGroups(s.grid) > model::DayCount();
  // With more groups than days in the week, the question becomes a request to continue in spite of
  // that; either way only Yes goes on.
  const int answer = tooMany ? services::AskContinueById(kStrMoreGroupsThanDays, ' ') : services::AskYesNoById(kStrAllIncompatible, kDragQuestion);
  if (answer == platform::kAnswerYes && MakeAllGroupsIncompatible(s.grid)) RefreshLinkGrid();
}

void DragAccept() {
  FormatDrag& s = DragState();
  const GridFault fault = CheckLinkGrid(s.grid);
  if (fault.error != 0) {
    services::ShowErrorById(fault.error);
    // The dialog stays open with the cursor on the faulty cell, so it can be corrected before
    // accepting again.
    SelectLinkCell(fault);
    return;
  }
  platform::EndDialog(s.dialog, 1);
}

void DragOnCommand(const platform::Message& m) {
  FormatDrag& s = DragState();
  switch (m.commandId) {
    case kGridList: OnGridCommand(m.notifyCode); return;
    case kDragDetailList:
      platform::SetItemText(s.dialog, kDragSelectedRow, std::to_string(platform::ListCurrent(DragDetail()) + 1));
      if (m.notifyCode == platform::notify::kListSelChange) platform::InvalidateWindow(DragDetail());
      return;
    case kDeleteRelation: DeleteRelationUnderCursor(); return;
    case kPaintNumbers: platform::InvalidateWindow(Grid()); return;
    case kDeleteFollowers:
      // The comma keeps both calls under the condition: without a Yes, nothing is cleared or
      // refreshed. The commands below are written the same way.
      if (DragAsked(kStrDeleteFollowers, kWarning)) ClearFollowers(s.grid), RefreshLinkGrid();
      return;
    case kDeleteIncompatibilities:
    case kDeleteSplits: {
      const bool splits = m.commandId == kDeleteSplits;
      if (DragAsked(splits ? kStrDeleteSplits : kStrDeleteIncompatibilities, kWarning)) RemoveRelationsOfKind(s.grid, splits), RefreshLinkGrid();
      return;
    }
    case kLinkCursorIncompatibles:
      if (DragAsked(kStrLinkCursorIncompatibles, kWarning)) LinkIncompatiblesOfCursor(s.grid, DragSelectedRow(), true), RefreshLinkGrid();
      return;
    case kMoveToFirst:
      if (DragAsked(kStrMoveToFirst, kWarning)) MoveFollowerIncompatiblesToFirst(s.grid, true), RefreshLinkGrid();
      return;
    case kAllIncompatible: MakeAllIncompatible(); return;
    case services::kHelpCommand: services::OpenHelpTopic(kDragHelpTopic); return;
    case ui::kCmdTaller:
    case ui::kCmdLower: ChangeCellListRowHeight(s.dialog, m.commandId, {kGridList, kDragDetailList}); return;
    case 1: DragAccept(); return;
    case 2: platform::EndDialog(s.dialog, 0); return;
    default: return;
  }
}

std::intptr_t DragOnCreate(WindowHandle dialog) {
  FormatDrag& s = DragState();
  // Must come first: Grid(), DragDetail() and the other helpers find their controls through this
  // handle.
  s.dialog = dialog;
  services::CentreDialog(dialog);
  const WindowHandle grid = Grid();
  platform::SetControlFont(grid, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(grid, RowHeight());
  int widest = 0;
  // The detail list is set up for the unit with the most cells, plus 2.
  for (int row = 0; row < DragRows(); ++row) widest = std::max(widest, CountUnitCells(GridUnit(s.grid, row)) + 2);
  s.detail.leadingCells = DragDetailLeadingCells;
  SetUpUnitCellList(s.detail, dialog, kDragDetailList, 4, widest);
  FillLists();
  // Of the 12 halves held back, 8 are the marks before the label and 4 leave room for the "»".
  // With 8-pixel characters and a width of 500, (500 - 48) / 80 gives 5 columns; a narrow list
  // still gets 1.
  s.visible = std::max((platform::ClientRect(grid).right - X(12)) / X(20), 1);
  s.firstColumn = 0;
  s.cursor = 0;
  const WindowHandle bar = platform::DialogItem(dialog, kGridScrollBar);
  platform::SetScrollControl(bar, 0, std::max(DragRows() + 1 - s.visible, 0), 0, 0);
  // The bar is of use only when there are more columns than fit.
  platform::SetWindowEnabled(bar, s.visible < DragRows() + 1);
  platform::SetControlFont(platform::DialogItem(dialog, kCellDescription), services::ShellState().fonts.boldFont);
  platform::SetListCurrent(grid, 0);
  platform::SetListCurrent(DragDetail(), 0);
  // Comes after the selection and cursor are set, since the buttons depend on the cell under them.
  UpdateLinkGridButtons();
  services::ShellState().activeDialog = dialog;
  CreateUnitDragLabel(s.drag, grid);
  platform::SetControlMouseFilter(grid, DragGridMouse);
  platform::SetControlKeyFilter(grid, [](platform::Message& m) { return DragGridKey(m); });
  if (s.grid.lastMarkSeen) services::ShowNoticeById(kDragStrLastMarks);
  return 1;
}

std::intptr_t CambiaFormatoArrastrandoDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return DragOnCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = RowHeight();
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kGridList) DrawGridRow(*m.drawItem);
      // An item without a grid row is skipped, as its unit couldn't be looked up.
      if (m.drawItem->controlId == kDragDetailList && m.drawItem->item >= 0 && m.drawItem->item < DragRows()) {
        DrawUnitDetailRow(DragState().detail, *m.drawItem, GridUnit(DragState().grid, m.drawItem->item));
      }
      return 1;
    case platform::Msg::HScroll:
      if (platform::WindowId(m.control) == kGridScrollBar) ScrollGridColumns(m.scrollCode, m.scrollPosition);
      if (platform::WindowId(m.control) == kCellListScrollBar) ScrollUnitCellList(DragState().detail, m.scrollCode, m.scrollPosition);
      return 1;
    case platform::Msg::Timer:
      if (m.timerId == kAutoScrollTimer) AutoScrollStep();
      return 1;
    case platform::Msg::Command: DragOnCommand(m); return 1;
    default: return 0;
  }
}

}  // namespace

// Returns 1 after applying the grid, 0 when cancelled or when CloseMarkedClusters gives 0, and -1
// when the dialog couldn't be opened. The clusters are closed before the grid is built.
int OpenCambiaFormatoArrastrando(platform::WindowHandle owner, const std::vector<int>& order, int cursorUnit) {
  if (CloseMarkedClusters() == 0) return 0;
  FormatDrag& s = DragState();
  // The record is static, so a new opening must first drop the grid, cursor and drag of the
  // previous one.
  s = FormatDrag{};
  s.grid = BuildLinkGrid(order);
  ui::ElementLists().context = {kCellListLayout, kGridList, 0};
  const int result = services::RunDialogInModalLevel("CambiaFormatoArrastrando", owner, CambiaFormatoArrastrandoDlgProc);
  if (result == platform::kDialogFailed) return -1;
  if (result != 1) return 0;
  ApplyLinkGrid(s.grid, cursorUnit);
  return 1;
}

// Leaves mark 3 on this unit alone, clearing it from all others, and then opens the dialog with an
// empty order and no cursor unit. The earlier marks aren't put back afterwards, even on
// cancelling.
int OpenCambiaFormatoArrastrandoOnCluster(platform::WindowHandle owner, int unit) {
  if (!model::IsValidUnit(unit)) return 0;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    const model::Words header = model::UnitEntryListAt(u);
    model::SetWordAt(header, 0, u == unit ? model::WordAt(header, 0) | UnitMarkBit(3) : model::WordAt(header, 0) & ~UnitMarkBit(3));
  }
  return OpenCambiaFormatoArrastrando(owner, {}, 0);
}

}  // namespace units
