// The list pane ProgHorSusLis of the substitutions window: one record per
// row, cut into cells by the cell walk; its cursor walked by keys, mouse
// and scroll bars, the tips of its cells, and the drag of a substitute onto
// another cell, which exchanges them.
#include <algorithm>
#include <cstdlib>

#include "model/model.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitutions_window.h"
#include "ui/element_list.h"
#include "ui/hover_tips.h"
#include "ui/list_pane.h"

namespace substitutions {
namespace {

using platform::Message;
using platform::Msg;
using platform::Point;

constexpr int kDragScrollRowMs = 50;
constexpr int kDragScrollColumnMs = 100;
constexpr int kCmdCursorElement = 1380;
constexpr int kCmdEdit = 3341;
constexpr int kWeekdayMarginCharacters = 2;
constexpr int kTipExcursionGroup = 1;

ui::ListViewState& View() { return SubstitutionsWindow().view; }
int ListLength() { return SubstitutionListLength(); }
platform::WindowHandle Pane() { return SubstitutionsWindow().pane; }

// At least 1, as is the line height, so that sizes computed from them cannot become zero.
int ListCharWidth() { return std::max(ui::ElementLists().charWidth, 1); }
int ListLineHeight() { return std::max(ui::ElementLists().textHeight, 1); }

// The stored cell sizes, brought within their bounds: a width of 6 to 9
// character widths (else 7), a height of 1 to 2 line heights (else 1.5).
void NormaliseCellSizes() {
  const int w = ListCharWidth();
  const int h = ListLineHeight();
  const int width = services::pref::Int16(services::pref::kSubstitutionCellWidth);
  // The preference itself is rewritten. With characters 8 wide, 48 to 72 is kept and 80 becomes
  // 56.
  if (width < 6 * w || width > 9 * w) services::pref::SetInt16(services::pref::kSubstitutionCellWidth, 7 * w);
  const int height = services::pref::Int16(services::pref::kSubstitutionCellHeight);
  if (height < h || height > 2 * h) services::pref::SetInt16(services::pref::kSubstitutionCellHeight, h * 3 / 2);
}

// Built anew on each call because it carries the current list length. The shared pane code moves
// and scrolls through the functions given here, which also keep the current record in step.
ui::ListPane ListPane() {
  ui::ListPane list{SubstitutionsWindow(), ListLength(), MoveSubstitutionCursor, ScrollSubstitutionsToRow,
                    ScrollSubstitutionsToColumn, ShowSubstitutionCellTip};
  list.insertTip = ui::InsertTip::OnlyWithoutTip;
  return list;
}

// Whether a right click on the cell shows a tip: cells past the row and
// elements that do not exist have none, nor a period without a substitute
// or, for its class cells, without a class.
bool CellHasTip(const SubstitutionCell& cell) {
  const auto exists = [](int kind, int element) { return element >= 0 && element < model::ElementCountOfKind(kind); };
  switch (cell.kind) {
    // Teacher 0 is a period without a substitute, so a valid element number is not enough here.
    case kCellSubstitute: return cell.teacher > 0 && exists(model::kTeachers, cell.teacher);
    case kCellAbsent: return exists(model::kTeachers, cell.absent);
    case kCellExcursionGroup: return exists(model::kGroups, cell.group);
    case kCellType:
    case kCellExcursionPeriod:
    case kCellDate: return true;
    case kCellSubject:
    case kCellGroup:
    // Both tests matter to ShowSubstitutionCellTip, which looks up the unit's list and subtracts
    // its start from the entry pointer.
    case kCellRoom: return cell.unit != 0 && cell.entry != nullptr;
    default: return false;
  }
}

bool CellAtPoint(Point point, int& column, int& row) { return ui::ListCellAtPoint(View(), ListLength(), point, column, row); }

// ---- Mouse.

void OnLeftButtonSubstitutionsPane(const Message& m, bool doubleClick) {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  platform::GiveFocus(Pane());
  int column = 0;
  int row = 0;
  if (!ui::ClickListCell(ListPane(), m, column, row)) return;
  // A double click does not arm a drag, since it opens the edit command instead.
  w.buttonDown = !doubleClick;
  w.dragStart = m.point;
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  // Ctrl takes precedence over the double click. A plain single click sends no command.
  const int command = ctrl ? kCmdCursorElement : doubleClick ? kCmdEdit : 0;
  if (command != 0) platform::SendMsg(w.window, platform::CommandMessage(command));
}

// A substitute dragged further than half a character from where the button
// went down starts the exchange, with the drag window under the mouse.
void StartDragIfMoved(Point point) {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  const platform::Size half{ListCharWidth() / 2, ListLineHeight() / 2};
  // Exceeding the limit on one axis is enough. With characters 8 wide, 4 pixels sideways is still
  // a click and 5 starts the drag.
  if (InExchange() || (std::abs(point.x - w.dragStart.x) <= half.width && std::abs(point.y - w.dragStart.y) <= half.height)) {
    return;
  }
  // Cleared before the cell is examined, so a press on a cell that cannot be dragged is not
  // examined again at every mouse move.
  w.buttonDown = false;
  int column = 0;
  int row = 0;
  // The source is the cell where the button went down, not the one now under the mouse.
  if (!CellAtPoint(w.dragStart, column, row)) return;
  const int record = SubstitutionAt(View().firstRow + row);
  const SubstitutionCell cell = SubstitutionCellAt(record, View().firstColumn + column);
  if (cell.kind != kCellSubstitute) return;
  StartExchange(cell, record);
  w.dragging = true;
  w.drag.active = true;
  // With the capture, moves and the button release reach the pane even when the mouse has left it.
  platform::CaptureMouse(Pane());
  // Shown without activation, so the drag window does not take the focus from the pane.
  platform::ShowWindowAs(w.dragWindow, platform::ShowMode::ShowNoActivate);
}

void FollowWithDragWindow(Point point) {
  const ui::ListViewState& v = View();
  // Centres the window on the mouse. For a cell of 80 by 20 and the mouse at 200, 100 the corner
  // is 160, 90 and the opposite one 240, 110.
  const Point corner{point.x - v.columnWidth / 2, point.y - v.rowHeight / 2};
  platform::MoveWindowTo(SubstitutionsWindow().dragWindow, {corner.x, corner.y, corner.x + v.columnWidth, corner.y + v.rowHeight});
}

void OnMouseMoveSubstitutionsPane(const Message& m) {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  // The modifier alone could come from a button pressed elsewhere; buttonDown shows that the press
  // happened in this pane. If the drag starts here, the block below places its window during the
  // same move.
  if ((m.modifiers & platform::mod::kLeftButton) != 0 && w.buttonDown) StartDragIfMoved(m.point);
  if (w.dragging) {
    FollowWithDragWindow(m.point);
    const ui::ListViewState& v = View();
    // Scrolling in a direction is enabled when the list extends beyond the pane that way. Rows and
    // columns have their own intervals.
    ui::AutoScrollWhileDragging(Pane(), v, w.drag, v.verticalExtent > 0, kDragScrollRowMs, v.horizontalExtent > 0,
                                kDragScrollColumnMs, [](int row, int column) {
                                  ScrollSubstitutionsToRow(row);
                                  ScrollSubstitutionsToColumn(column);
                                });
    return;
  }
  if (services::pref::Byte(services::pref::kChangeCursor) == 0) return;
  ui::ShowListPointer(ListPane(), m.point, [](int column, int row) {
    return CellHasTip(SubstitutionCellAt(SubstitutionAt(View().firstRow + row), View().firstColumn + column));
  });
}

void OnLeftButtonUpSubstitutionsPane(const Message& m) {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  w.buttonDown = false;
  // Without a drag, the release just disarms the start of one. The click was already handled when
  // the button went down.
  if (!w.dragging) return;
  // The drag is closed before the exchange is applied, because ApplyExchange may ask a question.
  // The dialog must not appear with the mouse captured and the drag window still shown.
  w.dragging = false;
  w.drag.active = false;
  platform::ShowWindowAs(w.dragWindow, platform::ShowMode::Hide);
  platform::ReleaseMouse();
  int column = 0;
  int row = 0;
  if (CellAtPoint(m.point, column, row)) {
    // The cell is relative to the visible part, so the first row and column are added to find the
    // record and its column. The cursor moves to the target when the exchange was made.
    if (ApplyExchange(SubstitutionAt(View().firstRow + row), View().firstColumn + column) != 0) {
      MoveSubstitutionCursor(column, row);
    }
  }
  // Also ends the exchange when the drop missed the cells and ApplyExchange was not called.
  CancelExchange();
  RepaintSubstitutionsPane();
}

// ---- Painting and size.

void OnPaintSubstitutionsPane(const Message& m) {
  ui::PaintListPane(m.window, View(), ListLength(), false, [](platform::Canvas& canvas, int position, int row, bool cursor) {
    canvas.SelectFont(services::ShellState().fonts.listFont);
    DrawSubstitutionRow(canvas, SubstitutionAt(position), row, cursor);
  });
  RepaintStatusPanes();
}

void OnSizeSubstitutionsPane() {
  // The cell sizes are measured first, because the scroll bars are computed from the view they
  // update.
  MeasureSubstitutionsList();
  UpdateSubstitutionScrollBars();
  RepaintSubstitutionsPane();
}

}  // namespace

bool SubstitutionContextMenusOn() {
  return (services::pref::Int16(services::pref::kContextMenuMask) & services::pref::kSubstitutionContextMenuBit) != 0;
}

// Moving the cursor to its own position lets the current record and status panes follow if the
// move is accepted. The whole pane is invalidated in either case.
void RepaintSubstitutionCursorRow() {
  const ui::ListViewState& v = View();
  MoveSubstitutionCursor(v.cursorColumn, v.cursorRow);
  RepaintSubstitutionsPane();
}

bool HasSubstitutionCursor() { return ui::ListHasCursor(View(), ListLength()); }

// Gives 0 without a cursor, which cannot be confused with a record because their numbers start at
// 1.
int CursorRecord() { return HasSubstitutionCursor() ? SubstitutionAt(ui::AbsoluteCursorRow(View())) : 0; }

// Without a cursor an empty cell is returned, so callers check its kind before using the other
// fields.
SubstitutionCell CursorCell() {
  if (!HasSubstitutionCursor()) return {};
  return SubstitutionCellAt(CursorRecord(), View().firstColumn + View().cursorColumn);
}

// The header stores a zero-based index, while record numbers start at 1.
int CurrentRecord() {
  return services::ReadI32(model::SubstitutionHeaderBytes() + model::kSubstitutionCurrentIndexOffset) + 1;
}

void SetCurrentRecord(int record) {
  // Record 5 is stored as 4. Record 0, meaning no cursor, is also stored as 0, so CurrentRecord
  // then gives 1.
  services::WriteI32(model::SubstitutionHeaderBytes() + model::kSubstitutionCurrentIndexOffset, std::max(record - 1, 0));
}

// When the shared mover refuses the position, the current record and the status panes are left
// alone.
void MoveSubstitutionCursor(int column, int row) {
  if (!ui::MoveListViewCursor(SubstitutionsWindow(), ListLength(), column, row)) return;
  SetCurrentRecord(CursorRecord());
  RepaintStatusPanes();
}

// Both arguments are absolute in the list, unlike those of MoveSubstitutionCursor, which count
// from the first visible row and column.
void PutSubstitutionCursor(int position, int column) {
  ui::ListViewState& v = View();
  ui::PlaceListCursorOnRow(v, position, ListLength());
  if (column < v.firstColumn) v.firstColumn = column;
  // Scrolls just far enough to show the column. With first column 3, 10 visible columns and column
  // 15, the first becomes 6 if the extent allows it, and the cursor stands at 9.
  if (column >= v.firstColumn + v.visibleColumns) v.firstColumn = std::min(column - v.visibleColumns + 1, v.horizontalExtent);
  v.firstColumn = std::clamp(v.firstColumn, 0, std::max(v.horizontalExtent, 0));
  // Computed once the first column is final, since the cursor column counts from it.
  v.cursorColumn = std::max(column - v.firstColumn, 0);
  SetCurrentRecord(CursorRecord());
  ui::SetListScrollPositions(SubstitutionsWindow());
  RepaintSubstitutionsPane();
  RepaintStatusPanes();
}

void ScrollSubstitutionsToRow(int row) {
  if (!ui::ScrollListViewToRow(SubstitutionsWindow(), row)) return;
  // The cursor row is relative to the view, so scrolling can put another record under it.
  SetCurrentRecord(CursorRecord());
  RepaintSubstitutionsPane();
}

void ScrollSubstitutionsToColumn(int column) {
  // Moving sideways leaves the cursor on the same record, so the stored record needs no update.
  if (ui::ScrollListViewToColumn(SubstitutionsWindow(), column)) RepaintSubstitutionsPane();
}

void MeasureSubstitutionsList() {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  // Must precede the reading of the two size preferences below, which it may correct.
  NormaliseCellSizes();
  ui::ListViewState& v = w.view;
  w.charWidth = ListCharWidth();
  w.lineHeight = ListLineHeight();
  v.charWidth = w.charWidth;
  v.leftMargin = kWeekdayMarginCharacters * w.charWidth;
  v.topMargin = 0;
  v.columnWidth = std::max(services::pref::Int16(services::pref::kSubstitutionCellWidth), 1);
  v.rowHeight = std::max(services::pref::Int16(services::pref::kSubstitutionCellHeight), 1);
  // Before the pane exists the sizes are still stored in the view, but there is no window to
  // measure.
  if (w.pane != platform::kNoWindow) ui::MeasureListView(w.pane, v);
}

void UpdateSubstitutionScrollBars() {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  if (w.pane == platform::kNoWindow) return;
  ui::UpdateListScrollBars(w.pane, w.view, ListLength(), w.columnCount);
  // The list or the view may have changed under the cursor, so the current record is taken again
  // after the update.
  SetCurrentRecord(CursorRecord());
}

void RepaintSubstitutionsPane() {
  if (Pane() != platform::kNoWindow) platform::InvalidateWindow(Pane(), true);
}

void ShowSubstitutionCellTip(int column, int row) {
  const ui::ListViewState& v = View();
  const int record = SubstitutionAt(v.firstRow + row);
  const SubstitutionCell cell = SubstitutionCellAt(record, v.firstColumn + column);
  if (!CellHasTip(cell)) return;
  const Point at = ui::ListCellCorner(v, column, row);
  const platform::WindowHandle pane = Pane();
  switch (cell.kind) {
    case kCellSubstitute: ui::ShowInfoTip(pane, ui::kTipAbsentTeacher, cell.teacher, at.x, at.y, cell.period); return;
    case kCellAbsent: ui::ShowInfoTip(pane, ui::kTipTeacherTypes, cell.absent, at.x, at.y, cell.period); return;
    case kCellExcursionGroup: ui::ShowInfoTip(pane, kTipExcursionGroup, cell.group, at.x, at.y, cell.period); return;
    case kCellType: ui::ShowInfoTip(pane, ui::kTipSubstitutionType, cell.type, at.x, at.y, 0); return;
    // An excursion period passes the fixed excursion type in place of the cell's type.
    case kCellExcursionPeriod: ui::ShowInfoTip(pane, ui::kTipSubstitutionType, model::kExcursionType, at.x, at.y, 0); return;
    case kCellDate: ui::ShowInfoTip(pane, ui::kTipDate, static_cast<int>(cell.date), at.x, at.y, 0); return;
    case kCellSubject:
    case kCellGroup:
    case kCellRoom: {
      const model::ConstWords list = model::UnitEntryListAt(cell.unit);
      // The pointer difference is in bytes; dividing it by kWordBytes gives the entry's offset in
      // words within the unit's list.
      ui::ShowUnitCommonTip(cell.kind, 6, cell.unit, pane, list, static_cast<int>((cell.entry - list) / model::kWordBytes),
                            at.x, at.y);
      return;
    }
    default: return;
  }
}

std::intptr_t ProgHorSusLisWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintSubstitutionsPane(m); return 0;
    case Msg::Size: OnSizeSubstitutionsPane(); return 0;
    case Msg::KeyDown: ui::OnListPaneKey(ListPane(), m); return 0;
    case Msg::LeftButtonDown: OnLeftButtonSubstitutionsPane(m, false); return 0;
    case Msg::LeftButtonDoubleClick: OnLeftButtonSubstitutionsPane(m, true); return 0;
    case Msg::LeftButtonUp: OnLeftButtonUpSubstitutionsPane(m); return 0;
    case Msg::RightButtonDown:
      ui::OnListPaneRightButton(ListPane(), m, SubstitutionContextMenusOn(), SubstitutionsWindow().suppressContextMenu);
      return 0;
    case Msg::MouseMove: OnMouseMoveSubstitutionsPane(m); return 0;
    case Msg::VScroll: ui::OnListPaneScroll(ListPane(), m, true); return 0;
    case Msg::HScroll: ui::OnListPaneScroll(ListPane(), m, false); return 0;
    // The pane has no help topic of its own: on receiving the focus it sets the one of the command
    // that opens the window.
    case Msg::SetFocus: services::ShellState().helpContextId = kOpenSubstitutionsCommand; return 0;
    case Msg::ContextMenu:
      // The menu belongs to the enclosing window, so the message is passed on unchanged and its
      // result returned. Without that window the answer is 0.
      return SubstitutionsWindow().window != platform::kNoWindow ? platform::SendMsg(SubstitutionsWindow().window, m) : 0;
    default: return platform::DefaultProcedure(m);
  }
}

// The drag window shows a cell-sized frame and nothing else.
std::intptr_t ProgDatCasWndProc(const Message& m) { return platform::DefaultProcedure(m); }

}  // namespace substitutions
