// The week's cells as a grid in a one-item owner-drawn list: layout, cursor,
// scrolling and painting.
#include "ui/cell_grid.h"

#include <algorithm>
#include <utility>

#include "model/model.h"
#include "model/records/day_halves.h"
#include "model/records/day_tables.h"
#include "model/records/period_time_text.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"

namespace ui {
namespace {

constexpr int kStrTypeHeading = 483;  // "Tipo"
constexpr int kCursorColour = 0;      // the colour table's cursor colour


platform::WindowHandle GridList(const CellGrid& grid) { return platform::DialogItem(grid.dialog, grid.listId); }

void ShowScrollPosition(const CellGrid& grid) {
  platform::SetScrollControlPosition(platform::DialogItem(grid.dialog, grid.scrollBarId), grid.topPeriod);
}

}  // namespace

// Periods count from 0 inside the program and from 1 on screen, so period 0 is labelled "1) "
// followed by its times.
std::string PeriodRowLabel(int period) { return std::to_string(period + 1) + ") " + model::FormatPeriodTimes(period); }

DayHourColumns FitDayHourColumns(const platform::Canvas& canvas, int charWidth, int listWidth) {
  int widest = 0;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) widest = std::max(widest, canvas.TextExtent(PeriodRowLabel(p)).width);
  DayHourColumns columns;
  // The left margin fits the widest label plus two characters, and is never under 12 characters.
  columns.left = std::max(12 * charWidth, widest + 2 * charWidth);
  // Ten character widths stay free on the right, where PaintCellGrid writes the type digits. For a
  // list 700 wide, characters of 8, widest label 100 and 5 days, the margin is 116 and each cell
  // (700 - 116 - 80) / 5 = 100. The limits of 1 prevent a division by zero and an empty or
  // negative width.
  columns.cellWidth = std::max((listWidth - columns.left - 10 * charWidth) / std::max(model::DayCount(), 1), 1);
  return columns;
}

void PrepareCellGrid(CellGrid& grid, platform::WindowHandle dialog, platform::ControlKeyFilter keys, int listId,
                     int scrollBarId) {
  // Everything is reset first, so the function can be called again for a new dialog; cursor and
  // scrolling return to the start.
  grid = CellGrid{};
  grid.dialog = dialog;
  grid.listId = listId;
  grid.scrollBarId = scrollBarId;
  const platform::WindowHandle list = GridList(grid);
  // Without the list control the grid keeps its default sizes, which is why the pointer code
  // guards its divisions.
  if (list == platform::kNoWindow) return;
  // The single item carries no data; it exists because an owner-drawn list asks for painting item
  // by item. Its height is then set to the full client height, so that one item covers the whole
  // grid.
  if (platform::ListCount(list) == 0) platform::ListAddItem(list, " ");
  const platform::Rect client = platform::ClientRect(list);
  platform::SetListItemHeight(list, std::max(client.Height(), 1));
  platform::Canvas canvas = platform::WindowCanvas(list);
  const platform::TextMetrics tm = canvas.Metrics();
  const int charWidth = std::max(tm.averageWidth, 1);
  const int lineHeight = std::max(tm.height, 1);
  const DayHourColumns columns = FitDayHourColumns(canvas, charWidth, client.Width());
  grid.leftMargin = columns.left;
  grid.columnWidth = columns.cellWidth;
  grid.topMargin = lineHeight + 3;
  grid.rowHeight = lineHeight + 3;
  // Two row heights are set aside for the heading above and the day digits below: 200 pixels with
  // rows of 20 leave 8 rows. The upper limit is at least 1 because std::clamp requires its low
  // bound not to exceed the high one.
  grid.visibleRows = std::clamp(client.Height() / grid.rowHeight - 2, 1, std::max(model::PeriodsPerDay(), 1));
  const platform::WindowHandle bar = platform::DialogItem(dialog, scrollBarId);
  if (model::PeriodsPerDay() > grid.visibleRows) {
    // The scroll position is the first period shown, so 12 periods with 8 visible rows scroll from
    // 0 to 4.
    platform::SetScrollControl(bar, 0, model::PeriodsPerDay() - grid.visibleRows, 1, 0);
  } else {
    platform::SetWindowEnabled(bar, false);
  }
  if (keys) platform::SetControlKeyFilter(list, std::move(keys));
}

// The cursor row is relative to the first visible period: top period 3 and row 2 mean period 5.
// Whoever changes the top period alone also changes the period under the cursor.
int CursorPeriod(const CellGrid& grid) { return grid.topPeriod + grid.cursorRow; }

