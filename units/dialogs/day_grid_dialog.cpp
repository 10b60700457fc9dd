/*
 * Lets a class be rearranged by hand: its units stand in a grid of day columns, painted as one
 * owner-drawn list item, beside a second list with the details of the same units. Opening checks
 * the class, fills the shared state with the built grid and runs the dialog. The mouse and key
 * filters move the cursor cell or shift units inside that grid alone, and repaint. The grid is
 * applied to the class only when the dialog closes with 1. The state must be filled before the
 * dialog is created, since creation reads the grid's size and units.
 */
#include "units/dialogs/day_grid_dialog.h"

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
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "units/dialogs/day_grid.h"
#include "units/dialogs/unit_cell_list.h"

namespace units {
namespace {

using platform::Point;
using platform::WindowHandle;

constexpr int kDayGridControl = 621;
constexpr int kDaysUnitList = 200;
constexpr int kDaysSelectedRow = 199;
constexpr int kMargin = 2;
constexpr int kDaysHelpTopic = 31182;
constexpr unsigned kDaysCellText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// The cell sizes begin at 1 and DaysOnCreate keeps them at 1 or more, because CellAt divides by
// them.
struct DayGridDialog {
  DayGrid grid;
  int unit = 0;
  WindowHandle dialog = platform::kNoWindow;
  int day = 0;    // cursor cell
  int slot = 0;
  int columnWidth = 1;
  int rowHeight = 1;
  UnitCellList list;
  UnitDrag drag;
};
// The one state shared by the window procedure, the filters and the drawing, which receive just a
// message or a draw item; so one such dialog can run at a time.
DayGridDialog& DaysState() {
  static DayGridDialog state;
  return state;
}

int DaysCw() { return ui::ListCharWidth(); }
WindowHandle GridControl() { return platform::DialogItem(DaysState().dialog, kDayGridControl); }
WindowHandle UnitList() { return platform::DialogItem(DaysState().dialog, kDaysUnitList); }
int CursorCell() { return DaysState().day * kDayGridSlots + DaysState().slot; }
// No bounds check: a -1 from CellAt has to be ruled out before it comes here.
int DaysCellUnit(int cell) { return DaysState().grid.cells[static_cast<std::size_t>(cell)]; }

// The cell under a point, -1 outside the grid.
int CellAt(Point at) {
  const DayGridDialog& s = DaysState();
  // The far edges are those of the whole columns and rows, so pixels left over by the integer
  // division of the client size count as outside. With columns 60 wide and rows 12 high, point
  // (130, 30) gives column 128 / 60 = 2 and slot 28 / 12 = 2, cell 34.
  if (at.x < kMargin || at.y < kMargin || at.x >= kMargin + s.columnWidth * s.grid.days || at.y >= kMargin + s.rowHeight * kDayGridSlots) return -1;
  return ((at.x - kMargin) / s.columnWidth) * kDayGridSlots + (at.y - kMargin) / s.rowHeight;
}

// The walk goes on after the first hit, so later entries are ignored once there is text; an entry
// with no record or an empty abbreviation leaves the place to the next. At most 5 bytes are taken,
// cut at a zero, still in code page 1252.
std::string FirstSubjectAbbreviation(int unit) {
  std::string text;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    if (!text.empty()) return;
    const auto* record = reinterpret_cast<const char*>(model::ElementRecordAt(model::kSubjects, model::EntrySubject(entry)));
    if (record != nullptr) text.assign(record, std::find(record, record + 5, '\0'));
  });
  return text;
}

// -1 for a unit without entries. The subject counts here even if it has no record, so it can
// differ from the one whose abbreviation is shown.
int FirstSubject(int unit) {
  int subject = -1;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    if (subject < 0) subject = model::EntrySubject(entry);
  });
  return subject;
}

// The letter is a single code page 1252 byte; the no-break space, 0xA0, is not valid UTF-8 by
// itself, hence the conversion.
std::string LetterOf(int unit) { return platform::Utf8From1252(std::string(1, static_cast<char>(DaysState().grid.letters[static_cast<std::size_t>(unit)]))); }

