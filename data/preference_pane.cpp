// The preference grid pane ProgHorPre: the current element's week as
// cells (periods down, days across) whose marks the user sets with keys,
// double clicks and the period and day buttons. The pane with child id 1
// edits working copies that reach the element when it loses the focus.
#include <algorithm>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_strings.h"
#include "data/data_window.h"
#include "data/measures.h"
#include "data/preference_marks.h"
#include "editors/editors.h"
#include "model/model.h"
#include "model/records/element_patterns.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/cell_hover_text.h"
#include "ui/element_week_grid.h"
#include "ui/hover_tips.h"

namespace data {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr int kCmdPlaceCaret = 1000;
constexpr int kCmdPreferenceHours = 1197;
constexpr int kFirstButtonCommand = 500;
constexpr int kGridFieldCode = 1;
constexpr int kAllModified = 0x3FB;
constexpr int kCellTextWidth = 40;

// Two panes share this window procedure; only the one with this id takes edits, the other shows
// the timetable.
bool Editing(WindowHandle pane) { return platform::WindowId(pane) == kGridPaneId; }
// At least 1 even when the day has no periods: the inner max keeps the clamp's upper bound from
// falling below its lower one.
int VisibleRows() { return std::clamp(W().gridRows, 1, std::max(Periods(), 1)); }

bool EditableCurrent() { return W().currentElement >= 0 && W().currentElement >= W().firstMovable; }
bool HasFocus(WindowHandle pane) { return platform::FocusedWindow() == pane; }

void ShowFreeCounts() { ShowFreeCellCounts(W().currentElement < 0 ? nullptr : W().paneGrid.data()); }

// A head button moved to its place and shown, or hidden.
void PlaceHeadButton(WindowHandle pane, int id, bool shown, const platform::Rect& place) {
  const WindowHandle button = platform::ChildById(pane, id);
  // Moved before it is shown, so it does not appear at its old place first. Showing without
  // activating leaves the keyboard where it is.
  if (shown) platform::MoveWindowTo(button, place);
  platform::ShowWindowAs(button, shown ? platform::ShowMode::ShowNoActivate : platform::ShowMode::Hide);
}

void PlaceCaret(WindowHandle pane) {
  // The caret belongs to one window at a time, so a pane without it must not move it.
  if (!HasFocus(pane) || !EditableCurrent() || platform::CaretWindow() != pane) return;
  const Measures ms = CurrentMeasures();
  const GridCells& c = W().cells;
  // The caret sits on the cell's bottom line when the timetable is shown, else near the middle:
  // height 40 and lch 16 give (40 - 16) / 2 + 1 = 13.
  const int y = W().showTimetable ? c.height - ms.lch : (c.height - ms.lch) / 2 + 1;
  platform::SetCaretPosition({c.left + c.width * W().gridCursorColumn + c.width / 2 - ms.lw,
                              c.top + c.height * W().gridCursorRow + y});
  ShowFreeCounts();
}

void LayoutGridHeaderButtons(WindowHandle pane) {
  const DataWindowState& w = W();
  const GridCells& c = w.cells;
  const int rows = VisibleRows();
  // Runs over the scrolled-out periods too, because their buttons have to be hidden.
  for (int p = 0; p < Periods(); ++p) {
    const int y = c.top + (p - w.gridFirstPeriod) * c.height + 1;
    PlaceHeadButton(pane, kFirstPeriodButtonId + p, p >= w.gridFirstPeriod && p < w.gridFirstPeriod + rows,
                    {0, y, c.left, y + c.height});
  }
  const bool twoParts = model::DayTables().dayHalfCount == 2;
  const int y = c.top + rows * c.height + 1;
  const int height = 3 * CurrentMeasures().lch / 2;
  // Only the days whose whole column fits the pane show their buttons.
  const int visibleDays = (platform::ClientRect(pane).Width() - c.left) / std::max(c.width, 1);
  for (int d = 0; d < model::DayCount(); ++d) {
    const int x = c.left + d * c.width + 1;
    // In a day of two parts the column is shared: width 41 gives the morning 20 and the afternoon
    // 21, so no gap is left by the rounding.
    const int split = twoParts ? c.width / 2 : c.width;
    PlaceHeadButton(pane, kFirstDayButtonId + d, d < visibleDays, {x, y, x + split, y + height});
    if (twoParts) PlaceHeadButton(pane, kFirstAfternoonButtonId + d, d < visibleDays, {x + split, y, x + c.width, y + height});
  }
}

void SetFirstPeriod(WindowHandle pane, int first) {
  DataWindowState& w = W();
  // The last page stays full: 8 periods with 5 visible rows allow 3 at most. Callers may therefore
  // pass any value, such as first - 1 at the top.
  first = std::clamp(first, 0, std::max(0, Periods() - VisibleRows()));
  if (first == w.gridFirstPeriod) return;
  // gridCursorRow is left alone, so scrolling also moves the cursor to another period: row 4 means
  // period 4 at first 0 and period 5 at first 1.
  w.gridFirstPeriod = first;
  platform::SetScrollBarPosition(pane, platform::ScrollBarKind::Vertical, first);
  platform::InvalidateWindow(pane, true);
  if (w.singleElementMode) {
    // The two grids of the single-element window show the same periods.
    const WindowHandle sibling = platform::ChildById(w.window, kGridPaneId + kSecondGridPaneId - platform::WindowId(pane));
    platform::SetScrollBarPosition(sibling, platform::ScrollBarKind::Vertical, first);
    platform::InvalidateWindow(sibling, true);
  }
  // The buttons belong to the editing pane, even when the other pane was scrolled.
  const WindowHandle editing = platform::ChildById(w.window, kGridPaneId);
  if (editing != platform::kNoWindow) LayoutGridHeaderButtons(editing);
}

void OnSizeGrid(WindowHandle pane) {
  platform::ScrollBarState bar;
  bar.minimum = 0;
  bar.maximum = std::max(0, Periods() - VisibleRows());
  bar.position = W().gridFirstPeriod;
  platform::SetScrollBar(pane, platform::ScrollBarKind::Vertical, bar);
  PlaceCaret(pane);
  if (Editing(pane)) LayoutGridHeaderButtons(pane);
}

void OnPaintGrid(WindowHandle pane) {
  if (!platform::HasUpdateArea(pane)) return;
  const bool editing = Editing(pane) && platform::CaretWindow() == pane;
  // Painting over a visible caret would leave remnants. Hiding is counted by the system, so it is
  // undone exactly once below.
  if (editing) platform::SetCaretShown(false);
  const DataWindowState& w = W();
  ui::WeekGridView& v = ui::WeekGrid();
  v.left = w.cells.left;
  v.top = w.cells.top;
  v.cellWidth = w.cells.width;
  v.cellHeight = w.cells.height;
  v.days = model::DayCount();
  v.firstDay = 0;
  v.firstPeriod = w.gridFirstPeriod;
  v.rows = std::min(VisibleRows(), Periods() - w.gridFirstPeriod);
  v.cursorDay = w.gridCursorColumn;
  // This is the row within the visible part, not the period of the day.
  v.cursorPeriod = w.gridCursorRow;
  v.lineHeight = CurrentMeasures().lch;
  v.twoLines = w.showTimetable;
  v.singleElementWindow = w.singleElementMode;
  v.kind = w.kind;
  v.element = w.currentElement;
  v.paneGrid = w.currentElement < 0 ? nullptr : w.paneGrid.data();
  v.paneCounts = CurrentPaneMarks().counts;
  platform::PaintInfo info;
  {
    // The inner block destroys the canvas before EndPaint closes the painting.
    platform::Canvas canvas = platform::BeginPaint(pane, info);
    canvas.SelectFont(services::ShellState().fonts.listFont);
    ui::PaintElementWeekGrid(canvas, Editing(pane) ? ui::kGridPreferencePane : ui::kGridTimetablePane, nullptr);
  }
  platform::EndPaint(pane, info);
  if (editing) {
    ShowFreeCounts();
    platform::SetCaretShown(true);
  }
}

void OnSetFocusGrid(WindowHandle pane) {
  services::ShellState().viewFlags &= static_cast<std::uint8_t>(~1u);
  services::ShellState().helpContextId = 1101 + W().kind;
  if (!Editing(pane)) {
    // The timetable pane takes no keys and hands the focus to its parent.
    platform::GiveFocus(platform::ParentOf(pane));
    return;
  }
  MakeFieldCurrent(kGridFieldCode);
  if (!W().singleElementMode && !EditableCurrent()) {
    // The focus goes to the list when the element cannot be edited. The message is kept for a
    // fixed element 0; having no current element stays silent.
    platform::GiveFocus(ListPaneHandle());
    if (W().currentElement == 0 && W().firstMovable == 1) services::ShowErrorById(kStrNotEditable);
    return;
  }
  // The caret has to exist before PlaceCaret, which does nothing unless this pane owns it.
  platform::MakeCaret(pane, {2, CurrentMeasures().lch});
  platform::SetCaretShown(true);
  PlaceCaret(pane);
}

void OnKillFocus(WindowHandle pane) {
  if (!Editing(pane)) return;
  if (platform::CaretWindow() == pane) platform::RemoveCaret();
  // Edits by key or mouse have only changed the working copies; this hands them on for the current
  // element.
  const editors::PaneGridCopies c = PreferencePaneCopies();
  editors::StoreCurrentElementGrid(c.grid, c.counts, c.countRecord);
}

void MoveCursor(WindowHandle pane, int column, int row) {
  W().gridCursorColumn = column;
  W().gridCursorRow = row;
  platform::InvalidateWindow(pane, false);
  PlaceCaret(pane);
}

// The arrows; with Shift or Ctrl the old column or row is copied into the new one.
bool OnArrow(WindowHandle pane, const Message& m) {
  DataWindowState& w = W();
  // The old place is kept as a period of the day, not a row, because a scroll changes the period
  // while the row stays.
  const int oldDay = w.gridCursorColumn;
  const int oldPeriod = w.gridFirstPeriod + w.gridCursorRow;
  switch (m.key) {
    case platform::key::kLeft:
      if (w.gridCursorColumn > 0) MoveCursor(pane, w.gridCursorColumn - 1, w.gridCursorRow);
      break;
    case platform::key::kRight:
      if (w.gridCursorColumn + 1 < model::DayCount()) MoveCursor(pane, w.gridCursorColumn + 1, w.gridCursorRow);
      break;
    case platform::key::kUp:
      if (w.gridCursorRow > 0) MoveCursor(pane, w.gridCursorColumn, w.gridCursorRow - 1);
      else SetFirstPeriod(pane, w.gridFirstPeriod - 1);
      break;
    case platform::key::kDown:
      // Stops at the day's last period, even if the pane has rows below it.
      if (oldPeriod + 1 >= Periods()) break;
      if (w.gridCursorRow + 1 < VisibleRows()) MoveCursor(pane, w.gridCursorColumn, w.gridCursorRow + 1);
      else SetFirstPeriod(pane, w.gridFirstPeriod + 1);
      break;
    default: return false;
  }
  const int newPeriod = w.gridFirstPeriod + w.gridCursorRow;
  // At an edge nothing has moved, old and new are equal, and the two tests below copy nothing.
  if ((m.modifiers & (platform::mod::kShift | platform::mod::kControl)) != 0 && EditableCurrent()) {
    const PaneMarks p = CurrentPaneMarks();
    if (oldDay != w.gridCursorColumn) CopyDayMarks(p, oldDay, w.gridCursorColumn);
    if (oldPeriod != newPeriod) CopyPeriodMarks(p, oldPeriod, newPeriod);
  }
  PlaceCaret(pane);
  return true;
}

void OnKeyDownGrid(WindowHandle pane, const Message& m) {
  const bool shift = (m.modifiers & platform::mod::kShift) != 0;
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  if (!OnArrow(pane, m)) {
    if (m.key == platform::key::kDelete) {
      if (EditableCurrent()) ClearPaneMarks(CurrentPaneMarks(), shift ? model::ElementPatternBuffer(W().kind) : nullptr);
    } else if (Editing(pane) && EditableCurrent()) {
      int key = m.key;
      // Keypad digits become the ordinary ones, so keypad 7 acts as '7'.
      if (key >= platform::key::kNumpad0 && key <= platform::key::kNumpad0 + 9) key = '0' + key - platform::key::kNumpad0;
      // Shift with a digit is left to the Char message: where Shift+1 types "!", the key would
      // otherwise also set a count or apply a band.
      if (!(shift && key >= '0' && key <= '9')) ApplyMarkKey(CurrentPaneMarks(), key, ctrl);
    }
  }
  platform::InvalidateWindow(pane, false);
}

void OnLeftButtonGrid(WindowHandle pane, const Message& m, bool twice) {
  if (!Editing(pane)) return;
  DataWindowState& w = W();
  const bool shift = (m.modifiers & platform::mod::kShift) != 0;
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  // Shift and Ctrl together on an ordinary element pass the click to the window as a command,
  // before the focus or the cursor changes.
  if (shift && ctrl && !w.singleElementMode && w.movedElement < 0 && EditableCurrent() &&
      CurrentPaneMarks().counts == nullptr) {
    platform::SendMsg(w.window, platform::CommandMessage(kCmdPreferenceHours));
    return;
  }
  // Read before the focus is taken: a Shift or Ctrl click copies only if the pane already had the
  // keyboard, so the click that brings the focus just places the cursor.
  const bool hadFocus = HasFocus(pane);
  const int oldDay = w.gridCursorColumn;
  const int oldPeriod = w.gridFirstPeriod + w.gridCursorRow;
  if (!hadFocus) platform::GiveFocus(pane);
  const GridCells& c = w.cells;
  // Tested before dividing: zero sizes would fail, and a point just left of the grid would round
  // to column 0, since -5 / 40 is 0.
  if (m.point.x < c.left || m.point.y < c.top || c.width <= 0 || c.height <= 0) return;
  const int column = (m.point.x - c.left) / c.width;
  const int row = (m.point.y - c.top) / c.height;
  if (column >= model::DayCount() || row >= VisibleRows() || w.gridFirstPeriod + row >= Periods()) return;
  MoveCursor(pane, column, row);
  if (!EditableCurrent()) return;
  const PaneMarks p = CurrentPaneMarks();
  if (twice) {
    StepCellMark(p, p.day, p.period, ctrl);
  } else if ((shift || ctrl) && hadFocus) {
    if (p.period != oldPeriod) {
      // Shift fills up to the clicked period without touching the source: from 2 to 5 the loop
      // covers 3 to 5, from 5 to 2 it covers 2 to 4. Ctrl copies into the clicked period alone.
      const int from = shift ? std::min(p.period, oldPeriod + 1) : p.period;
      const int to = shift ? std::max(p.period, oldPeriod - 1) : p.period;
      for (int q = from; q <= to; ++q) CopyPeriodMarks(p, oldPeriod, q);
    } else if (p.day != oldDay) {
      // Reached only if the period is the same; a click that changes both copies periods, not
      // days.
      const int from = shift ? std::min(p.day, oldDay + 1) : p.day;
      const int to = shift ? std::max(p.day, oldDay - 1) : p.day;
      for (int d = from; d <= to; ++d) CopyDayMarks(p, oldDay, d);
    }
  }
  platform::InvalidateWindow(pane, false);
}

void OnScroll(WindowHandle pane, const Message& m) {
  const int first = W().gridFirstPeriod;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: SetFirstPeriod(pane, first - 1); break;
    case platform::ScrollCode::LineDown: SetFirstPeriod(pane, first + 1); break;
    case platform::ScrollCode::PageUp:
    // Top and Bottom move by one page too; SetFirstPeriod cuts off whatever goes too far.
    case platform::ScrollCode::Top: SetFirstPeriod(pane, first - VisibleRows()); break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: SetFirstPeriod(pane, first + VisibleRows()); break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: SetFirstPeriod(pane, m.scrollPosition); break;
    default: break;
  }
}

