/*
 * Prints a table whose columns are the shown periods of each day, over as many pages as its
 * columns and rows need. SetUpPrintedTable comes first: it opens the printer set-up and fills the
 * shared PrintedTableMeasures with character sizes, margin and columns per page.
 * FitPrintedTableRows then works out the rows per page from those measures, and RunPrintedTableJob
 * uses both to page through the table. The grid is drawn here, while the contents of each row come
 * from the caller's callback.
 */
#include "views/printed_table.h"

#include <algorithm>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"
#include "views/editor_layout.h"
#include "views/editor_state.h"

namespace views {
namespace {

constexpr int kStrTableFontTooLarge = 221;
constexpr int kStrTableWiderThanPage = 73;
constexpr int kStrTableDay = 518;
constexpr int kStrTablePeriod = 519;
constexpr int kTableMinimumBodyLines = 20;
constexpr int kTableMinimumCharsPerLine = 40;
constexpr int kTableMarginMillimetres = 20;
constexpr int kTableColumnsGivenBack = 5;
constexpr std::size_t kTableDocumentNameLength = 32;

// The measures of the page just set up: false when the font leaves too few
// lines or characters.
bool MeasureTablePage(PrintedTableMeasures& m) {
  const services::PrintJob& job = services::PrintEngine();
  m.charWidth = std::max(1, job.charWidth);
  m.lineHeight = job.lineHeight;
  m.top = job.headerHeight + job.linePosition;
  const int body = job.bodyHeight - job.linePosition;
  return kTableMinimumBodyLines * job.lineHeight < body && job.charsPerLine > kTableMinimumCharsPerLine;
}

// Columns per page and the left margin; pages side by side give back five
// columns for a margin of at least 20 millimetres.
void FitTableColumns(PrintedTableMeasures& m) {
  const services::PrintJob& job = services::PrintEngine();
  const int total = PrintedTableColumns();
  const int labels = 7 * m.charWidth;
  const int marginLimit = job.pageWidthMm > 0 ? job.pageWidth * kTableMarginMillimetres / job.pageWidthMm : 0;
  m.columnsPerPage = std::clamp((job.pageWidth - labels) / m.columnWidth(), 1, total);
  m.leftMargin = job.pageWidth - labels - m.columnWidth() * m.columnsPerPage;
  // With 10-pixel characters a column takes 26 pixels and the labels 70: a page 800 pixels wide
  // and 200 mm across holds 28 columns and leaves 2 pixels. If the table has 35 columns, that is
  // below the limit of 80, so 23 columns remain, 132 pixels are left over and the margin becomes
  // half of them, 66.
  if (m.columnsPerPage < total && m.leftMargin < marginLimit && m.columnsPerPage > kTableColumnsGivenBack) {
    m.columnsPerPage -= kTableColumnsGivenBack;
    m.leftMargin = job.pageWidth - labels - m.columnWidth() * m.columnsPerPage;
  }
  // The remainder is negative when not even one column fits, since the count was raised to 1; the
  // margin is then 0.
  m.leftMargin = std::min(m.leftMargin < 1 ? 0 : m.leftMargin / 2, marginLimit);
}

// The page's rows from the first table row; the next row to print, the
// same one while columns remain to the right.
int PrintTablePage(platform::Canvas& dc, const PrintedTableMeasures& m, int totalRows, int firstRow, int& firstColumn,
                   int rows, const PrintedTableRow& printRow) {
  if (firstRow >= totalRows) return firstRow;
  const int columns = std::min(m.columnsPerPage, PrintedTableColumns() - firstColumn);
  services::DrawPrintGrid(m.labelRight() - m.charWidth / 4, m.top + 2 * m.lineHeight - m.charWidth / 4, m.columnWidth(),
                          m.rowHeight(), columns, rows, services::kGridLines, -1, 0);
  int j = 0;
  int next = firstRow;
  for (; next < totalRows && j < rows; ++next, ++j) printRow(dc, j, next, firstColumn, columns);
  // The same row returned with firstColumn moved on means that this block of rows continues on the
  // next page; firstColumn back at 0 means that it is complete.
  if (firstColumn + columns < PrintedTableColumns()) {
    firstColumn += columns;
    return firstRow;
  }
  firstColumn = 0;
  return next;
}

}  // namespace

int PrintedTableColumns() { return model::DayCount() * std::max(1, ShownPeriodCount()); }

TableSetUp SetUpPrintedTable(platform::WindowHandle owner, int reportKind, int categoryMask, PrintedTableMeasures& m) {
  services::PrintJob& job = services::PrintEngine();
  services::ReleasePrinterForAnotherSetUp();
  // Set before the printer set-up. The pixel width of the columns is turned into characters: 35
  // columns at 8 pixels a character are 21 * 35 / 8 = 91.
  job.requiredCharsPerLine =
      (5 * FixedCharWidth() / 2 + 1) * PrintedTableColumns() / std::max(1, FixedCharWidth());
  if (services::SetUpPrinter(owner, reportKind, categoryMask) == 0) return TableSetUp::kEnd;
  if (!MeasureTablePage(m)) {
    services::ShowErrorById(kStrTableFontTooLarge);
    return TableSetUp::kAgain;
  }
  // Rows get a quarter more height only after the 20-line test, which uses the font's own height:
  // 40 becomes 50, and a row then takes 51.
  m.lineHeight = m.lineHeight * 5 / 4;
  FitTableColumns(m);
  if (m.columnsPerPage < PrintedTableColumns() &&
      services::AskContinueById(kStrTableWiderThanPage, ' ') != platform::kAnswerYes) {
    return TableSetUp::kAgain;
  }
  return TableSetUp::kReady;
}

bool FitPrintedTableRows(PrintedTableMeasures& m, int totalRows) {
  // Four line heights are kept free, two of them for the headings above row 0. A table without
  // rows also ends in the error below, as the minimum is then 0.
  m.rowsPerPage = std::min(totalRows, (services::PrintEngine().pageHeight - m.top - 4 * m.lineHeight) / m.rowHeight());
  if (m.rowsPerPage > 0) return true;
  services::ShowErrorById(kStrTableFontTooLarge);
  return false;
}

void DrawPrintedTableText(platform::Canvas& dc, platform::Rect box, const std::string& text, unsigned align) {
  dc.DrawText(box, text, align | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
}

void DrawPrintedTableHeadings(platform::Canvas& dc, const PrintedTableMeasures& m, int firstColumn, int columns) {
  const int periodLine = m.top + m.lineHeight;
  DrawPrintedTableText(dc, {m.leftMargin, m.top, m.labelRight(), periodLine}, services::LoadResString(kStrTableDay),
                       platform::kTextLeft);
  DrawPrintedTableText(dc, {m.leftMargin, periodLine, m.labelRight(), periodLine + m.lineHeight},
                       services::LoadResString(kStrTablePeriod), platform::kTextLeft);
  const int periods = model::PeriodsPerDay();
  int left = m.labelRight();
  for (int k = 0; k < columns && firstColumn + k < PrintedTableColumns(); ++k) {
    const int cell = CellOfColumn(firstColumn + k);
    const int right = left + 5 * m.charWidth / 2;
    // Cells run through the week day by day: with 8 periods a day, cell 16 is the first period of
    // day 3.
    if (cell % periods == 0) {
      DrawPrintedTableText(dc, {left, m.top, right, periodLine}, std::to_string(cell / periods + 1), platform::kTextCentre);
    }
    const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + cell % periods]);
    DrawPrintedTableText(dc, {left, periodLine, right, periodLine + m.lineHeight},
                         platform::Utf8From1252(std::string(1, label)), platform::kTextCentre);
    left = right + 1;
  }
}

void RunPrintedTableJob(platform::WindowHandle owner, const std::string& documentName, const PrintedTableMeasures& m,
                        int totalRows, const PrintedTableRow& printRow) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, documentName.substr(0, kTableDocumentNameLength))) return;
  int next = 0;
  int firstColumn = 0;
  int rows = m.rowsPerPage;
  int left = totalRows;
  while (job.page != nullptr) {
    next = PrintTablePage(*job.page, m, totalRows, next, firstColumn, rows, printRow);
    // Rows are counted off only when the whole width has been printed. With 25 rows, 10 per page
    // and two column blocks, left goes 25, 15, 5, 0 over six pages, the last two with 5 rows.
    if (firstColumn == 0) {
      left -= rows;
      rows = std::min(rows, left);
    }
    if (next >= totalRows || left <= 0) {
      services::EndPrintPage(services::kFooterNumbered);
      break;
    }
    if (services::NewPrintPage(services::kFooterNumbered) != 0) break;
  }
  services::EndPrintJob(owner);
}

}  // namespace views