// Painting also keeps the unit list in step: the cursor's unit is selected there while its cell is
// drawn, so whoever moves the cursor need only invalidate the grid.
void DrawDayGrid(const platform::DrawItemInfo& item) {
  DayGridDialog& s = DaysState();
  if (item.canvas == nullptr || item.action == platform::itemaction::kFocus) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, ui::kStyleWindow);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  ui::DrawDayHourGrid(canvas, kMargin, kMargin, s.columnWidth, s.rowHeight, s.grid.days, kDayGridSlots, ui::kGridNoDays, ui::kGridNoPeriods);
  const int cw = DaysCw();
  for (int cell = 0; cell < static_cast<int>(s.grid.cells.size()); ++cell) {
    const int d = cell / kDayGridSlots;
    const int slot = cell % kDayGridSlots;
    // One pixel is left free between neighbouring cells for the grid line: with columns 60 wide
    // the first cell runs from 3 up to, not including, 62, and the next starts at 63.
    const platform::Rect r{kMargin + 1 + d * s.columnWidth, kMargin + 1 + slot * s.rowHeight, kMargin + (d + 1) * s.columnWidth,
                           kMargin + (slot + 1) * s.rowHeight};
    const bool cursor = cell == CursorCell();
    services::SetSystemColours(canvas, cursor ? ui::kStyleHighlight : ui::kStyleWindow);
    if (cursor) canvas.FillRect(r, platform::SolidBrush(canvas.BackColour()));
    const int unit = DaysCellUnit(cell);
    // An empty cursor cell is highlighted but goes no further, so the unit list keeps its last
    // selection.
    if (unit <= 0) continue;
    if (cursor) {
      const int row = ListRowOfUnit(UnitList(), unit);
      platform::SetListCurrent(UnitList(), row);
      platform::SetItemText(s.dialog, kDaysSelectedRow, std::to_string(row + 1));
      platform::InvalidateWindow(UnitList());
    }
    platform::Rect number = r;
    canvas.DrawText(number, std::to_string(unit), kDaysCellText);
    // Number, subject and letter start at characters 0, 5 and 12 of the cell; in a narrow column
    // the subject is cut at the cell's edge.
    platform::Rect subject{r.left + 5 * cw, r.top, std::min(r.left + 11 * cw, r.right), r.bottom};
    const int position = model::OrderPositionOf(model::kSubjects, FirstSubject(unit));
    // Under the cursor the highlight wins over the subject's own colours.
    if (!cursor && ui::SetElementColours(canvas, model::kSubjects, position, ui::kViewDialogs) >= 0) {
      canvas.FillRect(subject, platform::SolidBrush(canvas.BackColour()));
    }
    canvas.DrawText(subject, platform::Utf8From1252(FirstSubjectAbbreviation(unit)), kDaysCellText);
    // The subject may have left its colours on the canvas, so the cell's are set again before the
    // letter.
    services::SetSystemColours(canvas, cursor ? ui::kStyleHighlight : ui::kStyleWindow);
    platform::Rect letter{r.left + 12 * cw, r.top, r.right, r.bottom};
    canvas.DrawText(letter, LetterOf(unit), kDaysCellText);
  }
  services::SetSystemColours(canvas, ui::kStyleWindow);
}

// The unit list's placement cell: two zeros, the day from 1 and the place
// in the column as a letter.
std::vector<DetailCell> PlacementCell(int unit, int) {
  const int code = DayGridPositionCode(DaysState().grid, unit);
  std::string mark;
  // Code 515, day 2 with 3 units above, becomes "3d". The letter counts filled cells, so gaps in
  // the column do not show in it.
  if (code >= 0) mark = std::string(1, static_cast<char>('1' + (code >> 8))) + static_cast<char>('a' + (code & 0xFF));
  return {ZeroPlacementCell(mark)};
}

// Drag label text: the number, the subject and the letter in 14 places.
std::string DragText(int unit) {
  // Each replacement covers as many places as it writes, so the length stays 14 and index 13 is
  // the last place. Unit 123 with "MAT" and letter B gives 123, three blanks, MAT, four blanks, B.
  std::string text(14, ' ');
  const std::string number = std::to_string(unit);
  text.replace(0, number.size(), number);
  const std::string subject = FirstSubjectAbbreviation(unit);
  text.replace(6, subject.size(), subject);
  text[13] = static_cast<char>(DaysState().grid.letters[static_cast<std::size_t>(unit)]);
  return text;
}

