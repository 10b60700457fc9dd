/*
 * Prints the cross report grid over as many pages as its rows and columns need. The title step
 * comes first, then the printer set-up, during which the caller's measure callback fills the
 * layout, and then a loop that draws the pages with the caller's row and totals callbacks. Cells
 * must be scaled before columns and rows are fitted, because both fits divide by the cell size.
 * The grid, the cross settings and the print job are shared state; fitting the columns also sets
 * the job's left margin, where the row labels begin.
 */
#include "reports/grid_print_setup.h"
#include "reports/cross_grid_print.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/title_step.h"
#include "reports/cross_totals.h"
#include "reports/report_grid.h"
#include "reports/report_grid_window.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace reports {
namespace {

constexpr int kCrossReportKind = 9;
constexpr int kStrCrossWiderThanPage = 73;
// This limit and the next are themselves refused: 20 lines or 40 characters are too few, 21 and 41
// are enough.
constexpr int kFewestLines = 20;
constexpr int kFewestChars = 40;
constexpr int kCrossPrintLabelChars = 12;
constexpr int kHeaderChars = 5;

// Returns bytes in code page 1252, where one byte is one character, so the heading can be cut and
// split at any byte. Conversion to UTF-8 has to wait until after the split. An element key out of
// range gives an empty heading.
std::string CrossColumnHeaderBytes(int key) {
  const CrossTotalsSettings& s = CrossSettings();
  if (s.byLevels) {
    char text[64] = {};
    model::LevelLabelText(s.columnKind, key, text);
    return std::string(text).substr(0, kHeaderChars);
  }
  if (key < 0 || key >= model::ElementCountOfKind(s.columnKind)) return {};
  return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(s.columnKind, key)), model::kAbbreviationLength);
}

// A page from the first row and column; the first row of the next page.
int PrintCrossGridPage(const CrossGridPrint& print, const CrossPrintLayout& p, int firstRow, int& firstColumn) {
  const ReportGrid& g = CurrentReportGrid();
  const services::PrintJob& job = services::PrintEngine();
  services::DrawPageHeader(firstColumn == 0 ? 1 : 0);
  const int rows = std::min(p.rowsPerPage, g.RowCount() - firstRow);
  const int columns = std::min(p.columnsPerPage, g.ColumnCount() - firstColumn);
  const platform::Point origin = GridPrintOrigin(kCrossPrintLabelChars);
  const int x0 = origin.x;
  const int y0 = origin.y;
  // Leaves room for the five heading lines and 5 units more: with y0 at 100 and lines of 20, the
  // body starts at 205.
  const int bodyTop = y0 + 5 * job.lineHeight + 5;
  DrawGridPrintLines(origin, p.cellWidth, p.cellHeight, columns, rows);
  for (int r = 0; r < rows; ++r) {
    print.printRow(p, x0, bodyTop + r * p.cellHeight + 1, g.rowKeys[static_cast<std::size_t>(firstRow + r)], firstColumn, columns);
  }
  PrintCrossColumnHeads(p, x0, y0, firstColumn, columns);
  if (print.printTotals != nullptr) print.printTotals(p, x0, y0, firstColumn, columns, rows);
  // firstColumn is a reference into the job loop, so the position of the next page carries over
  // between calls.
  return NextGridPage(firstRow, firstColumn, p.rowsPerPage, p.columnsPerPage, g.ColumnCount());
}

void RunCrossGridPrintJob(platform::WindowHandle owner, const CrossGridPrint& print, const CrossPrintLayout& p) {
  const ReportGrid& g = CurrentReportGrid();
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, services::LoadResString(print.title))) return;
  int firstRow = 0;
  int firstColumn = 0;
  while (firstRow < g.RowCount()) {
    // Failure here or at the end of a page leaves the loop but still reaches EndPrintJob; a job
    // that did not start returns without it.
    if (!services::StartPrintPage()) break;
    job.page->SetBackMode(platform::BackMode::Transparent);
    firstRow = PrintCrossGridPage(print, p, firstRow, firstColumn);
    // The numbered footer depends on the rows alone, not on how many pages the columns take.
    if (services::EndPrintPage(p.rowsPerPage < g.RowCount() ? services::kFooterNumbered : 0) != 0) break;
  }
  services::EndPrintJob(owner);
}

}  // namespace

void PrintCrossColumnHeads(const CrossPrintLayout& p, int x0, int y0, int firstColumn, int columns) {
  const ReportGrid& g = CurrentReportGrid();
  const services::PrintJob& job = services::PrintEngine();
  const int kind = CrossSettings().columnKind;
  for (int j = 0; j < columns; ++j) {
    const std::string head = CrossColumnHeaderBytes(g.columnKeys[static_cast<std::size_t>(firstColumn + j)]);
    const int x = x0 + j * p.cellWidth + 1;
    // Headings run downwards, one character to a line: a heading of three characters fills the
    // lines at y0, y0 + lineHeight and y0 + 2 * lineHeight.
    for (std::size_t k = 0; k < head.size(); ++k) {
      const int y = y0 + static_cast<int>(k) * job.lineHeight;
      PrintGridText(platform::Utf8From1252(head.substr(k, 1)), {x, y, x + p.cellWidth - 1, y + job.lineHeight}, kGridCellCentred, kind, kind + 1);
    }
  }
}

