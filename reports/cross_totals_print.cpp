// "Impresión..." of the cross totals: the grid at the printer's scale of the
// screen cells, as many columns as fit beside the row labels (one fewer when
// more than five fit and less than 20 mm would be left), pages across the
// columns first and then down the rows, with the column totals under each
// page's rows and the row totals beside its columns.
#include <string>

#include "model/model.h"
#include "reports/cross_grid_print.h"
#include "reports/grid_print_setup.h"
#include "reports/cross_totals.h"
#include "reports/department_rooms.h"
#include "reports/cross_totals_window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_window.h"
#include "services/print_primitives.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace reports {
namespace {

constexpr int kCrossReportBit = 512;
constexpr int kCrossFontCategories = 21;
constexpr int kLabelChars = 12;

bool CrossSideBySide() { return CrossSettings().byLevels && CrossLevelView() == kLevelViewSideBySide; }

int CrossRequiredChars() {
  const ReportGrid& g = CurrentReportGrid();
  const int view = CrossLevelView();
  const bool oneLevel = CrossSettings().byLevels && (view == kLevelViewFirst || view == kLevelViewSecond);
  return (g.cellWidth * (g.ColumnCount() + (oneLevel ? 1 : 0))) / CrossCharWidth() + 15;
}

CrossPrintLayout MeasureCrossPages() {
  CrossPrintLayout p = ScaledCrossPrintCells(CrossCharWidth(), CrossLineHeight());
  p.extra = CrossSideBySide() ? 1 : 0;
  FitCrossColumns(p, kLabelChars, 15, 1 + p.extra);
  FitCrossRows(p, 9, p.extra);
  return p;
}

void PrintCrossNumber(int value, const platform::Rect& r) {
  PrintGridText(std::to_string(value), r, kGridCellCentred, services::kPlainColourKind, services::kCategoryGeneral);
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
  PrintGridText(std::to_string(t.table[at]) + "-" + std::to_string(t.table[at + 1]), r, kGridCellCentred, services::kPlainColourKind,
            services::kCategoryGeneral);
}

// The column totals under the last row of the page and the grand total.
void PrintCrossColumnTotals(const CrossPrintLayout& p, int x0, int y0, int firstColumn, int columns, int rowsOnPage) {
  const ReportGrid& g = CurrentReportGrid();
  const CrossTotalsTables& t = CrossTables();
  const services::PrintJob& job = services::PrintEngine();
  const int totalsY = y0 + 5 * job.lineHeight + 5 + rowsOnPage * p.cellHeight + 1;
  for (int j = 0; j < columns; ++j) {
    const int key = g.columnKeys[static_cast<std::size_t>(firstColumn + j)];
    const int x = x0 + j * p.cellWidth + 1;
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
  if (rowKey >= model::ElementCountOfKind(kind) && IsDepartmentRoomsWindowOpen()) {
    const platform::Rect labelBox{job.leftMargin, top, job.leftMargin + kLabelChars * job.charWidth, top + p.cellHeight - 1};
    PrintGridText(FormatDepartmentRowLabel(rowKey), labelBox, kGridCellLeft, services::kPlainColourKind, kind + 1);
  } else {
    PrintCrossRowLabel(p, top, rowKey);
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

}  // namespace

void PrintCrossTotals(platform::WindowHandle owner) {
  CrossGridPrint print;
  print.title = kStrCrossTitle + CrossSettings().rowKind;
  print.reportBit = kCrossReportBit;
  print.fontCategories = kCrossFontCategories;
  print.requiredChars = CrossRequiredChars();
  print.measure = MeasureCrossPages;
  print.printRow = PrintCrossTotalsRow;
  print.printTotals = PrintCrossColumnTotals;
  PrintCrossGrid(owner, print);
}

}  // namespace reports