// A press sets the cursor cell, which stays the source of the whole drag. The first move with the
// button held arms its unit, a later one shows the label, and the release does the move.
bool DaysGridMouse(const platform::Message& m) {
  DayGridDialog& s = DaysState();
  switch (m.id) {
    case platform::Msg::LeftButtonDown:
      if (const int cell = CellAt(m.point); cell >= 0) {
        s.day = cell / kDayGridSlots;
        s.slot = cell % kDayGridSlots;
        platform::InvalidateWindow(GridControl());
      }
      return false;
    case platform::Msg::MouseMove: {
      // The button may have come up where this filter did not see it; disarming keeps the old unit
      // from being dragged on.
      if ((m.modifiers & platform::mod::kLeftButton) == 0) {
        s.drag.armed = 0;
        return false;
      }
      if (s.drag.armed == 0) {
        if (DaysCellUnit(CursorCell()) <= 0) return false;
        s.drag.armed = DaysCellUnit(CursorCell());
        // This is the point of the first move, not of the press, so it may already lie in another
        // cell; the test on start below catches that.
        s.drag.press = m.point;
        return true;
      }
      if (!s.drag.shown) {
        const int start = CellAt(s.drag.press);
        if (!DragLeftPressPoint(s.drag, m.point) || start < 0 || DaysCellUnit(start) != s.drag.armed) return true;
        s.drag.text = DragText(s.drag.armed);
        s.drag.size = {s.columnWidth, s.rowHeight};
        // Where inside its cell the unit was taken: with columns 60 wide, x = 130 in column 2
        // gives 130 - 120 - 2 = 8.
        s.drag.offset = {s.drag.press.x - (start / kDayGridSlots) * s.columnWidth - kMargin,
                         s.drag.press.y - (start % kDayGridSlots) * s.rowHeight - kMargin};
        StartUnitDrag(s.drag, GridControl(), m.point, s.drag.size);
        return true;
      }
      FollowUnitDrag(s.drag, m.point);
      return true;
    }
    case platform::Msg::LeftButtonUp:
      if (!EndUnitDrag(s.drag)) return false;
      // A release outside the grid or on the source cell moves nothing. Otherwise the cursor
      // follows the unit, so the highlight and the list selection stay with it.
      if (const int target = CellAt(m.point); target >= 0 && target != CursorCell()) {
        MoveDayGridUnit(s.grid, CursorCell(), target);
        s.day = target / kDayGridSlots;
        s.slot = target % kDayGridSlots;
      }
      platform::InvalidateWindow(GridControl());
      platform::InvalidateWindow(UnitList());
      return true;
    default: return false;
  }
}

bool DaysGridKey(const platform::Message& m) {
  DayGridDialog& s = DaysState();
  if (m.id != platform::Msg::KeyDown) return false;
  int day = s.day;
  int slot = s.slot;
  switch (m.key) {
    case platform::key::kLeft: --day; break;
    case platform::key::kRight: ++day; break;
    case platform::key::kUp: --slot; break;
    case platform::key::kDown: ++slot; break;
    default: return false;
  }
  // A step over an edge is refused, not wrapped to the next column, and the key counts as not
  // handled.
  if (day < 0 || day >= s.grid.days || slot < 0 || slot >= kDayGridSlots) return false;
  s.day = day;
  s.slot = slot;
  platform::InvalidateWindow(GridControl());
  return true;
}