// A period or day button: the range steps, and both copies go to the records.
void OnButton(WindowHandle pane, int id) {
  DataWindowState& w = W();
  platform::GiveFocus(w.window);
  if (!EditableCurrent()) return;
  const PaneMarks p = CurrentPaneMarks();
  // A command message carries no modifier keys, so Ctrl is read from the keyboard. Ids outside the
  // week end here, before anything is marked as modified.
  if (!StepMarkRange(p, id, platform::IsKeyHeld(platform::key::kControl))) return;
  model::Model().modifiedFlags |= kAllModified;
  if (p.counts != nullptr) {
    // Counts under marks go before the copy, so the group's count record does not receive them.
    // The counts belong to the extra record, the marks to the element itself.
    model::ClearCountsUnderMarks(p.grid, p.counts);
    std::copy(p.counts, p.counts + model::kCellCountGridSize, model::ElementRecordAt(model::kGroups, w.currentExtraRecord));
  }
  std::copy(p.grid, p.grid + model::kAvailabilityGridSize,
            model::AvailabilityGrid(model::ElementRecordAt(w.kind, w.currentElement)));
  platform::InvalidateWindow(pane, false);
  // The grid counts its cells only while it has the keyboard, which the
  // button gave to the window.
  ShowFreeCounts();
  DescribeElementUse(w.currentElement, 1);
}

