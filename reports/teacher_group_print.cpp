// "Impresión..." of the subjects per teacher and group: the grid at the
// printer's scale of the screen cells, the teachers' labels beside the rows,
// the group headers over each page's columns and each cell's text as on
// screen; no totals.
#include <algorithm>
#include <string>

#include "platform/text1252.h"
#include "reports/cross_grid_print.h"
#include "reports/grid_print_setup.h"
#include "reports/report_grid.h"
#include "reports/teacher_group_cells.h"
#include "reports/report_grid_window.h"
#include "reports/teacher_group_window.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace reports {
namespace {

constexpr int kStrProGruPrintTitle = 4231;  // "Asignaturas profesor-grupo"
constexpr int kProGruReportBit = 512;
constexpr int kProGruFontCategories = 23;
constexpr int kProGruLabelChars = 11;
constexpr int kProGruSpareLines = 8;
constexpr unsigned kProGruAbbreviationLines = platform::kTextCentre | platform::kTextNoPrefix;

CrossPrintLayout MeasureProGruPages() {
  CrossPrintLayout p = ScaledCrossPrintCells(CrossCharWidth(), CrossLineHeight());
  FitCrossColumns(p, kProGruLabelChars, kProGruLabelChars, 0);
  FitCrossRows(p, kProGruSpareLines, 0);
  return p;
}

void PrintProGruposRow(const CrossPrintLayout& p, int x0, int top, int teacher, int firstColumn, int columns) {
  const ReportGrid& g = CurrentReportGrid();
  PrintCrossRowLabel(p, top, teacher);
  const unsigned format = ProGruAbbreviationView() ? kProGruAbbreviationLines : kGridCellCentred;
  for (int j = 0; j < columns; ++j) {
    const int group = g.columnKeys[static_cast<std::size_t>(firstColumn + j)];
    if (!ProGruCellShown(teacher, group, ProGruOnlyPendingView())) continue;
    const int x = x0 + j * p.cellWidth + 1;
    PrintGridText(platform::Utf8From1252(ProGruCellDisplay(teacher, group)), {x, top, x + p.cellWidth - 1, top + p.cellHeight - 1}, format,
                   services::kPlainColourKind, services::kCategoryGeneral);
  }
}

}  // namespace

void PrintProGrupos(platform::WindowHandle owner) {
  const ReportGrid& g = CurrentReportGrid();
  CrossGridPrint print;
  print.title = kStrProGruPrintTitle;
  print.reportBit = kProGruReportBit;
  print.fontCategories = kProGruFontCategories;
  print.requiredChars = g.cellWidth * g.ColumnCount() / CrossCharWidth() + 12;
  print.measure = MeasureProGruPages;
  print.printRow = PrintProGruposRow;
  PrintCrossGrid(owner, print);
}

}  // namespace reports
