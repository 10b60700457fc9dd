// The element list pane ProgHorDatLis: every element of the kind as a cell,
// in display order, in columns; its cursor, type-ahead, scrolling, the title
// strip of the window and the moving of elements in the display order.
#include <algorithm>
#include <string>

#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_strings.h"
#include "data/data_window.h"
#include "data/measures.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/hover_tip_texts.h"
#include "ui/hover_tips.h"
#include "ui/list_drawing.h"
#include "ui/list_view.h"
#include "ui/owner_draw.h"
#include "ui/type_ahead.h"
#include "ui/wheel_scrolling.h"

namespace data {
namespace {

using platform::Message;
using platform::Msg;
using platform::Point;
using platform::Rect;
using platform::WindowHandle;

// Turns the pane's window messages into cursor, selection, scroll and reorder steps.
// ProgHorDatLisWndProc hands a message to its handler, which goes from a point to a visible cell
// to a display position using the geometry in ListPane(). The cursor is kept per kind as a display
// position, not as a cell, so it survives scrolling; a handler that moves it then calls
// RefreshDataWindow. LayoutElementList has to work out rows and columns before cells mean
// anything. A drag runs from OnMouseMoveList through StartDrag to OnLeftButtonUp, and shares
// DataWindow().movedElement with the title strip.
constexpr int kStrBackground = 12510;      // "Fondo "
constexpr int kCmdMove = 1234;
constexpr int kEdgeScrollMs = 200;
constexpr int kDataModifiedOrder = 6;      // ModifiedFlags bits 1 and 2

WindowHandle& Pane() {
  static WindowHandle pane = platform::kNoWindow;
  return pane;
}

// Serves both as the blank strip at the right of a cell and as the gap between a cell's two texts,
// so painting, the drag caption and text layout must all use the same value.
int HalfGap() { return CurrentMeasures().lw / 2; }

// The display position shown in a visible cell; -1 when there is no cursor
// cell, for the cursor's own cell and beyond the last element.
int PositionAtCell(int column, int row) {
  const ElementListState& l = ListPane();
  if (l.cursorRow < 0) return -1;
  // Positions run down each column first. With 10 rows, first visible column 2, cell column 1 and
  // row 3, the position is (2 + 1) * 10 + 3 = 33.
  const int p = (l.firstColumn + column) * l.rows + row;
  if (p == ListCursor(Kind()) || p >= ElementCount()) return -1;
  return p;
}

// The visible cell under a point of the pane; false outside every cell.
bool CellAtPoint(Point point, int& column, int& row) {
  const ElementListState& l = ListPane();
  // Negative coordinates must be refused before dividing: integer division truncates towards zero,
  // so x = -5 with a width of 20 would count as column 0. They do occur while the mouse is
  // captured in a drag.
  if (point.x < 0 || point.y < 0) return false;
  column = point.x / std::max(l.columnWidth, 1);
  row = point.y / std::max(l.rowHeight, 1);
  // A true result only says that the cell is on screen. It may lie beyond the last element, so
  // callers still compare its position with ElementCount().
  return column < l.visibleColumns && row < l.rows;
}

// Unlike PositionAtCell this filters nothing: it also gives the cursor's own position and
// positions past the last element.
int PositionOfCell(int column, int row) { return (ListPane().firstColumn + column) * ListPane().rows + row; }

// Takes a visible column, counted from the first one shown. The right edge stops half a gap short:
// with a column width of 100 and a half gap of 4, column 1 spans 100 to 196.
Rect CellRect(int column, int row) {
  const ElementListState& l = ListPane();
  return {column * l.columnWidth, row * l.rowHeight, column * l.columnWidth + l.columnWidth - HalfGap(),
          row * l.rowHeight + l.rowHeight};
}

int RowWord() { return ui::ListRowWord(Kind()); }

// Rebuilds the key colours when the kind's bit in modifiedFlags is set, the colour preference is 2
// or 3 and the order was not made by hand. BuildKeyColours then receives 1 or 2.
void RecolourWhenDue() {
  const int kind = Kind();
  const int association = services::pref::Byte(kColourPreference + kind) & 3;
  int& flags = model::Model().modifiedFlags;
  if ((SortFlags(kind) & kHandOrderBit) == 0 && association >= 2 && (flags & (1 << (5 + kind))) != 0) {
    if (model::BuildKeyColours(kind, association - 1) != 0) platform::InvalidateWindow(Pane(), true);
  }
  // The bit is cleared whether or not colours were rebuilt, so one change is looked at once and
  // not on every paint.
  flags &= ~(1 << (5 + kind));
}

// The width of a cell's abbreviation (or name) when a level text follows it:
// the column width less twelve half gaps, at least ten (within the cell),
// and above eleven one, two or three half gaps less as the cell widens.
int FirstPartWidth(int columnWidth, int h) {
  // With h = 4, a column of 100 starts at 52, which is above 44 and loses 4, giving 48; that is
  // not above 48, so it stays. A column of 110 goes 62, 58, 54, 50.
  int w = columnWidth - 12 * h;
  // In a narrow column the minimum of ten half gaps is capped at the cell's right edge. A column
  // of 60 with h = 4 gives 40, one of 30 gives 26.
  if (w < 10 * h) return std::min(10 * h, columnWidth - h);
  if (w > 11 * h) {
    w -= h;
    if (w > 12 * h) w -= h;
    if (w > 12 * h) w -= h;
  }
  return w;
}

// The highlight of selected and current elements wins over their own colours. A negative result
// from SetElementColours means the element has none; the system colours are then set again and the
// background is left unfilled. The caller must make sure that the cell holds an element.
void PaintCell(platform::Canvas& canvas, int column, int row, bool focus) {
  const int kind = Kind();
  const int p = PositionOfCell(column, row);
  const int element = model::ElementAtOrderPosition(kind, p);
  const Rect cell = CellRect(column, row);
  if (IsElementSelected(element) || element == DataWindow().currentElement) {
    services::SetSystemColours(canvas, 1);
    canvas.FillRect(cell, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
  } else if (ui::SetElementColours(canvas, kind, p, kind) < 0) {
    services::SetSystemColours(canvas, 0);
  } else {
    canvas.FillRect(cell, ui::CurrentColourBrush());
  }
  DrawListCellText(canvas, cell, kind, element);
  if (focus && element == DataWindow().currentElement) canvas.DrawFocusRect(cell);
}

void OnPaintList(WindowHandle pane) {
  if (platform::HasUpdateArea(pane)) {
    // Has to come before BeginPaint: if the colours change, the whole pane is invalidated, and
    // this same paint then covers all of it.
    RecolourWhenDue();
    platform::PaintInfo info;
    {
      // The inner block ends the canvas's life before EndPaint gives the device context back.
      platform::Canvas canvas = platform::BeginPaint(pane, info);
      canvas.SelectFont(services::ShellState().fonts.listFont);
      const ElementListState& l = ListPane();
      const bool focus = platform::FocusedWindow() == pane;
      const int count = ElementCount();
      for (int c = 0; c < l.visibleColumns; ++c) {
        for (int r = 0; r < l.rows; ++r) {
          if (PositionOfCell(c, r) < count) PaintCell(canvas, c, r, focus);
        }
      }
      // ClampListCursor sets the row to -1 for an empty list; an empty focus frame in the first
      // cell then stands for the cursor.
      if (l.cursorRow == -1) {
        services::SetSystemColours(canvas, 0);
        canvas.DrawFocusRect({0, 0, l.columnWidth - HalfGap(), l.rowHeight});
      }
      services::SetSystemColours(canvas, 0);
    }
    platform::EndPaint(pane, info);
  }
  // Runs on every paint message, even one without an update area.
  ShowSelectionCount();
}

// The bar counts columns, not elements: its position is the first visible column. It is hidden
// when everything fits.
void SetScrollBox() {
  const ElementListState& l = ListPane();
  platform::ScrollBarState bar;
  bar.minimum = 0;
  bar.maximum = l.maxFirstColumn;
  bar.position = l.firstColumn;
  platform::SetScrollBar(Pane(), platform::ScrollBarKind::Horizontal, bar);
  platform::ShowWindowScrollBar(Pane(), platform::ScrollBarKind::Horizontal, l.maxFirstColumn > 0);
}

// Moves the cursor to a new position after a key; with extend, the
// selection follows Shift and Ctrl.
void KeyMoveTo(int position, bool extend, unsigned modifiers) {
  // The selection is extended while the cursor still stands at its old position. The arrow keys,
  // Home and the mouse click keep the same order.
  if (extend) ExtendSelectionTo(position, modifiers);
  SetListCursor(Kind(), position);
  RefreshDataWindow(true);
}

void OnKeyDownList(const Message& m) {
  const int count = ElementCount();
  ElementListState& l = ListPane();
  if (l.cursorRow < 0 || count == 0) return;
  const int cursor = ListCursor(Kind());
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  const bool shift = (m.modifiers & platform::mod::kShift) != 0;
  switch (m.key) {
    // The page keys extend the selection only with Shift, as Ctrl here means the ends of the list.
    // The other movement keys pass the modifiers to ExtendSelectionTo every time.
    case platform::key::kPageUp: KeyMoveTo(ctrl ? 0 : std::max(cursor - l.pageSize, 0), shift, m.modifiers); return;
    case platform::key::kPageDown: KeyMoveTo(ctrl ? count - 1 : std::min(cursor + l.pageSize, count - 1), shift, m.modifiers); return;
    case platform::key::kEnd:
      // End goes to the last element on screen, not the last of the list. With 10 rows, 3 visible
      // columns, first column 1 and 35 elements, it is min(40, 35) - 1 = 34.
      KeyMoveTo(std::min((l.firstColumn + l.visibleColumns) * l.rows, count) - 1, true, m.modifiers);
      return;
    case platform::key::kHome:
      ExtendSelectionTo(l.firstColumn * l.rows, m.modifiers);
      // Does nothing when the cursor is already in this cell, because PositionAtCell gives -1
      // there.
      MoveCursorToCell(0, 0);
      return;
    case platform::key::kLeft: {
      // Left goes back one column of cells. From the first column it stops at position 0, so with
      // 10 rows position 5 goes to 0.
      const int target = std::max(cursor - l.rows, 0);
      if (target == cursor) return;
      ExtendSelectionTo(target, m.modifiers);
      // When the cursor leaves the first visible column, the list scrolls first so that the
      // target's column is on screen.
      if (cursor / l.rows == l.firstColumn && l.firstColumn > 0) ScrollListTo(l.firstColumn - 1);
      SetListCursor(Kind(), target);
      RefreshDataWindow(true);
      return;
    }
    case platform::key::kUp:
      if (cursor > 0) {
        ExtendSelectionTo(cursor - 1, m.modifiers);
        SetListCursor(Kind(), cursor - 1);
      }
      RefreshDataWindow(true);
      return;
    case platform::key::kRight: {
      // The target is held at the last element: with 35 elements and 10 rows, position 28 goes to
      // 34. If the cursor is already there, the key only scrolls, and ScrollListTo limits that.
      const int target = std::min(cursor + l.rows, count - 1);
      if (target == cursor) {
        ScrollListTo(l.firstColumn + 1);
        return;
      }
      KeyMoveTo(target, true, m.modifiers);
      return;
    }
    case platform::key::kDown:
      if (cursor + 1 < count) KeyMoveTo(cursor + 1, true, m.modifiers);
      return;
    default: platform::DefaultProcedure(m); return;
  }
}

// Type-ahead: the next element after the cursor whose abbreviation begins
// with the typed letter (compared upper-cased in code page 1252).
void OnChar(const Message& m) {
  const int p = ui::NextElementByInitial(Kind(), ListCursor(Kind()), m.character);
  if (p < 0) return;
  SetListCursor(Kind(), p);
  RefreshDataWindow(true);
}

// ---- Mouse.

void ShowElementTip(Point point, int position) {
  const int kind = Kind();
  const int element = model::ElementAtOrderPosition(kind, position);
  const int usage = model::BlockCount() > 0 ? 4 : model::UnitCount() > 0 ? 6 : 0;
  std::string text = ui::InfoTipText(kind, element, usage);
  const int slot = ui::LevelColourSlot(kind, position, kind);
  // Only the first six characters of the string are used, followed by the slot counted from one:
  // slot 0 reads "Fondo 1".
  if (slot >= 0) text += "\n" + services::LoadResString(kStrBackground).substr(0, 6) + std::to_string(slot + 1);
  ui::ShowTextTip(Pane(), point, kTipWidthCharacters, text);
}

void OnLeftButtonList(const Message& m, bool doubleClick) {
  platform::GiveFocus(Pane());
  int column = 0;
  int row = 0;
  if (!CellAtPoint(m.point, column, row)) return;
  const int p = PositionAtCell(column, row);
  // A click on the cursor's own cell gives -1, so it leaves the selection as it is.
  if (p >= 0) ExtendSelectionTo(p, m.modifiers);
  MoveCursorToCell(column, row);
  // PositionOfCell is needed here: the cursor has normally just moved to this cell, and
  // PositionAtCell would answer -1 for it.
  if (doubleClick && PositionOfCell(column, row) < ElementCount()) {
    platform::SendMsg(DataWindow().window, platform::CommandMessage(kCmdMove));
  }
}

void MoveDragCaption(Point point) {
  const ElementListState& l = ListPane();
  const WindowHandle caption = platform::ChildById(Pane(), kDragCaptionId);
  // The grab offset keeps the caption under the pointer where the cell was gripped. With offset
  // (10, 5) and the pointer at (200, 80), its corner is at (190, 75).
  const int x = point.x - l.grabOffset.x;
  const int y = point.y - l.grabOffset.y;
  platform::MoveWindowTo(caption, {x, y, x + l.columnWidth - HalfGap(), y + l.rowHeight});
}

// While an element is dragged near the left or right edge, the list scrolls
// one column at most every 200 ms.
void ScrollNearEdge(Point point) {
  static std::uint32_t lastScroll = 0;
  const Measures ms = CurrentMeasures();
  const ElementListState& l = ListPane();
  const int width = platform::ClientRect(Pane()).Width();
  const std::uint32_t now = platform::TickCount();
  // The unsigned subtraction stays right when the tick counter wraps round: from 4294967286 to 100
  // it gives 110.
  if (now - lastScroll < static_cast<std::uint32_t>(kEdgeScrollMs)) return;
  // The scrolling zones reach beyond the pane, since captured mouse moves also arrive from
  // outside. This runs only on mouse moves, so a pointer held still does not go on scrolling.
  if (point.x < ms.lw && point.x > -2 * ms.lw && l.firstColumn > 0) {
    ScrollListTo(l.firstColumn - 1);
    lastScroll = now;
  } else if (point.x > width - ms.lw && point.x < width + ms.lw && l.firstColumn < l.maxFirstColumn) {
    ScrollListTo(l.firstColumn + 1);
    lastScroll = now;
  }
}

void StartDrag(int position) {
  ElementListState& l = ListPane();
  StartElementMove(model::ElementAtOrderPosition(Kind(), position));
  // The reverse of PositionOfCell: with 10 rows and first column 1, position 27 is visible column
  // 1, row 7.
  const Rect cell = CellRect(position / l.rows - l.firstColumn, position % l.rows);
  // Must be set before MoveDragCaption, which subtracts it from the point.
  l.grabOffset = {l.downPoint.x - cell.left, l.downPoint.y - cell.top};
  l.dragging = true;
  const WindowHandle caption = platform::ChildById(Pane(), kDragCaptionId);
  MoveDragCaption(l.downPoint);
  platform::ShowWindowAs(caption, platform::ShowMode::ShowNoActivate);
  platform::InvalidateWindow(caption);
  // With the capture the pane also receives the button release outside its area, which is what
  // ends the drag.
  platform::CaptureMouse(Pane());
}

void OnMouseMoveList(const Message& m) {
  ElementListState& l = ListPane();
  if ((m.modifiers & platform::mod::kLeftButton) == 0) {
    l.leftDown = false;
    return;
  }
  if (!l.leftDown) {
    l.leftDown = true;
    // The start point is that of the first move seen with the button held, not of the press
    // itself.
    l.downPoint = m.point;
  }
  if (l.dragging) {
    MoveDragCaption(m.point);
    ScrollNearEdge(m.point);
    return;
  }
  // A drag in progress has returned above, so this catches a move started in another way; a second
  // one must not begin over it.
  if (DataWindow().movedElement >= 0) return;
  const Measures ms = CurrentMeasures();
  // Travel of up to half a character in both directions still counts as a click, not a drag.
  if (std::abs(m.point.x - l.downPoint.x) <= ms.cw / 2 && std::abs(m.point.y - l.downPoint.y) <= ms.ch / 2) return;
  int column = 0;
  int row = 0;
  if (!CellAtPoint(l.downPoint, column, row)) return;
  const int p = PositionOfCell(column, row);
  if (p >= DataWindow().firstMovable && p < ElementCount()) StartDrag(p);
}

void OnLeftButtonUp(const Message& m) {
  ElementListState& l = ListPane();
  l.leftDown = false;
  if (!l.dragging) return;
  l.dragging = false;
  platform::ReleaseMouse();
  platform::ShowWindowAs(platform::ChildById(Pane(), kDragCaptionId), platform::ShowMode::Hide);
  int column = 0;
  int row = 0;
  if (CellAtPoint(m.point, column, row)) {
    int p = PositionOfCell(column, row);
    if (p < ElementCount()) {
      // A drop on position 0 is taken as a drop on the first movable position; other positions
      // before firstMovable are refused by DropMovedElement.
      if (p == 0) p = DataWindow().firstMovable;
      DropMovedElement(p);
    }
  }
  // Must follow the drop, because it resets movedElement, which DropMovedElement reads. A release
  // outside the elements comes straight here and leaves the order alone.
  EndElementMove();
}

void OnRightButtonDownList(const Message& m) {
  ui::HideHoverTip();
  DataWindowState& w = DataWindow();
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  const bool contextMenu = (services::pref::Int16(kContextMenuPreference) & (1 << w.kind)) != 0;
  int column = 0;
  int row = 0;
  const bool onCell = CellAtPoint(m.point, column, row);
  const bool tip = ui::RightClickShowsTip(m, contextMenu, w.suppressContextMenu);
  if (onCell && !ctrl) MoveCursorToCell(column, row);
  const int p = onCell ? PositionOfCell(column, row) : -1;
  if (ListPane().cursorRow >= 0 && tip && p >= 0 && p < ElementCount()) {
    ShowElementTip(m.point, p);
  } else if (tip) {
    // The hover code expects data window coordinates, so the point goes from the pane through the
    // screen to that window.
    const Point screen = platform::ToScreen(Pane(), m.point);
    ShowHoverInfo(platform::ToClient(w.window, screen), kHoverNow);
  }
}

void OnHScroll(const Message& m) {
  const ElementListState& l = ListPane();
  if (l.maxFirstColumn <= 0) return;
  ScrollListTo(ui::ScrolledListPosition(l.firstColumn, l.visibleColumns, l.maxFirstColumn, m.scrollCode, m.scrollPosition));
}

void OnSizeList() {
  LayoutElementList();
  // The pane can get a size message before the data window's handle is known; then only the layout
  // is done.
  if (DataWindow().window != platform::kNoWindow) RefreshDataWindow(false);
}

void OnFocusChange(bool gained) {
  if (gained) {
    services::ShellState().viewFlags &= static_cast<std::uint8_t>(~1u);
    services::ShellState().helpContextId = 1101 + Kind();
  }
  // Both gaining and losing focus repaint, since PaintCell draws the focus frame only when the
  // pane has it.
  platform::InvalidateWindow(Pane(), false);
}

// The moved element's text for the title strip: five characters of its
// abbreviation, or of its name when the list shows names.
std::string MovedElementText() {
  const int kind = Kind();
  const int element = DataWindow().movedElement;
  const ui::ElementRowParts parts = ui::ElementRowTexts(kind, element, ListShowsNames());
  // The text is cut while still in code page 1252, one byte per character; cutting after the
  // conversion could split a UTF-8 character.
  return platform::Utf8From1252(parts.first.substr(0, 5));
}

}  // namespace

// The abbreviation (or name) and the level text of an element in its cell;
// without a level, the first part takes the whole cell.
void DrawListCellText(platform::Canvas& canvas, const Rect& cell, int kind, int element) {
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const ui::ElementRowParts parts = ui::ElementRowTexts(kind, element, (RowWord() & ui::kNamesBit) != 0);
  const auto draw = [&](Rect r, const std::string& text) {
    canvas.DrawText(r, platform::Utf8From1252(text), ui::kRowTextFlags);
  };
  // A level text made only of blanks counts as none.
  if (parts.level.find_first_not_of(' ') == std::string::npos) {
    draw(cell, parts.first);
    return;
  }
  const int h = HalfGap();
  const int w = FirstPartWidth(ListPane().columnWidth, h);
  draw({cell.left, cell.top, cell.left + w, cell.bottom}, parts.first);
  // With a column of 100 and a half gap of 4 the first part takes 48, so the level runs from 52 to
  // 96. In a very narrow column this rectangle is empty and the level is not drawn.
  const Rect level{cell.left + w + h, cell.top, cell.left + ListPane().columnWidth - h, cell.bottom};
  if (level.right > level.left) draw(level, parts.level);
}

ElementListState& ListPane() {
  static ElementListState state;
  return state;
}

WindowHandle ListPaneHandle() { return Pane(); }

// Rows start at 1, not 0, because cursor and key code divides by them and may run before the first
// layout.
void InitListPane() {
  ElementListState& l = ListPane();
  l.firstColumn = 0;
  l.cursorColumn = 0;
  l.cursorRow = 0;
  l.rows = 1;
  l.visibleColumns = 1;
  l.pageSize = 1;
  l.maxFirstColumn = 0;
  l.leftDown = false;
  l.dragging = false;
}

void LayoutElementList() {
  ElementListState& l = ListPane();
  const Rect client = platform::ClientRect(Pane());
  const int lw = CurrentMeasures().lw;
  l.rows = std::max(client.Height() / std::max(l.rowHeight, 1), 1);
  int columns = client.Width() / std::max(l.columnWidth, 1);
  // A partly visible last column counts only if more than lw of it shows: with width 350, columns
  // of 100 and lw 8, the remaining 50 makes a fourth.
  if (client.Width() % std::max(l.columnWidth, 1) > lw) ++columns;
  l.visibleColumns = std::max(columns, 1);
  l.pageSize = l.rows * l.visibleColumns;
  const int count = ElementCount();
  // Counts one column more than the elements fill: 35 elements in 10 rows give 5, and 30 give 4.
  // The list can thus scroll far enough to show a cut-off last column whole.
  int needed = count / l.rows + 1;
  if (count % l.rows != 0) ++needed;
  l.maxFirstColumn = std::max(needed - l.visibleColumns, 0);
  // Each layout starts again from the first column, so the earlier scroll position is lost.
  l.firstColumn = 0;
  SetScrollBox();
}

// Brings the cursor back into range after the number of elements changes and makes the current
// element and its extra record follow it. An empty list sets them all to -1.
void ClampListCursor() {
  DataWindowState& w = DataWindow();
  const int count = ElementCount();
  if (count > 0) {
    const int p = std::clamp(ListCursor(w.kind), 0, count - 1);
    SetListCursor(w.kind, p);
    w.currentElement = model::ElementAtOrderPosition(w.kind, p);
  } else {
    ListPane().cursorRow = -1;
    SetListCursor(w.kind, -1);
    w.currentElement = -1;
  }
  w.currentExtraRecord = w.currentElement < 0 ? -1 : model::ExtraRecordOfMultipleGroup(w.kind, w.currentElement);
}

bool GetCursorCell(int& column, int& row) {
  const ElementListState& l = ListPane();
  const int p = ListCursor(Kind());
  if (p >= 0) {
    // This column is counted from the start of the list, unlike the visible column
    // MoveCursorToCell takes. With 10 rows, position 27 gives column 2, row 7; the result tells
    // whether that column is on screen.
    column = p / l.rows;
    row = p % l.rows;
    return column >= l.firstColumn && column < l.firstColumn + l.visibleColumns;
  }
  column = 0;
  row = -1;
  return l.firstColumn == 0 && l.cursorRow == -1;
}

void MoveCursorToCell(int column, int row) {
  const int p = PositionAtCell(column, row);
  if (p < 0) return;
  SetListCursor(Kind(), p);
  RefreshDataWindow(true);
}

void ScrollListTo(int firstColumn) {
  ElementListState& l = ListPane();
  // Callers may ask for one column too many or too few; the limit then equals the present column
  // and nothing is repainted.
  const int column = std::clamp(firstColumn, 0, l.maxFirstColumn);
  if (column == l.firstColumn) return;
  l.firstColumn = column;
  platform::SetScrollBarPosition(Pane(), platform::ScrollBarKind::Horizontal, column);
  platform::InvalidateWindow(Pane(), true);
}

void ScrollListByWheel(int wheelDelta) {
  const ElementListState& l = ListPane();
  ScrollListTo(ui::WheelScrolledPosition(wheelDelta, l.firstColumn, l.maxFirstColumn));
}

// The list is laid out column by column: the offset from the first visible
// line of the list is a column of cells here.
int ElementAtListCell(int rowOffset, int column) {
  // The arguments change roles: rowOffset is the visible column and column is the row within it.
  // The cursor's own cell gives -1.
  const int p = PositionAtCell(rowOffset, column);
  return p < 0 ? -1 : model::ElementAtOrderPosition(Kind(), p);
}

// Puts a in b's place and shifts everything between them one place towards a's old one. In A B C
// D, moving A to C gives B C A D, and moving D to B gives A D B C.
void MoveElementInOrder(int kind, int a, int b) {
  const int pa = model::OrderPositionOf(kind, a);
  const int pb = model::OrderPositionOf(kind, b);
  if (pa == pb) return;
  const int step = pa > pb ? 1 : -1;
  int moving = a;
  for (int f = pb;; f += step) {
    // The slot must be read before it is overwritten, as its element goes into the next slot.
    const int held = model::ElementAtOrderPosition(kind, f);
    model::SetOrderSlotAt(kind, f, moving);
    if (f == pa) break;
    moving = held;
  }
}

void DropMovedElement(int position) {
  DataWindowState& w = DataWindow();
  const int kind = w.kind;
  const int count = ElementCount();
  if (position < w.firstMovable || position >= count || w.movedElement < 0) return;
  const int target = model::ElementAtOrderPosition(kind, position);
  const int moved = w.movedElement;
  if (target != moved) {
    bool moveSelection = false;
    // The question comes only when something is selected and the target is not part of it.
    // Otherwise just the dragged element moves.
    if (w.selectionCount != 0 && !IsElementSelected(target)) {
      moveSelection = services::AskYesNoById(kStrMoveSelection, services::kStyleSecondDefault) == platform::kAnswerYes;
    }
    if (!moveSelection) {
      MoveElementInOrder(kind, moved, target);
    } else {
      int anchor = target;
      // Going downwards keeps the moved elements in order, and those still to be checked stay in
      // place. In A B C D with A and C chosen and D the target, C moves first, then A, giving B D
      // A C.
      for (int i = position; i >= w.firstMovable; --i) {
        const int d = model::ElementAtOrderPosition(kind, i);
        if (IsElementSelected(d) || d == moved) {
          MoveElementInOrder(kind, d, target);
          anchor = -1;
        }
      }
      int start = position + 1;
      // If elements from before the target moved, the later ones go in front of the element after
      // the drop position. Otherwise they go in front of the target. When the drop position is the
      // last one, the next loop does not run, so the -1 is not used.
      if (anchor == -1 && position + 1 < count) {
        anchor = model::ElementAtOrderPosition(kind, position + 1);
        start = position + 2;
      }
      for (int i = start; i < count; ++i) {
        const int e = model::ElementAtOrderPosition(kind, i);
        if (IsElementSelected(e) || e == moved) MoveElementInOrder(kind, e, anchor);
      }
      SyncListCursor();
    }
  }
  SetListCursor(kind, position);
  w.currentElement = model::ElementAtOrderPosition(kind, position);
  w.currentExtraRecord = model::ExtraRecordOfMultipleGroup(kind, w.currentElement);
  model::Model().modifiedFlags |= kDataModifiedOrder;
  // The hand order bit also stops RecolourWhenDue from rebuilding the key colours.
  SetSortFlags(kind, SortFlags(kind) | kHandOrderBit);
  platform::InvalidateWindow(w.window, false);
  platform::InvalidateWindow(Pane(), true);
  RefreshDataWindow(true);
}

void StartElementMove(int element) {
  DataWindowState& w = DataWindow();
  // Set before the calls below, since PaintDataWindowTitle decides from it whether to blink.
  w.movedElement = element;
  PaintDataWindowTitle();
  UpdateDataContextMenu();
  EnableFieldControls();
}

void EndElementMove() {
  DataWindow().movedElement = -1;
  // With no moved element, this call stops the blink timer.
  PaintDataWindowTitle();
  UpdateDataContextMenu();
  EnableFieldControls();
}

// The title strip: while an element is moved, a one-second timer makes it
// blink (each call after the first inverts the highlight); otherwise it
// names the kind.
void PaintDataWindowTitle() {
  DataWindowState& w = DataWindow();
  if (w.window == platform::kNoWindow) return;
  if (w.movedElement >= 0) {
    if (!w.moveTimerRunning) {
      // The result of StartTimer is kept, so if it fails the next call tries again.
      w.moveTimerRunning = platform::StartTimer(w.window, kMoveTimerId, kMoveTimerMs);
      w.blink = true;
    } else {
      w.blink = !w.blink;
    }
  } else {
    if (w.moveTimerRunning) platform::StopTimer(w.window, kMoveTimerId);
    w.moveTimerRunning = false;
    w.blink = false;
  }
  // Nothing is drawn here; the strip is only invalidated, and DrawTitleStrip reads the blink state
  // when it paints.
  platform::InvalidateArea(w.window, w.regions[0].rect, true);
}

void DrawTitleStrip(platform::Canvas& canvas) {
  const DataWindowState& w = DataWindow();
  const std::string text = w.movedElement >= 0 ? services::LoadResString(kStrChooseTarget) + MovedElementText()
                                               : services::LoadResString(kStrKindNames + w.kind);
  const Rect strip = w.regions[0].rect;
  canvas.FillRect(strip, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  services::SetSystemColours(canvas, w.movedElement >= 0 && w.blink ? 1 : 0);
  Rect r = strip;
  canvas.DrawText(r, text, platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre);
  // Puts the normal colours back, so that later drawing on the same canvas does not inherit the
  // highlight.
  services::SetSystemColours(canvas, 0);
}

std::intptr_t ProgHorDatLisWndProc(const Message& m) {
  switch (m.id) {
    // The handle has to be stored here first, because layout, scrolling and drag code reach the
    // window through Pane().
    case Msg::Create: Pane() = m.window; return 0;
    case Msg::Destroy: Pane() = platform::kNoWindow; return 0;
    case Msg::Paint: OnPaintList(m.window); return 0;
    case Msg::Size: OnSizeList(); return 0;
    case Msg::KeyDown: OnKeyDownList(m); return 0;
    case Msg::Char: OnChar(m); return 0;
    case Msg::LeftButtonDown: OnLeftButtonList(m, false); return 0;
    case Msg::LeftButtonDoubleClick: OnLeftButtonList(m, true); return 0;
    case Msg::MouseMove: OnMouseMoveList(m); return 0;
    case Msg::LeftButtonUp: OnLeftButtonUp(m); return 0;
    case Msg::RightButtonDown: OnRightButtonDownList(m); return 0;
    case Msg::HScroll: OnHScroll(m); return 0;
    case Msg::SetFocus: OnFocusChange(true); return 0;
    case Msg::KillFocus: OnFocusChange(false); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace data
