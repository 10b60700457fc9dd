// "Impresión..." of the cross totals: the grid at the printer's scale of the
// screen cells, as many columns as fit beside the row labels (one fewer when
// more than five fit and less than 20 mm would be left), pages across the
// columns first and then down the rows, with the column totals under each
// page's rows and the row totals beside its columns.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/title_step.h"
#include "reports/cross_totals.h"
#include "reports/department_rooms.h"
#include "reports/cross_totals_window.h"
#include "reports/report_grid.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace reports {
namespace {

constexpr int kCrossReportKind = 9;
constexpr int kCrossReportBit = 512;
constexpr int kCrossFontCategories = 21;
constexpr int kStrCrossFontTooLarge = 221;
constexpr int kStrCrossWiderThanPage = 73;
constexpr int kFewestLines = 20;
constexpr int kFewestChars = 40;
constexpr int kLabelChars = 12;
constexpr int kHeaderChars = 5;
constexpr unsigned kCentred = platform::kTextCentre | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
constexpr unsigned kLeft = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// The page layout of one print.
struct CrossPrintLayout {
  int cellWidth = 1;       // pw
  int cellHeight = 1;      // ph
  int extra = 0;           // e: one column more for the second levels beside the first
  int columnsPerPage = 1;
  int rowsPerPage = 1;
};

bool CrossSideBySide() { return CrossSettings().byLevels && CrossLevelView() == kLevelViewSideBySide; }


int CrossRequiredChars() {
  const ReportGrid& g = CurrentReportGrid();
  const int view = CrossLevelView();
  const bool oneLevel = CrossSettings().byLevels && (view == kLevelViewFirst || view == kLevelViewSecond);
  return (g.cellWidth * (g.ColumnCount() + (oneLevel ? 1 : 0))) / CrossCharWidth() + 15;
}

CrossPrintLayout MeasureCrossPages() {
  const ReportGrid& g = CurrentReportGrid();
  services::PrintJob& job = services::PrintEngine();
  CrossPrintLayout p;
  p.cellWidth = std::max(g.cellWidth * job.charWidth / CrossCharWidth(), 1);
  p.cellHeight = std::max(g.cellHeight * job.lineHeight / CrossLineHeight(), 1);
  p.extra = CrossSideBySide() ? 1 : 0;
  const int n = (job.pageWidth - kLabelChars * job.charWidth) / p.cellWidth - 1 - p.extra;
  p.columnsPerPage = std::clamp(n, 1, std::max(g.ColumnCount(), 1));
  const int mm20 = job.pageWidthMm > 0 ? job.pageWidth * 20 / job.pageWidthMm : 0;
  auto spare = [&] { return job.pageWidth - 15 * job.charWidth - p.cellWidth * (p.columnsPerPage + p.extra + 1); };
  int m = spare();
  if (p.columnsPerPage < g.ColumnCount() && m < mm20 && p.columnsPerPage > 5) {
    --p.columnsPerPage;
    m = spare();
  }
  job.leftMargin = m <= 0 ? 0 : std::min(m / 2, mm20);
  const int rows = (job.pageHeight - job.headerHeight - job.linePosition - 9 * job.lineHeight) / p.cellHeight - p.extra;
  p.rowsPerPage = std::clamp(rows, 1, std::max(g.RowCount(), 1));
  return p;
}

void PrintCrossText(const std::string& utf8, platform::Rect r, unsigned format, int colourKind, int fontCategory) {
  services::PrintJob& job = services::PrintEngine();
  job.colourKind = colourKind;
  job.fontCategory = fontCategory;
  services::DrawPrintText(utf8, r, format);
}

void PrintCrossNumber(int value, const platform::Rect& r) {
  PrintCrossText(std::to_string(value), r, kCentred, services::kPlainColourKind, services::kCategoryGeneral);
}

// A cell's value as on screen: nothing for 0; both levels side by side.
void PrintCrossCellValue(const platform::Rect& r, int rowKey, int columnKey) {
  const CrossTotalsTables& t = CrossTables();
  if (!CrossSideBySide()) {
    const int v = CrossCellValue(rowKey, columnKey);
    if (v != 0) PrintCrossNumber(v, r);
    return;
  }
  const std::size_t at = static_cast<std::size_t>(rowKey * kLevelStride + 2 * columnKey);
  if (t.table[at] + t.table[at + 1] == 0) return;
  PrintCrossText(std::to_string(t.table[at]) + "-" + std::to_string(t.table[at + 1]), r, kCentred, services::kPlainColourKind,
            services::kCategoryGeneral);
}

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

// The column headers, one character a line over the header band, and the
// column totals under the last row of the page.
void PrintCrossColumnHeadsAndTotals(const CrossPrintLayout& p, int x0, int y0, int firstColumn, int columns, int rowsOnPage) {
  const ReportGrid& g = CurrentReportGrid();
  const CrossTotalsTables& t = CrossTables();
  const services::PrintJob& job = services::PrintEngine();
  const int kind = CrossSettings().columnKind;
  const int totalsY = y0 + 5 * job.lineHeight + 5 + rowsOnPage * p.cellHeight + 1;
  for (int j = 0; j < columns; ++j) {
    const int key = g.columnKeys[static_cast<std::size_t>(firstColumn + j)];
    const int x = x0 + j * p.cellWidth + 1;
    const std::string head = CrossColumnHeaderBytes(key);
    for (std::size_t k = 0; k < head.size(); ++k) {
      const int y = y0 + static_cast<int>(k) * job.lineHeight;
      PrintCrossText(platform::Utf8From1252(head.substr(k, 1)), {x, y, x + p.cellWidth - 1, y + job.lineHeight}, kCentred, kind, kind + 1);
    }
    const platform::Rect r{x, totalsY, x + p.cellWidth - 1, totalsY + p.cellHeight - 1};
    if (CrossSideBySide()) {
      PrintCrossNumber(t.columnTotals[static_cast<std::size_t>(2 * key)], r);
      PrintCrossNumber(t.columnTotals[static_cast<std::size_t>(2 * key + 1)], {r.left, r.top + p.cellHeight, r.right, r.bottom + p.cellHeight});
    } else {
      PrintCrossNumber(CrossKeyTotal(kSortColumns, key), r);
    }
  }
  const int x = x0 + columns * p.cellWidth + job.charWidth / 2;
  const platform::Rect r{x, totalsY, x + p.cellWidth - 1, totalsY + p.cellHeight - 1};
  const int view = CrossLevelView();
  const bool byLevels = CrossSettings().byLevels;
  PrintCrossNumber(!byLevels || view == kLevelViewBoth || view == kLevelViewSideBySide ? t.grandTotal
              : view == kLevelViewFirst                                           ? t.firstLevelTotal
                                                                                  : t.secondLevelTotal,
              r);
}

// One row of the page: its label, its cells and its total.
void PrintCrossTotalsRow(const CrossPrintLayout& p, int x0, int top, int rowKey, int firstColumn, int columns) {
  const ReportGrid& g = CurrentReportGrid();
  const CrossTotalsTables& t = CrossTables();
  const services::PrintJob& job = services::PrintEngine();
  const int kind = CrossSettings().rowKind;
  const platform::Rect labelBox{job.leftMargin, top, job.leftMargin + kLabelChars * job.charWidth, top + p.cellHeight - 1};
  if (rowKey >= model::ElementCountOfKind(kind) && IsDepartmentRoomsWindowOpen()) {
    PrintCrossText(FormatDepartmentRowLabel(rowKey), labelBox, kLeft, services::kPlainColourKind, kind + 1);
  } else {
    const std::string label = rowKey < model::ElementCountOfKind(kind) ? print::GetElementAbbrevLevelCut(kind, rowKey, 11) : std::string();
    PrintCrossText(platform::Utf8From1252(label), labelBox, kLeft, kind, kind + 1);
  }
  for (int j = 0; j < columns; ++j) {
    const int x = x0 + j * p.cellWidth + 1;
    PrintCrossCellValue({x, top, x + p.cellWidth - 1, top + p.cellHeight - 1}, rowKey, g.columnKeys[static_cast<std::size_t>(firstColumn + j)]);
  }
  const int x = x0 + columns * p.cellWidth + job.charWidth / 2;
  const platform::Rect r{x, top, x + p.cellWidth - 1, top + p.cellHeight - 1};
  if (CrossSideBySide()) {
    PrintCrossNumber(t.rowTotals[static_cast<std::size_t>(2 * rowKey)], r);
    PrintCrossNumber(t.rowTotals[static_cast<std::size_t>(2 * rowKey + 1)], {r.left + p.cellWidth, r.top, r.right + p.cellWidth, r.bottom});
  } else {
    PrintCrossNumber(CrossKeyTotal(kSortRows, rowKey), r);
  }
}

// A page from the first row and column; the first row of the next page.
int PrintCrossTotalsPage(const CrossPrintLayout& p, int firstRow, int& firstColumn) {
  const ReportGrid& g = CurrentReportGrid();
  const services::PrintJob& job = services::PrintEngine();
  services::DrawPageHeader(firstColumn == 0 ? 1 : 0);
  const int rows = std::min(p.rowsPerPage, g.RowCount() - firstRow);
  const int columns = std::min(p.columnsPerPage, g.ColumnCount() - firstColumn);
  const int x0 = job.leftMargin + kLabelChars * job.charWidth - job.charWidth / 4;
  const int y0 = job.headerHeight + job.linePosition - job.charWidth / 4;
  const int bodyTop = y0 + 5 * job.lineHeight + 5;
  services::DrawPrintGrid(x0, y0, p.cellWidth, 5 * job.lineHeight + 5, columns, 1, services::kGridLines, -1, 0);
  services::DrawPrintGrid(x0, bodyTop, p.cellWidth, p.cellHeight, columns, rows, services::kGridLines, -1, 0);
  for (int r = 0; r < rows; ++r) {
    PrintCrossTotalsRow(p, x0, bodyTop + r * p.cellHeight + 1, g.rowKeys[static_cast<std::size_t>(firstRow + r)], firstColumn, columns);
  }
  PrintCrossColumnHeadsAndTotals(p, x0, y0, firstColumn, columns, rows);
  if (firstColumn + columns < g.ColumnCount()) {
    firstColumn += columns;
    return firstRow;
  }
  firstColumn = 0;
  return firstRow + rows;
}

void RunCrossTotalsPrintJob(platform::WindowHandle owner, const CrossPrintLayout& p, const std::string& name) {
  const ReportGrid& g = CurrentReportGrid();
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, name)) return;
  int firstRow = 0;
  int firstColumn = 0;
  while (firstRow < g.RowCount()) {
    if (!services::StartPrintPage()) break;
    job.page->SetBackMode(platform::BackMode::Transparent);
    firstRow = PrintCrossTotalsPage(p, firstRow, firstColumn);
    if (services::EndPrintPage(p.rowsPerPage < g.RowCount() ? services::kFooterNumbered : 0) != 0) break;
  }
  services::EndPrintJob(owner);
}

}  // namespace