// A right click shows the cell's day, period and times (or the window's
// explanation off the grid) unless it opens the context menu.
void OnRightButton(WindowHandle pane, const Message& m) {
  DataWindowState& w = W();
  // The preference holds one bit per kind: kind 2 is tested with 4.
  const bool contextMenus = (services::pref::Int16(kContextMenuPreference) & (1 << w.kind)) != 0;
  if (!ui::RightClickShowsTip(m, contextMenus, w.suppressContextMenu)) return;
  HideHoverInfo();
  const GridCells& c = w.cells;
  const int row = c.height > 0 ? (m.point.y - c.top) / c.height : -1;
  if (m.point.y >= c.top && row < VisibleRows() && w.gridFirstPeriod + row < Periods()) {
    // Left of the first column the day is -1, so the tip is built for the period alone.
    const int column = c.width > 0 && m.point.x >= c.left ? (m.point.x - c.left) / c.width : -1;
    const int day = column >= 0 && column < model::DayCount() ? column : -1;
    ui::ShowTextTip(pane, m.point, kCellTextWidth, ui::BuildCellHoverText(day, w.gridFirstPeriod + row, -1, -1));
  } else if (!w.singleElementMode) {
    // The window wants its own coordinates, so the point goes from the pane over the screen to the
    // window.
    ShowHoverInfo(platform::ToClient(w.window, platform::ToScreen(pane, m.point)), kHoverNow);
  }
}

