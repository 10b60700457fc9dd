// The painting of the totals grid: per row the substitute's code and level
// and the cells coloured by value; with the cursor's row also the column
// headers, the absent teachers' totals under the columns, the substitutes'
// totals beside the rows, the header fields of the cursor cell and the
// states of the menu.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "substitutions/substitution_totals.h"
#include "substitutions/substitution_totals_window.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"

namespace substitutions {
namespace {

using platform::Canvas;
using platform::Rect;

// Paints the totals grid one visible row at a time. A request enters at PaintTotalsRow, which
// settles on a canvas, and PaintTotalsPaneRow then gets the row's place and teacher from the
// shared report grid and draws its header and cells. When the row holds the cursor, the parts
// outside the rows are refreshed as well. The canvas carries the current colours from step to
// step: a helper sets them, FillTotalsBack fills with the back colour, and the text is drawn last,
// so this order must be kept.
constexpr int kTotalsViewType = 18;
constexpr int kTotalsCursorSlot = 0;
// Width of each half of the text from TotalsTeacherCode: the abbreviation in the first five bytes,
// the level in the next five.
constexpr std::size_t kTotalsCodeChars = 5;

// Values from kTotalsNoColourTable upwards all mean no table. Cells then take the system colours,
// the cursor cell gets no selection frame, and the menu update is told so.
bool NoTotalsColourTable() {
  return services::pref::Byte(kPrefTotalsColours) >= kTotalsNoColourTable;
}

void UseTotalsSystemColours(Canvas& dc, bool highlight) {
  dc.SetTextColour(platform::SystemColour(highlight ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
  dc.SetBackColour(platform::SystemColour(highlight ? platform::SysColour::Highlight : platform::SysColour::Window));
}

// Reads the back colour from the canvas, so the caller must have chosen the colours beforehand.
void FillTotalsBack(Canvas& dc, const Rect& r) { dc.FillRect(r, platform::SolidBrush(dc.BackColour())); }

// A teacher's colours for the totals' view type, the window colours when
// he has none, the highlight colours for the cursor's teacher.
void UseTotalsTeacherColours(Canvas& dc, int teacher, bool highlight) {
  const std::uint8_t* association = services::ShellState().preferences.data() + kPrefTotalsAssociation;
  // The tests run left to right: the teacher index is checked before OrderPositionOf uses it, and
  // a highlighted teacher never reaches SetElementColours. A negative result from that call means
  // no colours were found.
  if (highlight || teacher < 0 || teacher >= model::ElementCountOfKind(model::kTeachers) ||
      ui::SetElementColours(dc, model::kTeachers, model::OrderPositionOf(model::kTeachers, teacher), kTotalsViewType, association) < 0) {
    UseTotalsSystemColours(dc, highlight);
  }
}

// Column and row are positions on the screen, not teacher keys; TotalsCellColour is asked with the
// same positions.
void UseTotalsCellColours(Canvas& dc, int column, int row, bool cursor) {
  if (NoTotalsColourTable()) {
    UseTotalsSystemColours(dc, cursor);
    return;
  }
  const int table = ui::SelectedColourTable();
  dc.SetBackColour(ui::ColourTableEntry(table, cursor ? kTotalsCursorSlot : TotalsCellColour(column, row)));
  // The mask keeps the index within 0 to 3, so table 5 reads entry 1. An entry with a non-zero top
  // byte is not used as a colour, and the cursor's text then takes colour 0 like the other cells.
  const std::uint32_t cursorText = services::ShellState().cursorTextColours[static_cast<std::size_t>(table & 3)];
  dc.SetTextColour(cursor && (cursorText >> 24) == 0 ? cursorText : 0);
}

// Gives exactly ten bytes whatever the teacher; an index out of range gives ten blanks.
std::string TotalsTeacherCode(int teacher) {
  char text[32] = {};
  if (teacher >= 0 && teacher < model::ElementCountOfKind(model::kTeachers)) model::FormatCodeLevel(model::kTeachers, teacher, text);
  std::string s(text);
  // Callers cut fixed pieces out of this text. Without the padding, substr would throw for a start
  // beyond the end of a short code.
  s.resize(2 * kTotalsCodeChars, ' ');
  return s;
}

std::string TotalsTeacherDescription(int teacher) {
  char text[160] = {};
  if (teacher >= 0 && teacher < model::ElementCountOfKind(model::kTeachers)) model::DescribeElement(teacher, model::kTeachers, text);
  return platform::Utf8From1252(text);
}

// Runs at each painting of the cursor cell, so a field that already shows the text is left alone,
// and one that does not exist is passed over.
void SetTotalsField(int id, const std::string& text) {
  const platform::WindowHandle field = platform::ChildById(SubstitutionTotalsWindow(), id);
  if (field != platform::kNoWindow && platform::WindowTitle(field) != text) platform::SetWindowTitle(field, text);
}

void PaintTotalsRowHeader(Canvas& dc, int top, int teacher, bool cursor) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int w = TotalsCharWidth();
  UseTotalsTeacherColours(dc, teacher, cursor);
  const Rect r{0, top, g.leftMargin - 1, top + g.cellHeight - 1};
  FillTotalsBack(dc, r);
  const std::string code = TotalsTeacherCode(teacher);
  // The two parts meet at five and a half characters: with a character width of 8 the abbreviation
  // ends at 44 and the level starts at 45.
  Rect abbreviation{1, r.top, 11 * w / 2, r.bottom};
  dc.DrawText(abbreviation, platform::Utf8From1252(code.substr(0, kTotalsCodeChars)), reports::kGridCellLeft);
  Rect level{11 * w / 2 + 1, r.top, r.right, r.bottom};
  dc.DrawText(level, platform::Utf8From1252(code.substr(kTotalsCodeChars, kTotalsCodeChars)), reports::kGridCellLeft);
}

void FillTotalsCursorFields(int rowKey, int columnKey) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  // The grid counts from 0 and the fields from 1 over the whole table: first row 10 with the
  // cursor on visible row 2 shows 13. The row belongs to the substitute, hence the second field of
  // each pair.
  SetTotalsField(kTotalsPositionField + 1, std::to_string(g.firstRow + g.cursorRow + 1));
  SetTotalsField(kTotalsPositionField, std::to_string(g.firstColumn + g.cursorColumn + 1));
  SetTotalsField(kTotalsDescriptionField + 1, TotalsTeacherDescription(rowKey));
  SetTotalsField(kTotalsDescriptionField, TotalsTeacherDescription(columnKey));
}

void PaintTotalsRowCells(Canvas& dc, int row, int top, int rowKey, bool withCursor) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  // The second test ends the row at the table's last column: with 10 columns, the first visible
  // one 8 and room for 5, two cells are painted.
  for (int i = 0; i < g.visibleColumns && g.firstColumn + i < g.ColumnCount(); ++i) {
    // The key turns a position in the sorted order into a teacher. The counts are addressed by
    // teacher, so sorting an axis leaves them where they are.
    const int columnKey = g.columnKeys[static_cast<std::size_t>(g.firstColumn + i)];
    const bool cursor = withCursor && i == g.cursorColumn;
    const int x = g.leftMargin + i * g.cellWidth + 1;
    const Rect cell{x, top, x + g.cellWidth - 1, top + g.cellHeight - 1};
    UseTotalsCellColours(dc, i, row, cursor);
    FillTotalsBack(dc, cell);
    const int value = SubstitutionTotals().At(rowKey, columnKey);
    Rect text = cell;
    // A zero stays blank, but its cell has been filled already, which wipes out a number painted
    // there before.
    if (value != 0) dc.DrawText(text, std::to_string(value), reports::kGridCellCentred);
    if (!cursor) continue;
    if (!NoTotalsColourTable()) ui::DrawSelectionFrame(dc, cell, 0);
    FillTotalsCursorFields(rowKey, columnKey);
  }
}

// The header band: each visible column's teacher, five characters of his
// abbreviation one below the other; under the last visible row each
// column's absent total, and right of the last column each row's total as
// substitute.
void PaintHeadersAndTotals(Canvas& dc) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int h = TotalsLineHeight();
  const int columns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  const int rows = std::min(g.visibleRows, g.RowCount() - g.firstRow);
  // The totals follow the last row shown, not the pane's edge: a top margin of 80 and 10 rows of
  // 20 put them at 281.
  const int totalsY = g.topMargin + rows * g.cellHeight + 1;
  const int totalsX = g.leftMargin + columns * g.cellWidth + 1;
  UseTotalsSystemColours(dc, false);
  FillTotalsBack(dc, {0, 0, g.leftMargin, g.topMargin});
  FillTotalsBack(dc, {0, totalsY, totalsX + g.cellWidth, totalsY + g.cellHeight});
  for (int i = 0; i < columns; ++i) {
    const int teacher = g.columnKeys[static_cast<std::size_t>(g.firstColumn + i)];
    const int x = g.leftMargin + i * g.cellWidth + 1;
    UseTotalsTeacherColours(dc, teacher, i == g.cursorColumn);
    FillTotalsBack(dc, {x, 0, x + g.cellWidth - 1, g.topMargin - 1});
    const std::string code = TotalsTeacherCode(teacher);
    for (std::size_t k = 0; k < kTotalsCodeChars; ++k) {
      const int y = static_cast<int>(k) * h;
      Rect line{x, y, x + g.cellWidth - 1, y + h};
      dc.DrawText(line, platform::Utf8From1252(code.substr(k, 1)), reports::kGridCellCentred);
    }
    // The header has left the teacher's colours on the canvas. Both the column totals and the row
    // totals after this loop rely on the window colours being set again.
    UseTotalsSystemColours(dc, false);
    Rect total{x, totalsY, x + g.cellWidth - 1, totalsY + g.cellHeight - 1};
    // The totals are indexed by teacher, like the counts, and not by column position.
    dc.DrawText(total, std::to_string(g.columnTotals[static_cast<std::size_t>(teacher)]), reports::kGridCellCentred);
  }
  for (int j = 0; j < rows; ++j) {
    const int teacher = g.rowKeys[static_cast<std::size_t>(g.firstRow + j)];
    const int y = g.topMargin + j * g.cellHeight + 1;
    Rect total{totalsX, y, totalsX + g.cellWidth - 1, y + g.cellHeight - 1};
    FillTotalsBack(dc, total);
    dc.DrawText(total, std::to_string(g.rowTotals[static_cast<std::size_t>(teacher)]), reports::kGridCellCentred);
  }
}

void PaintTotalsPaneRow(Canvas& dc, int row, bool withCursor) {
  const reports::GridRowStart start = reports::BeginGridRowPaint(dc, row, withCursor);
  // A negative key means there is no teacher to paint for this row.
  if (start.key < 0) return;
  PaintTotalsRowHeader(dc, start.top, start.key, withCursor);
  PaintTotalsRowCells(dc, row, start.top, start.key, withCursor);
  if (!withCursor) return;
  PaintHeadersAndTotals(dc);
  reports::UpdateGridWindowMenu(SubstitutionTotalsWindow(), TotalsCellBounds(), !NoTotalsColourTable());
}

}  // namespace

void PaintTotalsRow(Canvas* canvas, int row, bool withCursor) {
  if (canvas != nullptr) {
    PaintTotalsPaneRow(*canvas, row, withCursor);
    return;
  }
  const platform::WindowHandle pane = platform::ChildById(SubstitutionTotalsWindow(), reports::kGridPaneId);
  if (pane == platform::kNoWindow) return;
  Canvas own = platform::WindowCanvas(pane);
  PaintTotalsPaneRow(own, row, withCursor);
}

}  // namespace substitutions