std::intptr_t DaysOnCreate(WindowHandle dialog) {
  DayGridDialog& s = DaysState();
  s.dialog = dialog;
  services::CentreDialog(dialog);
  int widest = 0;
  for (int u : s.grid.cells) {
    if (u <= 0) continue;
    platform::ListAddItem(UnitList(), std::to_string(u));
    widest = std::max(widest, CountUnitCells(u) + 2);
  }
  s.list.leadingCells = PlacementCell;
  SetUpUnitCellList(s.list, dialog, kDaysUnitList, 3, widest);
  platform::SetControlFont(platform::DialogItem(dialog, kCellDescription), services::ShellState().fonts.boldFont);
  const WindowHandle grid = GridControl();
  platform::SetControlFont(grid, services::ShellState().fonts.listFont);
  const platform::Rect client = platform::ClientRect(grid);
  // The inner maximum prevents a division by zero, the outer one a size of 0. A client 604 wide
  // with 5 days gives 600 / 5 = 120.
  s.columnWidth = std::max((client.right - 2 * kMargin) / std::max(s.grid.days, 1), 1);
  s.rowHeight = std::max((client.bottom - 2 * kMargin) / kDayGridSlots, 1);
  // A single blank item as tall as the client turns the list box into one canvas: its draw request
  // paints the whole grid.
  platform::ListAddItem(grid, " ");
  platform::SetListItemHeight(grid, std::max(client.bottom, 1));
  s.day = 0;
  s.slot = 0;
  services::ShellState().activeDialog = dialog;
  platform::SetControlMouseFilter(grid, DaysGridMouse);
  platform::SetControlKeyFilter(grid, [](platform::Message& m) { return DaysGridKey(m); });
  CreateUnitDragLabel(s.drag, grid);
  return 1;
}

void DaysOnCommand(const platform::Message& m) {
  DayGridDialog& s = DaysState();
  switch (m.commandId) {
    case kDaysUnitList:
      platform::SetItemText(s.dialog, kDaysSelectedRow, std::to_string(platform::ListCurrent(UnitList()) + 1));
      if (m.notifyCode == platform::notify::kListSelChange) platform::InvalidateWindow(UnitList());
      return;
    case kDayGridControl:
      if (m.notifyCode == platform::notify::kListSelChange) platform::InvalidateWindow(GridControl());
      return;
    case ui::kCmdTaller:
    case ui::kCmdLower: ChangeCellListRowHeight(s.dialog, m.commandId, {kDaysUnitList}); return;
    case services::kHelpCommand: services::OpenHelpTopic(kDaysHelpTopic); return;
    // Accepting an unchanged grid ends like cancelling, so no links are rewritten and no undo
    // snapshot is taken.
    case 1: platform::EndDialog(s.dialog, DayGridChanged(s.grid) ? 1 : 0); return;
    case 2: platform::EndDialog(s.dialog, 0); return;
    default: return;
  }
}

std::intptr_t CambiaFormatoNorarasDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return DaysOnCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem == nullptr) return 1;
      // The window is taken from the message, so this works even before DaysOnCreate has stored
      // the dialog.
      m.measureItem->height = m.measureItem->controlId == kDaysUnitList
                                  ? CellListRowHeight()
                                  : std::max(platform::ClientRect(platform::DialogItem(m.window, kDayGridControl)).bottom, 1);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kDayGridControl) DrawDayGrid(*m.drawItem);
      if (m.drawItem->controlId == kDaysUnitList && m.drawItem->item >= 0) {
        DrawUnitDetailRow(DaysState().list, *m.drawItem, UnitOfListRow(UnitList(), m.drawItem->item));
      }
      return 1;
    case platform::Msg::HScroll:
      if (platform::WindowId(m.control) == kCellListScrollBar) ScrollUnitCellList(DaysState().list, m.scrollCode, m.scrollPosition);
      return 1;
    case platform::Msg::Command: DaysOnCommand(m); return 1;
    default: return 0;
  }
}

}  // namespace

int OpenCambiaFormatoNoraras(platform::WindowHandle owner, int unit) {
  if (CheckDayGridClass(unit) < 0) return -1;
  DayGridDialog& s = DaysState();
  // Clears the cursor, the drag and the list set-up of an earlier run.
  s = DayGridDialog{};
  s.unit = unit;
  s.grid = BuildDayGrid(unit);
  ui::ElementLists().context = {kCellListLayout, kDaysUnitList, 0};
  const int result = services::RunDialogInModalLevel("CambiaFormatoNoraras", owner, CambiaFormatoNorarasDlgProc);
  if (result != 1) return result == platform::kDialogFailed ? -1 : 0;
  // The state outlives the dialog, so the edited cells are still here to apply.
  return ApplyDayGrid(s.grid, unit);
}

}  // namespace units