CrossPrintLayout ScaledCrossPrintCells(int screenCharWidth, int screenLineHeight) {
  const ReportGrid& g = CurrentReportGrid();
  const services::PrintJob& job = services::PrintEngine();
  CrossPrintLayout p;
  // Keeps the cell's size in characters: 40 wide on screen with characters of 8 becomes 250 with
  // printer characters of 50. Multiplying first avoids losing the fraction, and the minimum of 1
  // protects the later divisions.
  p.cellWidth = std::max(g.cellWidth * job.charWidth / std::max(screenCharWidth, 1), 1);
  p.cellHeight = std::max(g.cellHeight * job.lineHeight / std::max(screenLineHeight, 1), 1);
  return p;
}

void PrintCrossRowLabel(const CrossPrintLayout& p, int top, int rowKey) {
  const services::PrintJob& job = services::PrintEngine();
  const int kind = CrossSettings().rowKind;
  const platform::Rect box{job.leftMargin, top, job.leftMargin + kCrossPrintLabelChars * job.charWidth, top + p.cellHeight - 1};
  // The label is cut to 11 characters in a box 12 wide, and a key out of range prints as blank.
  const std::string label = rowKey >= 0 && rowKey < model::ElementCountOfKind(kind) ? print::GetElementAbbrevLevelCut(kind, rowKey, 11) : std::string();
  PrintGridText(platform::Utf8From1252(label), box, kGridCellLeft, kind, kind + 1);
}

// With a page 2000 wide and 200 mm, characters of 20, cells of 100, 12 label and margin
// characters, one extra cell and 30 columns, 16 columns fit and 60 is spare. That is under the 200
// that make 20 mm, so one column is given up, 160 is spare and the left margin becomes 80.
void FitCrossColumns(CrossPrintLayout& p, int labelChars, int marginChars, int extraCells) {
  const ReportGrid& g = CurrentReportGrid();
  services::PrintJob& job = services::PrintEngine();
  const int n = (job.pageWidth - labelChars * job.charWidth) / p.cellWidth - extraCells;
  p.columnsPerPage = std::clamp(n, 1, std::max(g.ColumnCount(), 1));
  const int mm20 = job.pageWidthMm > 0 ? job.pageWidth * 20 / job.pageWidthMm : 0;
  auto spare = [&] { return job.pageWidth - marginChars * job.charWidth - p.cellWidth * (p.columnsPerPage + extraCells); };
  int m = spare();
  // A column is given up for margin only when the grid already needs more pages across and more
  // than five columns fit.
  if (p.columnsPerPage < g.ColumnCount() && m < mm20 && p.columnsPerPage > 5) {
    --p.columnsPerPage;
    m = spare();
  }
  job.leftMargin = m <= 0 ? 0 : std::min(m / 2, mm20);
}

void FitCrossRows(CrossPrintLayout& p, int lines, int extraRows) {
  const ReportGrid& g = CurrentReportGrid();
  const services::PrintJob& job = services::PrintEngine();
  const int rows = (job.pageHeight - job.headerHeight - job.linePosition - lines * job.lineHeight) / p.cellHeight - extraRows;
  // At least one row is set even when none fits, so the page loop can advance. The inner maximum
  // keeps the upper bound from falling below the lower one, which std::clamp does not allow.
  p.rowsPerPage = std::clamp(rows, 1, std::max(g.RowCount(), 1));
}

void PrintCrossGrid(platform::WindowHandle owner, const CrossGridPrint& print) {
  const ReportGrid& g = CurrentReportGrid();
  if (g.RowCount() == 0 || g.ColumnCount() == 0) return;
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  if (print::RunTitleStep(owner, print.title, print.reportBit) == 0) return;
  CrossPrintLayout p;
  // Runs inside the printer set-up and fills p by reference, so the job below uses the layout
  // measured here. The font is checked before measuring, and the question is asked only when the
  // columns do not fit on one page.
  const auto check = [&] {
    if (job.bodyHeight / std::max(job.lineHeight, 1) <= kFewestLines || job.charsPerLine <= kFewestChars) return GridPageCheck::FontTooLarge;
    p = print.measure();
    return p.columnsPerPage < g.ColumnCount() && services::AskContinueById(kStrCrossWiderThanPage, ' ') != platform::kAnswerYes
               ? GridPageCheck::Declined
               : GridPageCheck::Fits;
  };
  if (!SetUpGridPrinter(owner, kCrossReportKind, print.fontCategories, print.requiredChars, check)) return;
  RunCrossGridPrintJob(owner, print, p);
  services::ReleasePrinter();
}

}  // namespace reports