void PrintCrossTotals(platform::WindowHandle owner) {
  const ReportGrid& g = CurrentReportGrid();
  if (g.RowCount() == 0 || g.ColumnCount() == 0) return;
  const int title = kStrCrossTitle + CrossSettings().rowKind;
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  if (print::RunTitleStep(owner, title, kCrossReportBit) == 0) return;
  for (;;) {
    job.requiredCharsPerLine = CrossRequiredChars();
    if (services::SetUpPrinter(owner, kCrossReportKind, kCrossFontCategories) == 0) return;
    if (job.bodyHeight / std::max(job.lineHeight, 1) <= kFewestLines || job.charsPerLine <= kFewestChars) {
      services::ShowErrorById(kStrCrossFontTooLarge);
      services::ReleasePrinter();
      if (!services::OfferPrinterSetUpAgain(owner)) return;
      continue;
    }
    const CrossPrintLayout p = MeasureCrossPages();
    if (p.columnsPerPage < g.ColumnCount() && services::AskContinueById(kStrCrossWiderThanPage, ' ') != platform::kAnswerYes) {
      services::ReleasePrinter();
      if (!services::OfferPrinterSetUpAgain(owner)) return;
      continue;
    }
    RunCrossTotalsPrintJob(owner, p, services::LoadResString(title));
    services::ReleasePrinter();
    return;
  }
}

}  // namespace reports