void OnMouseMoveGrid(const Message& m) {
  if (services::pref::Byte(kMouseCursorPreference) == 0) return;
  const GridCells& c = W().cells;
  // Only the height counts, so the hand also shows beside the cells of these rows.
  const bool overRows = m.point.y >= c.top && m.point.y < c.top + VisibleRows() * c.height;
  platform::SetCursorShape(overRows ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
}

}  // namespace

editors::PaneGridCopies PreferencePaneCopies() {
  const PaneMarks p = CurrentPaneMarks();
  return {p.grid, p.counts, DataWindow().currentExtraRecord};
}

void RepaintPreferencePane() {
  platform::InvalidateWindow(platform::ChildById(DataWindow().window, kGridPaneId), false);
}

void ScrollPreferencePane(int periods) {
  const WindowHandle pane = platform::ChildById(W().window, kGridPaneId);
  if (pane == platform::kNoWindow || VisibleRows() >= Periods()) return;
  SetFirstPeriod(pane, W().gridFirstPeriod + periods);
}

void LoadPaneGrid() {
  DataWindowState& w = DataWindow();
  // Cleared first, so that no earlier element's marks or counts remain when there is no element or
  // no count record.
  w.paneGrid.fill(0);
  w.paneCounts.fill(0);
  if (w.currentElement < 0) return;
  const model::Record record = model::ElementRecordAt(w.kind, w.currentElement);
  std::copy_n(model::AvailabilityGrid(record), model::kAvailabilityGridSize, w.paneGrid.begin());
  // The same condition as in CurrentPaneMarks, so counts are loaded exactly when they can be
  // edited.
  if (w.kind == model::kGroups && w.currentExtraRecord > 0) {
    std::copy_n(model::ElementRecordAt(model::kGroups, w.currentExtraRecord), model::kCellCountGridSize, w.paneCounts.begin());
  }
}