// The background need not be erased, since PaintCellGrid fills the whole area itself.
void RepaintCellGrid(const CellGrid& grid) { platform::InvalidateWindow(GridList(grid), false); }

void MoveCellGridCursor(CellGrid& grid, int day, int row) {
  grid.cursorDay = std::clamp(day, 0, std::max(model::DayCount() - 1, 0));
  // A row just outside the visible ones scrolls by one period and keeps the cursor on the edge.
  // With 8 of 12 periods visible, moving down from row 7 at top 0 gives top 1 and row 7, which is
  // period 8. At the first or last period there is nothing to scroll and the clamp below holds the
  // cursor in place.
  if (row < 0 && grid.topPeriod > 0) {
    --grid.topPeriod;
    row = 0;
  } else if (row >= grid.visibleRows && grid.topPeriod + grid.visibleRows < model::PeriodsPerDay()) {
    ++grid.topPeriod;
    row = grid.visibleRows - 1;
  }
  grid.cursorRow = std::clamp(row, 0, std::max(std::min(grid.visibleRows, model::PeriodsPerDay()) - 1, 0));
  ShowScrollPosition(grid);
  RepaintCellGrid(grid);
}

bool MoveCellGridCursorByKey(CellGrid& grid, int key) {
  switch (key) {
    case platform::key::kLeft: MoveCellGridCursor(grid, grid.cursorDay - 1, grid.cursorRow); return true;
    case platform::key::kRight: MoveCellGridCursor(grid, grid.cursorDay + 1, grid.cursorRow); return true;
    case platform::key::kUp: MoveCellGridCursor(grid, grid.cursorDay, grid.cursorRow - 1); return true;
    case platform::key::kDown: MoveCellGridCursor(grid, grid.cursorDay, grid.cursorRow + 1); return true;
    default: return false;
  }
}

bool CellGridCellAtPointer(const CellGrid& grid, int& day, int& period) {
  // Uses where the mouse is at the time of the call, as list notifications carry no position here.
  const platform::Point point = platform::ToClient(GridList(grid), platform::MouseScreenPosition());
  // Tested before dividing because integer division rounds towards zero: 5 pixels left of the
  // margin would otherwise count as day 0.
  if (point.x < grid.leftMargin || point.y < grid.topMargin) return false;
  day = (point.x - grid.leftMargin) / std::max(grid.columnWidth, 1);
  const int row = (point.y - grid.topMargin) / std::max(grid.rowHeight, 1);
  period = grid.topPeriod + row;
  // The day and period are already written when this test fails, so they mean something only if
  // the result is true.
  return day < model::DayCount() && row < std::min(grid.visibleRows, model::PeriodsPerDay() - grid.topPeriod);
}

bool MoveCellGridCursorToPointer(CellGrid& grid) {
  int day = 0;
  int period = 0;
  if (!CellGridCellAtPointer(grid, day, period)) return false;
  // The period is turned back into a row of the view, the form the cursor routine expects. That
  // row is visible, so no scrolling follows.
  MoveCellGridCursor(grid, day, period - grid.topPeriod);
  return true;
}

void ScrollCellGrid(CellGrid& grid, const platform::Message& m) {
  int top = grid.topPeriod;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --top; break;
    case platform::ScrollCode::LineDown: ++top; break;
    // The bar's ends move a page, as its page areas do.
    case platform::ScrollCode::PageUp:
    case platform::ScrollCode::Top: top -= grid.visibleRows; break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: top += grid.visibleRows; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: top = m.scrollPosition; break;
    default: return;
  }
  // The last possible top still fills the view; when all periods fit, the top stays 0.
  top = std::clamp(top, 0, std::max(model::PeriodsPerDay() - grid.visibleRows, 0));
  // No change means no repaint, which avoids flicker while the thumb is dragged within one
  // position.
  if (top == grid.topPeriod) return;
  // The cursor keeps its row on the screen, so after scrolling it stands on a different period.
  grid.topPeriod = top;
  ShowScrollPosition(grid);
  RepaintCellGrid(grid);
}

bool HalfDayPeriods(int half, int& first, int& last) {
  const model::DerivedDayTables& t = model::DayTables();
  if (half < 0 || half >= t.dayHalfCount) return false;
  // The ranges are stored as pairs of first and last period: half 1 uses entries 2 and 3. The last
  // one is cut to the periods that exist, and a half left empty by this returns false.
  first = t.dayHalfRanges[static_cast<std::size_t>(2 * half)];
  last = std::min(t.dayHalfRanges[static_cast<std::size_t>(2 * half + 1)], model::PeriodsPerDay() - 1);
  return first <= last;
}

