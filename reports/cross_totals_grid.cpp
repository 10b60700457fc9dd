// The grid pane of the cross totals (child 25 of the work window): the cell
// size kept in the preferences, how many rows and columns fit, the colour of
// a cell by its value, and the painting of one row with, for the selected
// row, the column headers, the totals row and column, the grand total and
// the header fields of the window.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/cross_totals.h"
#include "reports/department_rooms.h"
#include "reports/department_rooms_internal.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_grid_window.h"
#include "reports/cross_totals_window.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"
#include "services/message_boxes.h"

namespace reports {
namespace {

using platform::Canvas;
using platform::Rect;
using platform::WindowHandle;

constexpr int kColourSlotBase = 6;
constexpr int kColourSlotCount = 58;
// Fixed slot for rows whose key lies past the elements of the row kind; their values play no part
// in the colour.
constexpr int kDepartmentRowSlot = 7;
constexpr int kStrLevel = 481;
// These ids must match the header controls the window creates: a base id plus the line, 0 for the
// columns and 1 for the rows.
constexpr int kColumnPositionField = 100;
constexpr int kRowPositionField = 101;
constexpr int kColumnDescriptionField = 200;
constexpr int kRowDescriptionField = 201;
constexpr int kLevelHeaderChars = 5;

int CrossColourTableIndex() { return services::pref::Byte(kPrefCrossColourTable); }
// A preference at or above kNoColourTable means that no table is used. CrossCellColourIndex then
// returns -1, and the cells fall back to the system colours.
bool NoCrossColourTable() { return CrossColourTableIndex() >= kNoColourTable; }




// Colours of an element's header: highlighted, the element's own colour, or
// the window colours.
void UseCrossElementColours(Canvas& dc, int kind, int element, bool highlight) {
  // The highlight wins over the element's own colours. The range test comes before
  // SetElementColours in the same condition, so a key past the elements, such as a department row,
  // never reaches OrderPositionOf. A negative result also ends in the window colours.
  if (highlight) {
    UseCrossSystemColours(dc, true);
  } else if (element < 0 || element >= model::ElementCountOfKind(kind) ||
             ui::SetElementColours(dc, kind, model::OrderPositionOf(kind, element), ui::kViewAlways) < 0) {
    UseCrossSystemColours(dc, false);
  }
}

// The colours of a level's column header.
void UseCrossLevelColours(Canvas& dc, int level, bool highlight) {
  if (highlight) {
    UseCrossSystemColours(dc, true);
    return;
  }
  const int kind = CrossSettings().columnKind & 3;
  // Bits 2 and 3 of the kind's preference byte choose the table: a byte of 9 gives 9 >> 2 = 2. The
  // mask on the kind keeps the preference offset between 0 and 3.
  const int table = (services::pref::Byte(services::pref::kColourAssociation + kind) >> 2) & 3;
  // Levels 62 and 63 have slots of their own. The others start at slot 8 and repeat every 56
  // levels: level 0 takes slot 8, level 55 slot 63 and level 56 slot 8 again.
  const int slot = level == 62 ? 2 : level == 63 ? 7 : level % 56 + 8;
  dc.SetTextColour(0);
  dc.SetBackColour(ui::ColourTableEntry(table, slot));
}

// The level's label in code page 1252.
std::string CrossLevelLabelBytes(int level) {
  // The label stays in code page 1252, where one byte is one character, so the column headers can
  // cut it by bytes and convert each piece to UTF-8 afterwards.
  char text[64] = {};
  model::LevelLabelText(CrossSettings().columnKind, level, text);
  return text;
}

std::string CrossDescription(int kind, int element) {
  char text[128] = {};
  model::DescribeElement(element, kind, text);
  return platform::Utf8From1252(text);
}

void SetCrossField(int id, const std::string& text) {
  const WindowHandle field = platform::ChildById(services::ShellState().workWindow, id);
  // A field the work window does not have is skipped, so a row can be painted in a window without
  // these controls.
  if (field != platform::kNoWindow) platform::SetWindowTitle(field, text);
}

// In the room totals window, a teacher who shares the listed block or unit
// with most classes of the selected cell's department.
bool IsMarkedDepartmentTeacher(int teacher) {
  if (!IsDepartmentRoomsWindowOpen()) return false;
  const std::vector<std::uint8_t>& marks = DepartmentRooms().teacherMarks;
  // The size of the marks bounds the index, so a row key past them simply counts as unmarked.
  return teacher >= 0 && teacher < static_cast<int>(marks.size()) && marks[static_cast<std::size_t>(teacher)] != 0;
}


// A level cell's two values: the first centred in the left half, a "-" and
// the second one character further right.
void DrawCrossSideBySide(Canvas& dc, const Rect& r, int first, int second) {
  const int cw = CrossCharWidth();
  // The dash gets one character in the middle and the numbers share the rest. With a cell 41 wide
  // and characters of 8, half is (41 - 8 - 1) / 2 = 16: the first number spans 0 to 16, the dash
  // 16 to 24 and the second number 24 to 41.
  const int half = (r.right - r.left - cw - 1) / 2;
  Rect left{r.left, r.top, r.left + half, r.bottom};
  ui::DrawNumberCentred(dc, left, static_cast<std::uint32_t>(first));
  Rect dash{r.left + half, r.top, r.left + half + cw, r.bottom};
  dc.DrawText(dash, "-", kGridCellCentred);
  Rect right{r.left + half + cw, r.top, r.right, r.bottom};
  ui::DrawNumberCentred(dc, right, static_cast<std::uint32_t>(second));
}

void DrawCrossCellValue(Canvas& dc, const Rect& r, int rowKey, int columnKey) {
  const CrossTotalsTables& t = CrossTables();
  // Outside the side by side view a cell has a single value, which CrossCellValue supplies for the
  // current view; a 0 leaves the cell blank.
  if (!CrossSettings().byLevels || CrossLevelView() != kLevelViewSideBySide) {
    const int v = CrossCellValue(rowKey, columnKey);
    if (v != 0) ui::DrawNumberCentred(dc, r, static_cast<std::uint32_t>(v));
    return;
  }
  const std::size_t at = static_cast<std::size_t>(rowKey * kLevelStride + 2 * columnKey);
  // The pair is left out only when its sum is 0. If just one level is empty, its 0 is still drawn,
  // as in "0-3".
  if (t.table[at] + t.table[at + 1] != 0) DrawCrossSideBySide(dc, r, t.table[at], t.table[at + 1]);
}

// The header fields of the selected cell.
void FillCrossHeaderFields(int rowKey, int columnKey) {
  const ReportGrid& g = CurrentReportGrid();
  const CrossTotalsSettings& s = CrossSettings();
  // The cursor counts from the first visible row, so the scroll offset is added, and 1 more to
  // count from one: firstRow 10 and cursorRow 2 show 13.
  SetCrossField(kRowPositionField, std::to_string(g.firstRow + g.cursorRow + 1));
  SetCrossField(kColumnPositionField, std::to_string(g.firstColumn + g.cursorColumn + 1));
  // A key past the elements is a department row, which has no description; the empty text clears
  // what the previous selection left there.
  SetCrossField(kRowDescriptionField, rowKey < model::ElementCountOfKind(s.rowKind) ? CrossDescription(s.rowKind, rowKey) : std::string());
  SetCrossField(kColumnDescriptionField,
           s.byLevels ? platform::Utf8From1252(CrossLevelLabelBytes(columnKey)) : CrossDescription(s.columnKind, columnKey));
}

// The cells of the row; the selected cell also fills the header fields.
void PaintCrossCells(Canvas& dc, int r, int top, int rowKey, bool selected) {
  const ReportGrid& g = CurrentReportGrid();
  for (int i = 0; i < g.visibleColumns && g.firstColumn + i < g.ColumnCount(); ++i) {
    const int columnKey = g.columnKeys[static_cast<std::size_t>(g.firstColumn + i)];
    // cursorColumn is relative to the first visible column, so it is compared with i and not with
    // the column's position in the table.
    const bool cursor = selected && i == g.cursorColumn;
    const Rect cell = CrossCellRect(i, top);
    PrepareCrossCell(dc, cell, CrossCellColourIndex(i, r), cursor);
    DrawCrossCellValue(dc, cell, rowKey, columnKey);
    if (!cursor) continue;
    // With a colour table the frame marks the selected cell. Without one, PrepareCrossCell has
    // already given it the system highlight.
    if (!NoCrossColourTable()) ui::DrawSelectionFrame(dc, cell, 0);
    FillCrossHeaderFields(rowKey, columnKey);
    // The list belongs to the selected cell, so it is refilled here, but it stays as it is while a
    // row is being dragged.
    if (IsDepartmentRoomsWindowOpen() && !DepartmentRooms().draggingRow) FillRoomTotalsList();
  }
}


// Negative totals are drawn as 0; the cast to unsigned would otherwise turn -1 into 4294967295.
void DrawCrossTotal(Canvas& dc, const Rect& r, int value) { ui::DrawNumberCentred(dc, r, static_cast<std::uint32_t>(std::max(value, 0))); }

// A column total of the pairs: for rows of rooms or teachers the first
// column's large totals start further left in narrow cells.
Rect CrossColumnTotalRect(Rect r, int columnKey, int total) {
  const CrossTotalsSettings& s = CrossSettings();
  const int cw = CrossCharWidth();
  const int width = r.right - r.left;
  // The test is on the key and not on the position, so the shift stays with element 0 when sorting
  // moves its column.
  if (s.byLevels || s.rowKind < model::kRooms || columnKey != 0) return r;
  int shift = 0;
  // With characters 8 wide, a cell of 20 moves a total of 1200 left by 16 and one of 150 by 8. A
  // cell of 28 moves only totals above 999, by 8, and from 32 on nothing moves.
  if (width < 3 * cw) shift = total > 999 ? 2 : total > 99 ? 1 : 0;
  else if (width < 4 * cw && total > 999) shift = 1;
  r.left -= shift * cw;
  r.right -= shift * cw;
  return r;
}

// The corner's text in the level modes: "Nivel" and the view.
void PaintCrossCorner(Canvas& dc) {
  const ReportGrid& g = CurrentReportGrid();
  UseCrossSystemColours(dc, false);
  // The corner is filled even without levels, where it stays blank.
  FillCrossBack(dc, {0, 0, g.leftMargin, g.topMargin});
  if (!CrossSettings().byLevels) return;
  static const char* const kViewTexts[] = {"1+2", "1", "2", "1-2"};
  Rect r{0, 0, g.leftMargin, g.topMargin};
  // The view's value is shifted by three bits to index the texts: 16 >> 3 = 2 gives "2". Views
  // therefore have to stay from 0 to 31 for the four entries.
  dc.DrawText(r, services::LoadResString(kStrLevel) + " " + kViewTexts[CrossLevelView() >> 3], kGridCellCentred);
}

// The totals row under the visible rows, the totals column right of the
// visible columns and the grand total at their corner.
void PaintCrossTotals(Canvas& dc) {
  const ReportGrid& g = CurrentReportGrid();
  const CrossTotalsTables& t = CrossTables();
  const bool byLevels = CrossSettings().byLevels;
  const bool sideBySide = byLevels && CrossLevelView() == kLevelViewSideBySide;
  // Near the end of the table fewer rows or columns may be left than fit in the pane, so the loops
  // stop at the smaller number and never read past the keys.
  const int shownRows = std::min(g.visibleRows, g.RowCount() - g.firstRow);
  const int shownColumns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  // The position counts all rows that fit, not just the filled ones, so the totals keep their
  // place when the last rows leave the pane partly empty. The totals column does the same.
  const int totalsY = g.topMargin + g.visibleRows * g.cellHeight + 1;
  const int totalsX = g.leftMargin + g.visibleColumns * g.cellWidth + 1;
  UseCrossSystemColours(dc, false);
  for (int i = 0; i < shownColumns; ++i) {
    const int key = g.columnKeys[static_cast<std::size_t>(g.firstColumn + i)];
    const int x = g.leftMargin + i * g.cellWidth + 1;
    const Rect r{x, totalsY, x + g.cellWidth - 1, totalsY + g.cellHeight - 1};
    // Side by side, a column's second level total goes one cell below the first, so two cell
    // heights are cleared.
    FillCrossBack(dc, {r.left, r.top, r.right, r.bottom + (sideBySide ? g.cellHeight : 0)});
    if (sideBySide) {
      DrawCrossTotal(dc, r, t.columnTotals[static_cast<std::size_t>(2 * key)]);
      DrawCrossTotal(dc, {r.left, r.top + g.cellHeight, r.right, r.bottom + g.cellHeight}, t.columnTotals[static_cast<std::size_t>(2 * key + 1)]);
    } else {
      const int total = CrossKeyTotal(kSortColumns, key);
      DrawCrossTotal(dc, byLevels ? r : CrossColumnTotalRect(r, key, total), total);
    }
  }
  for (int j = 0; j < shownRows; ++j) {
    const int key = g.rowKeys[static_cast<std::size_t>(g.firstRow + j)];
    const int y = g.topMargin + j * g.cellHeight + 1;
    // The selected row's total is highlighted like its row header, so the colours are set again
    // for each row.
    UseCrossSystemColours(dc, j == g.cursorRow);
    const Rect r{totalsX, y, totalsX + g.cellWidth - 1, y + g.cellHeight - 1};
    FillCrossBack(dc, {r.left, r.top, r.right + (sideBySide ? g.cellWidth : 0), r.bottom});
    // By levels the vector holds two entries per row, so half its size is the number of rows. Keys
    // beyond it have no total, but their background has already been filled, which wipes any
    // number drawn there before.
    if (key >= static_cast<int>(byLevels ? t.rowTotals.size() / 2 : t.rowTotals.size())) continue;
    if (sideBySide) {
      DrawCrossTotal(dc, r, t.rowTotals[static_cast<std::size_t>(2 * key)]);
      DrawCrossTotal(dc, {r.left + g.cellWidth, r.top, r.right + g.cellWidth, r.bottom}, t.rowTotals[static_cast<std::size_t>(2 * key + 1)]);
    } else {
      DrawCrossTotal(dc, r, CrossKeyTotal(kSortRows, key));
    }
  }
  // The last row of the loop may have been the selected one, so the window colours are restored
  // before the corner is drawn.
  UseCrossSystemColours(dc, false);
  const Rect corner{totalsX, totalsY, totalsX + g.cellWidth - 1, totalsY + g.cellHeight - 1};
  if (!sideBySide) {
    const int view = CrossLevelView();
    DrawCrossTotal(dc, corner, !byLevels ? t.grandTotal : view == kLevelViewFirst ? t.firstLevelTotal
                                                   : view == kLevelViewSecond ? t.secondLevelTotal : t.grandTotal);
    return;
  }
  // Side by side, the corner grows to the right and down: first level total, second level total
  // beside it, and the grand total under the second, where the lower totals row meets the right
  // totals column.
  DrawCrossTotal(dc, corner, t.firstLevelTotal);
  DrawCrossTotal(dc, {corner.left + g.cellWidth, corner.top, corner.right + g.cellWidth, corner.bottom}, t.secondLevelTotal);
  DrawCrossTotal(dc, {corner.left + g.cellWidth, corner.top + g.cellHeight, corner.right + g.cellWidth, corner.bottom + g.cellHeight},
            t.grandTotal);
}

// Here r counts from the first visible row, and a row outside the table paints nothing. The
// selected row also repaints the column headers, the corner, the totals and the menu state, so
// these follow every move of the selection that repaints its row.
void PaintCrossRow(Canvas& dc, int r, bool selected) {
  const ReportGrid& g = CurrentReportGrid();
  const int absolute = g.firstRow + r;
  if (absolute < 0 || absolute >= g.RowCount()) return;
  const int rowKey = g.rowKeys[static_cast<std::size_t>(absolute)];
  const int top = g.topMargin + r * g.cellHeight + 1;
  const int columns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  // The bold font set here serves all that follows on this canvas; code that selects another one
  // has to put it back.
  dc.SelectFont(services::ShellState().fonts.boldFont);
  dc.SetBackMode(platform::BackMode::Opaque);
  if (selected) ui::DrawDayHourGrid(dc, g.leftMargin, 0, g.cellWidth, g.topMargin, columns, 1, ui::kGridCrossTotals, ui::kGridNoPeriods);
  // Department rows get no grid lines. The lines start at top - 1 because top is already the first
  // pixel inside the cell.
  if (rowKey < model::ElementCountOfKind(CrossSettings().rowKind)) {
    ui::DrawDayHourGrid(dc, g.leftMargin, top - 1, g.cellWidth, g.cellHeight, columns, 1, ui::kGridCrossTotals, ui::kGridNoPeriods);
  }
  PaintCrossRowHeader(dc, top, rowKey, selected);
  PaintCrossCells(dc, r, top, rowKey, selected);
  if (!selected) return;
  PaintCrossColumnHeaders(dc);
  PaintCrossCorner(dc);
  PaintCrossTotals(dc);
  UpdateGridWindowMenu(services::ShellState().workWindow, CrossCellBounds(), !NoCrossColourTable());
}

}  // namespace

GridCellBounds CrossCellBounds() {
  const int cw = CrossCharWidth();
  const int lh = CrossLineHeight();
  // The limits follow the font: from two to seven characters wide and from one to two lines high.
  return {2 * cw, 7 * cw, lh, 2 * lh};
}

Rect CrossCellRect(int column, int top) {
  const ReportGrid& g = CurrentReportGrid();
  // One pixel on each side is left to the grid lines. With a left margin of 100 and cells 40 wide,
  // column 2 starts at 100 + 80 + 1 = 181 and ends at 220; the next one starts at 221. The caller
  // passes top with its pixel already added.
  const int x = g.leftMargin + column * g.cellWidth + 1;
  return {x, top, x + g.cellWidth - 1, top + g.cellHeight - 1};
}

void PrepareCrossCell(Canvas& dc, const Rect& cell, int slot, bool cursor) {
  // A negative slot means no table colour, so the system colours apply. With a table, the selected
  // cell takes entry 0 as its background. Either way the colours have to be set before
  // FillCrossBack, which paints with the current background.
  if (slot >= 0) {
    const int table = ui::SelectedColourTable();
    dc.SetBackColour(ui::ColourTableEntry(table, cursor ? 0 : slot));
    dc.SetTextColour(cursor ? CrossCursorTextColour(table) : 0);
  } else {
    UseCrossSystemColours(dc, cursor);
  }
  FillCrossBack(dc, cell);
}

// This only sets the canvas colours and paints nothing; an area changes once it is filled or text
// is drawn on it.
void UseCrossSystemColours(Canvas& dc, bool highlight) {
  dc.SetTextColour(platform::SystemColour(highlight ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
  dc.SetBackColour(platform::SystemColour(highlight ? platform::SysColour::Highlight : platform::SysColour::Window));
}

// The brush comes from the canvas's current background colour, so callers choose the colours
// first.
void FillCrossBack(Canvas& dc, const Rect& r) { dc.FillRect(r, platform::SolidBrush(dc.BackColour())); }

// The text colour of the selected cell of a colour table: black when the
// table keeps a system colour there.
platform::ColourRef CrossCursorTextColour(int table) {
  const std::uint32_t c = services::ShellState().cursorTextColours[static_cast<std::size_t>(table & 3)];
  return (c >> 24) != 0 ? 0 : c;
}

// The row header: the element's abbreviation and, further right, its level
// text (highlighted for a marked teacher); a department row's label.
void PaintCrossRowHeader(Canvas& dc, int top, int rowKey, bool selected) {
  const ReportGrid& g = CurrentReportGrid();
  const int kind = CrossSettings().rowKind;
  const int cw = CrossCharWidth();
  UseCrossElementColours(dc, kind, rowKey, selected);
  // The header is ten and a half characters wide, and the level text starts after five and a half:
  // with characters of 8, the box ends at 84 and the level starts at 44.
  const Rect r{0, top, 21 * cw / 2, top + g.cellHeight - 1};
  FillCrossBack(dc, r);
  if (rowKey >= model::ElementCountOfKind(kind) && IsDepartmentRoomsWindowOpen()) {
    const platform::Font previous = dc.SelectFont(services::ShellState().fonts.listFont);
    Rect label{r.left + 1, r.top, r.right, r.bottom};
    dc.DrawText(label, FormatDepartmentRowLabel(rowKey), kGridCellLeft);
    // PaintCrossRow goes on to draw the cells on the same canvas, so its bold font has to be
    // restored here.
    dc.SelectFont(previous);
    return;
  }
  // Any other key outside the elements leaves just the filled background.
  if (rowKey < 0 || rowKey >= model::ElementCountOfKind(kind)) return;
  char text[16] = {};
  model::FormatCodeLevel(kind, rowKey, text);
  const std::string both(text);
  Rect abbreviation{r.left + 1, r.top, r.left + 11 * cw / 2, r.bottom};
  // The formatted text has fixed parts: the first five bytes are the abbreviation and up to five
  // more the level. It is cut in code page 1252, before the conversion, so that no character is
  // split.
  dc.DrawText(abbreviation, platform::Utf8From1252(both.substr(0, 5)), kGridCellLeft);
  Rect level{r.left + 11 * cw / 2, r.top, r.right, r.bottom};
  // Only the level part is marked, so the abbreviation keeps the element's colours. A selected row
  // is already highlighted over its whole header.
  if (!selected && IsMarkedDepartmentTeacher(rowKey)) {
    UseCrossSystemColours(dc, true);
    FillCrossBack(dc, level);
  }
  // substr throws when its start lies past the end of the text, so a text without a level part has
  // to be skipped.
  if (both.size() > 5) dc.DrawText(level, platform::Utf8From1252(both.substr(5, 5)), kGridCellLeft);
}

// The column headers over the visible columns, the selected one highlighted.
void PaintCrossColumnHeaders(Canvas& dc) {
  const ReportGrid& g = CurrentReportGrid();
  const CrossTotalsSettings& s = CrossSettings();
  const int lh = CrossLineHeight();
  for (int i = 0; i < g.visibleColumns && g.firstColumn + i < g.ColumnCount(); ++i) {
    const int key = g.columnKeys[static_cast<std::size_t>(g.firstColumn + i)];
    const bool highlight = i == g.cursorColumn;
    if (s.byLevels) {
      UseCrossLevelColours(dc, key, highlight);
    } else {
      UseCrossElementColours(dc, s.columnKind, key, highlight);
    }
    const int x = g.leftMargin + i * g.cellWidth + 1;
    // The full header height is filled, so a short name leaves no letters of a longer one below
    // it.
    FillCrossBack(dc, {x, 0, x + g.cellWidth - 1, g.topMargin - 1});
    std::string text;  // code page 1252
    if (s.byLevels) {
      text = CrossLevelLabelBytes(key).substr(0, kLevelHeaderChars);
    } else if (key >= 0 && key < model::ElementCountOfKind(s.columnKind)) {
      // The abbreviation is read as a fixed number of bytes from the start of the element's
      // record, so it needs no terminator but depends on being the record's first field.
      text.assign(reinterpret_cast<const char*>(model::ElementRecordAt(s.columnKind, key)), model::kAbbreviationLength);
    }
    for (std::size_t k = 0; k < text.size(); ++k) {
      const int y = static_cast<int>(k) * lh;
      Rect line{x, y, x + g.cellWidth - 1, y + lh};
      dc.DrawText(line, platform::Utf8From1252(text.substr(k, 1)), kGridCellCentred);
    }
  }
}

void ApplyCrossGridCellSize() {
  // Besides the limits goes a size of four characters by one and a half lines, which lies within
  // them: 32 by 24 for a font of 8 by 16.
  const platform::Size cell = KeepSavedGridCellSize(
      {kPrefCrossCellWidth, kPrefCrossCellHeight, CrossCellBounds(), 4 * CrossCharWidth(), 3 * CrossLineHeight() / 2});
  SetCrossGridCells(cell.width, cell.height);
}

void SetCrossGridCells(int width, int height) { SetGridCells(CrossCharWidth(), CrossLineHeight(), width, height); }

void LayoutCrossTotalsGrid() {
  const ReportGrid& g = CurrentReportGrid();
  // Two cells are kept free on the right and below in every view, because side by side the totals
  // take two columns and two rows.
  FitGridToPane(CrossPane(), CrossCharWidth() + 2 * g.cellWidth, 2 * g.cellHeight);
}

int CrossCellColourIndex(int column, int row) {
  const ReportGrid& g = CurrentReportGrid();
  const int i = g.firstRow + row;
  const int j = g.firstColumn + column;
  // -1 tells PrepareCrossCell to use the system colours, both for positions outside the table and
  // when no colour table is chosen.
  if (i < 0 || j < 0 || i >= g.RowCount() || j >= g.ColumnCount() || NoCrossColourTable()) return -1;
  const int rowKey = g.rowKeys[static_cast<std::size_t>(i)];
  if (rowKey >= model::ElementCountOfKind(CrossSettings().rowKind)) return kDepartmentRowSlot;
  // Values wrap round the slots from 6 to 63: 0 takes slot 6, 57 takes 63, and 60 gives 60 % 58 +
  // 6 = 8.
  return CrossCellValue(rowKey, g.columnKeys[static_cast<std::size_t>(j)]) % kColourSlotCount + kColourSlotBase;
}

void PaintCrossTotalsRow(Canvas* dc, WindowHandle pane, int row, bool selected) {
  // A painter kept in the settings replaces the standard one, which serves when none is set.
  // Without a canvas from the caller, the row is painted on one obtained from the pane, so this
  // also works outside a paint message.
  const CrossRowPainter paint = CrossSettings().paintRow != nullptr ? CrossSettings().paintRow : PaintCrossRow;
  if (dc != nullptr) {
    paint(*dc, row, selected);
    return;
  }
  Canvas own = platform::WindowCanvas(pane);
  paint(own, row, selected);
}

GridRowPainter CrossPanePainter(WindowHandle pane) {
  // The pane is captured by value, so the painter stays usable after this function has returned.
  return AbsoluteRowPainter([pane](Canvas* dc, int row, bool selected) { PaintCrossTotalsRow(dc, pane, row, selected); });
}

void MoveCrossGridSelection(WindowHandle pane, int column, int row) { MoveGridSelection(pane, column, row, CrossPanePainter(pane)); }

}  // namespace reports