std::intptr_t ProgHorPreWndProc(const Message& m) {
  const WindowHandle pane = m.window;
  switch (m.id) {
    case Msg::Paint: OnPaintGrid(pane); return 0;
    case Msg::Size: OnSizeGrid(pane); return 0;
    case Msg::SetFocus: OnSetFocusGrid(pane); return 0;
    case Msg::KillFocus: OnKillFocus(pane); return 0;
    case Msg::KeyDown: OnKeyDownGrid(pane, m); return 0;
    case Msg::Char:
      if (Editing(pane) && EditableCurrent() && ApplyMarkCharacter(CurrentPaneMarks(), m.character)) {
        platform::InvalidateWindow(pane, false);
      }
      return 0;
    case Msg::LeftButtonDown: OnLeftButtonGrid(pane, m, false); return 0;
    case Msg::LeftButtonDoubleClick: OnLeftButtonGrid(pane, m, true); return 0;
    case Msg::MouseMove: OnMouseMoveGrid(m); return 0;
    case Msg::RightButtonDown: OnRightButton(pane, m); return 0;
    case Msg::VScroll: OnScroll(pane, m); return 0;
    case Msg::Command:
      // Tested first because 1000 also lies above the first button id, 500.
      if (m.commandId == kCmdPlaceCaret) PlaceCaret(pane);
      else if (m.commandId >= kFirstButtonCommand) OnButton(pane, m.commandId);
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace data
