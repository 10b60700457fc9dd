// "Impresión..." of the totals window: the table at the printer's scale of
// the screen cells, in bands of rows and, within a band of rows, bands of
// columns left to right; the title only on the pages that start at the first
// column, page numbers only when the rows take more than one page.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/title_step.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/print_primitives.h"
#include "services/print_service.h"
#include "substitutions/substitution_totals.h"
#include "substitutions/substitution_totals_window.h"

namespace substitutions {
namespace {

constexpr int kTotalsReportKind = 9;
constexpr int kTotalsReportBit = 512;
constexpr int kTotalsFontCategories = 21;
constexpr int kStrTotalsWiderThanPage = 73;
constexpr int kTotalsLabelChars = 12;
constexpr int kTotalsMarginChars = 15;  // the label column and the row totals
constexpr int kTotalsFewestLines = 20;
constexpr int kTotalsFewestChars = 40;
constexpr int kTotalsLinesKeptFree = 9;
constexpr int kTotalsColumnsGivenBack = 2;
constexpr int kTotalsEnoughColumns = 5;
constexpr int kTotalsHeadChars = 5;
constexpr std::size_t kTotalsDocumentNameLength = 32;

// How the table goes onto pages: the printed cell, the columns and rows a
// page holds.
struct TotalsPagePlan {
  int cellWidth = 1;
  int rowHeight = 1;
  int columnsPerPage = 1;
  int rowsPerPage = 1;
};

TotalsPagePlan PlanTotalsPages() {
  const services::PrintJob& job = services::PrintEngine();
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int n = SubstitutionTotals().n;
  TotalsPagePlan p;
  p.cellWidth = std::max(g.cellWidth * job.charWidth / TotalsCharWidth(), 1);
  p.rowHeight = std::max(g.cellHeight * job.lineHeight / TotalsLineHeight(), 1);
  const int room = job.pageWidth - kTotalsMarginChars * job.charWidth;
  const int m20 = services::PixelsOf20Mm(job);
  p.columnsPerPage = std::clamp(room / p.cellWidth, 1, n);
  int spare = room - p.cellWidth * p.columnsPerPage;
  if (p.columnsPerPage < n && spare < m20 && p.columnsPerPage > kTotalsEnoughColumns) {
    p.columnsPerPage -= kTotalsColumnsGivenBack;
    spare = room - p.cellWidth * p.columnsPerPage;
  }
  services::PrintEngine().leftMargin = spare < 1 ? 0 : std::min(spare / 2, m20);
  const int free = job.pageHeight - job.headerHeight - job.linePosition - kTotalsLinesKeptFree * job.lineHeight;
  p.rowsPerPage = std::clamp(free / p.rowHeight, 1, n);
  return p;
}

void PrintTotalsNumber(int value, const platform::Rect& r) {
  reports::PrintGridText(std::to_string(value), r, reports::kGridCellCentred, services::kPlainColourKind, services::kCategoryGeneral);
}

// Row j of the page: the substitute's label, his cells, his total; on the
// page's first row also the column headers and, under the page's last row,
// the absent teachers' totals.
void PrintTotalsRow(const TotalsPagePlan& p, int j, int firstRow, int rows, int firstColumn, int columns) {
  const services::PrintJob& job = services::PrintEngine();
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int teacher = g.rowKeys[static_cast<std::size_t>(firstRow + j)];
  const int top = job.headerHeight + job.linePosition + 5 * job.lineHeight + j * p.rowHeight + 6;
  const int bottom = top + p.rowHeight - 1;
  reports::PrintGridText(platform::Utf8From1252(print::GetElementAbbrevLevelCut(model::kTeachers, teacher, print::kMaxAbbreviationLevel)),
                  {job.leftMargin, top, job.leftMargin + kTotalsLabelChars * job.charWidth, bottom}, reports::kGridCellLeft, model::kTeachers,
                  model::kTeachers + 1);
  const int totalsTop = reports::GridPrintOrigin(kTotalsLabelChars).y + 5 * job.lineHeight + 5 + rows * p.rowHeight + 1;
  int x = reports::GridPrintOrigin(kTotalsLabelChars).x + 1;
  for (int k = 0; k < columns; ++k, x += p.cellWidth) {
    const int absent = g.columnKeys[static_cast<std::size_t>(firstColumn + k)];
    const int right = x + p.cellWidth - 1;
    const int value = SubstitutionTotals().At(teacher, absent);
    if (value != 0) PrintTotalsNumber(value, {x, top, right, bottom});
    if (j != 0) continue;
    const std::string code = print::GetElementAbbrevLevelCut(model::kTeachers, absent, kTotalsHeadChars);
    for (int c = 0; c < kTotalsHeadChars && c < static_cast<int>(code.size()); ++c) {
      const int y = reports::GridPrintOrigin(kTotalsLabelChars).y + c * job.lineHeight;
      reports::PrintGridText(platform::Utf8From1252(code.substr(static_cast<std::size_t>(c), 1)), {x, y, right, y + job.lineHeight}, reports::kGridCellCentred,
                      model::kTeachers, model::kTeachers + 1);
    }
    PrintTotalsNumber(g.columnTotals[static_cast<std::size_t>(absent)], {x, totalsTop, right, totalsTop + p.rowHeight - 1});
  }
  x += job.charWidth / 2;
  PrintTotalsNumber(g.rowTotals[static_cast<std::size_t>(teacher)], {x, top, x + 2 * job.charWidth, bottom});
}

// One page from the first row and column; the first row of the next page,
// the first column moved on to the next band or back to 0.
int PrintTotalsPage(const TotalsPagePlan& p, int firstRow, int& firstColumn) {
  const int n = SubstitutionTotals().n;
  const int rows = std::min(p.rowsPerPage, n - firstRow);
  const int columns = std::min(p.columnsPerPage, n - firstColumn);
  reports::DrawGridPrintLines(reports::GridPrintOrigin(kTotalsLabelChars), p.cellWidth, p.rowHeight, columns, rows);
  for (int j = 0; j < rows; ++j) PrintTotalsRow(p, j, firstRow, rows, firstColumn, columns);
  return reports::NextGridPage(firstRow, firstColumn, p.rowsPerPage, p.columnsPerPage, n);
}

// The pages of the table; the pages of a later band of rows that start at
// the first column take the title under their header.
void RunSubstitutionTotalsJob(platform::WindowHandle owner, const TotalsPagePlan& p) {
  const int n = SubstitutionTotals().n;
  int firstRow = 0;
  int firstColumn = 0;
  const std::string name = services::LoadResString(kStrTotalsTitle).substr(0, kTotalsDocumentNameLength);
  services::PrintPageRun(owner, name, p.rowsPerPage < n ? services::kFooterNumbered : 0, [&] {
    if (firstColumn == 0 && services::PrintEngine().pageCounter > 0) services::DrawPageTitle();
    firstRow = PrintTotalsPage(p, firstRow, firstColumn);
    return firstRow >= n;
  });
}

// The page of one printer: the plan when it takes the table (after Yes to
// the adjacent pages when it is wider).
reports::GridPageCheck CheckTotalsPage(TotalsPagePlan& plan) {
  const services::PrintJob& job = services::PrintEngine();
  if (job.bodyHeight <= kTotalsFewestLines * job.lineHeight || job.charsPerLine <= kTotalsFewestChars) {
    return reports::GridPageCheck::FontTooLarge;
  }
  plan = PlanTotalsPages();
  return plan.columnsPerPage >= SubstitutionTotals().n || services::AskContinueById(kStrTotalsWiderThanPage, ' ') == platform::kAnswerYes
             ? reports::GridPageCheck::Fits
             : reports::GridPageCheck::Declined;
}

}  // namespace

void PrintSubstitutionTotals(platform::WindowHandle owner) {
  const int n = SubstitutionTotals().n;
  if (n < 1) return;
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  if (print::RunTitleStep(owner, kStrTotalsTitle, kTotalsReportBit) == 0) return;
  const int chars = services::MulDiv(reports::CurrentReportGrid().cellWidth, n, TotalsCharWidth()) + kTotalsMarginChars;
  TotalsPagePlan plan;
  if (!reports::SetUpGridPrinter(owner, kTotalsReportKind, kTotalsFontCategories, chars, [&plan] { return CheckTotalsPage(plan); })) return;
  RunSubstitutionTotalsJob(owner, plan);
  services::ReleasePrinter();
}

}  // namespace substitutions