void HalfDayOfPeriod(int period, int& first, int& last) {
  if (!HalfDayPeriods(model::DayHalfOfPeriod(period), first, last)) {
    first = 0;
    last = model::PeriodsPerDay() - 1;
  }
}

platform::ColourRef CellGridColour(int kind, int index) {
  // Selecting the table is a lasting side effect that CellGridLook relies on. The table number
  // sits in bits 4 to 6 of the preference byte for the kind, so 0x25 selects table 2.
  SelectColourTable((services::pref::Byte(services::pref::kColourAssociation + (kind & 3)) >> 4) & 7);
  return ColourTableEntry(SelectedColourTable(), index & 7);
}

CellLook CellGridLook(int kind, int index, std::string text) {
  // The colour is worked out first, which also selects the table that the ink on the next line is
  // read from. Other indexes get no ink of their own and are painted in the window text colour.
  CellLook look{std::move(text), CellGridColour(kind, index), std::nullopt};
  if ((index & 7) == kCursorColour) look.ink = ColourTableTextColour(SelectedColourTable());
  return look;
}

std::string PeriodTypeDigits(int period) {
  const int bits = model::Parameters()[model::kPeriodOptionOffset + period];
  std::string text;
  // Each type has its fixed place, so digits line up between rows: bits 0 and 2 give "1 3".
  for (int b = 0; b < 8; ++b) text += (bits & (1 << b)) != 0 ? static_cast<char>('1' + b) : ' ';
  // Trailing blanks are cut. If no type is set, the search yields npos, and adding 1 wraps it to
  // 0, so the text becomes empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void PaintCellGrid(const platform::DrawItemInfo& item, const CellGrid& grid, const std::string& heading,
                   const CellLookFunction& look) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const platform::Rect area = platform::ClientRect(item.control);
  const platform::ColourRef windowText = platform::SystemColour(platform::SysColour::WindowText);
  canvas.FillRect(area, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.SetTextColour(windowText);
  const int days = model::DayCount();
  const int right = grid.leftMargin + days * grid.columnWidth;
  platform::Rect headingRect{grid.leftMargin, 1, right, grid.topMargin};
  canvas.DrawText(headingRect, heading, platform::kTextCentre | platform::kTextSingleLine);
  canvas.TextOut(right + 4, 1, services::LoadResString(kStrTypeHeading));
  const int afternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  // Near the end of the day fewer periods than visible rows may remain; rows past the last period
  // are not drawn.
  const int rows = std::min(grid.visibleRows, model::PeriodsPerDay() - grid.topPeriod);
  for (int row = 0; row < rows; ++row) {
    const int period = grid.topPeriod + row;
    const int top = grid.topMargin + row * grid.rowHeight;
    canvas.SetTextColour(windowText);
    canvas.TextOut(2, top + 1, PeriodRowLabel(period));
    canvas.TextOut(right + 4, top + 1, PeriodTypeDigits(period));
    // The last morning period is a pixel shorter: the double line follows it.
    const int bottom = top + grid.rowHeight - (period + 2 == afternoon ? 1 : 0);
    for (int day = 0; day < days; ++day) {
      // Each cell starts one pixel in from the left and top, leaving room for the lines drawn
      // afterwards.
      const platform::Rect cell{grid.leftMargin + day * grid.columnWidth + 1, top + 1,
                                grid.leftMargin + (day + 1) * grid.columnWidth, bottom};
      CellLook shown = look(day, period);
      platform::ColourRef text = shown.ink.value_or(windowText);
      // The cursor replaces both the fill and the ink supplied by the callback, so the cell's own
      // colours are hidden while it stands there.
      if (grid.cursorShown && day == grid.cursorDay && row == grid.cursorRow) {
        shown.fill = platform::SystemColour(platform::SysColour::Highlight);
        text = platform::SystemColour(platform::SysColour::HighlightText);
      }
      canvas.FillRect(cell, platform::SolidBrush(shown.fill));
      canvas.SetTextColour(text);
      platform::Rect textRect = cell;
      canvas.DrawText(textRect, shown.text, platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine);
    }
  }
  // The day digits under the grid take the window text, not the last cell's.
  canvas.SetTextColour(windowText);
  // Lines come after the cells, so no fill can cover them; the top period is passed along because
  // the view may be scrolled.
  DrawDayHourGrid(canvas, grid.leftMargin, grid.topMargin, grid.columnWidth, grid.rowHeight, days, rows, 0,
                  grid.topPeriod);
  // The focus frame goes last, over the finished grid.
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(area);
}

}  // namespace ui
