#include "reports/report_grid_print.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/title_step.h"
#include "reports/report_columns.h"
#include "reports/report_grid.h"
#include "reports/unmet_preference_columns.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/print_primitives.h"
#include "services/shell_state.h"

namespace reports {
namespace {

constexpr int kFirstGridReportKind = 11;  // + the grid's kind
constexpr int kStrUnmetTitle = 650;       // "Preferencias no respetadas"
constexpr int kStrValuesTitle = 631;      // "Valores de Profesores"
constexpr int kStrGridFontTooLarge = 221;
constexpr int kStrGridWiderThanPage = 73;
constexpr int kStrGridTotals = 4013;      // "Totales"
constexpr int kGridLabelWidthChars = 11;
constexpr int kGridCellChars = 5;
constexpr int kGridFewestLines = 20;
constexpr int kGridFewestChars = 20;
constexpr int kGridLinesKeptFree = 6;
constexpr int kGridColumnsGivenBack = 5;
constexpr std::size_t kGridDocumentNameLength = 32;
constexpr unsigned kGridCellText = platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;


int GridCellWidth(const services::PrintJob& job) { return kGridCellChars * job.charWidth + 1; }
int GridLabelWidth(const services::PrintJob& job) { return kGridLabelWidthChars * job.charWidth; }
// The top of the grid's first row: a line for the headers under the title.
int GridTop(const services::PrintJob& job) { return job.headerHeight + job.linePosition + job.lineHeight; }
int GridRowHeight(const services::PrintJob& job) { return job.lineHeight + 1; }

// The header of each column of the kind's list, band digits filled in.
std::vector<std::string> GridHeaders(int kind) {
  std::vector<std::string> headers = ReportColumnHeaders(kind);
  if (!headers.empty()) headers.erase(headers.begin());
  return headers;
}

// The text of the value of the element in the column of the kind's list:
// blank for 0 except in the totals column and in the teachers' values.
std::string GridCellText(const ReportGrid& g, int row, int column, bool totalsColumn) {
  const std::uint16_t value = g.values[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.columns) + static_cast<std::size_t>(column)];
  if (value == 0 && !totalsColumn && g.kind != kTeacherValuesKind) return {};
  // The totals of the teachers' values are plain sums, "DiCGS" too.
  if (g.kind == kTeacherValuesKind && row == g.TotalsRow()) return std::to_string(value);
  return ReportValueText(g.kind, column, value);
}

// The pages with their plan: where the rows and columns of a page begin.
struct GridPageCursor {
  const ReportGridPagePlan& plan;
  const std::vector<std::string>& headers;
  int firstRow = 0;
  int firstColumn = 0;
};

void PrintGridLabel(const services::PrintJob& job, int top, const std::string& text, int colourKind, int fontCategory) {
  services::PrintEngine().colourKind = colourKind;
  services::PrintEngine().fontCategory = fontCategory;
  const int left = job.leftMargin;
  services::DrawPrintText(text, {left, top, left + GridLabelWidth(job) - job.charWidth / 4 - 1, top + job.lineHeight},
                          platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
}

// Row j of the page (row `row` of the grid), its cells from the cursor's
// first column; on the page's first row the headers above the grid, under
// the report's last row the totals.
void PrintReportGridRow(const GridPageCursor& page, int j, int row, int columnsOnPage) {
  const services::PrintJob& job = services::PrintEngine();
  const ReportGrid& g = CurrentReportGrid();
  const int recordKind = ReportRecordKind(g.kind);
  const int top = GridTop(job) + j * GridRowHeight(job) + 1;
  const int element = g.rowKeys[static_cast<std::size_t>(row)];
  PrintGridLabel(job, top, platform::Utf8From1252(print::GetElementAbbrevLevelCut(recordKind, element, print::kMaxAbbreviationLevel)),
                 recordKind, recordKind + 1);
  const bool lastRow = row == g.RowCount() - 1;
  const int totalsTop = top + GridRowHeight(job);
  if (lastRow) PrintGridLabel(job, totalsTop, services::LoadResString(kStrGridTotals), services::kPlainColourKind, services::kCategoryGeneral);
  // The cells follow the label box one pixel apart, each within its grid cell.
  int left = job.leftMargin + GridLabelWidth(job) - job.charWidth / 4;
  for (int k = 0; k < columnsOnPage; ++k) {
    const int shown = page.firstColumn + k;
    const int column = g.columnKeys[static_cast<std::size_t>(shown)];
    const bool totalsColumn = shown == g.ColumnCount() - 1;
    const int right = left + kGridCellChars * job.charWidth;
    services::DrawPrintText(GridCellText(g, element, column, totalsColumn), {left, top, right, top + job.lineHeight}, kGridCellText);
    if (j == 0 && column < static_cast<int>(page.headers.size())) {
      const int headerTop = job.headerHeight + job.linePosition;
      services::DrawPrintText(page.headers[static_cast<std::size_t>(column)], {left, headerTop, right, headerTop + job.lineHeight},
                              kGridCellText);
    }
    if (lastRow) {
      services::DrawPrintText(GridCellText(g, g.TotalsRow(), column, totalsColumn), {left, totalsTop, right, totalsTop + job.lineHeight},
                              kGridCellText);
    }
    left = right + 1;
  }
}

// One page: the title on the pages of the first column band, the grid lines,
// the rows. Moves the cursor to the next page's rows and columns.
void PrintReportGridPage(GridPageCursor& page) {
  const services::PrintJob& job = services::PrintEngine();
  const ReportGrid& g = CurrentReportGrid();
  if (page.firstColumn == 0 && job.pageCounter > 0) services::DrawPageTitle();
  const int rows = std::min(page.plan.rowsPerPage, g.RowCount() - page.firstRow);
  const int columns = std::min(page.plan.columnsPerPage, g.ColumnCount() - page.firstColumn);
  services::DrawPrintGrid(job.leftMargin + GridLabelWidth(job) - job.charWidth / 4, GridTop(job), GridCellWidth(job),
                          GridRowHeight(job), columns, rows, services::kGridLines, -1, 0);
  for (int j = 0; j < rows; ++j) PrintReportGridRow(page, j, page.firstRow + j, columns);
  if (page.firstColumn + columns < g.ColumnCount()) {
    page.firstColumn += columns;
    return;
  }
  page.firstColumn = 0;
  page.firstRow += rows;
}

// The set-up for the grid: false when it ended (cancelled, or given up after
// a page the grid cannot use); the plan when ready.
enum class GridSetUp { kReady, kAgain, kEnd };
GridSetUp SetUpPlanPrinter(platform::WindowHandle owner, ReportGridPagePlan& plan) {
  services::PrintJob& job = services::PrintEngine();
  const ReportGrid& g = CurrentReportGrid();
  const int screenChar = std::max(services::ShellState().fonts.boldCharWidth, 1);
  job.requiredCharsPerLine = services::MulDiv(kGridCellChars * screenChar + 1, g.ColumnCount(), screenChar) + kGridLabelWidthChars;
  const int mask = 1 | (g.kind <= model::kTeachers ? 1 << (g.kind + 1) : 16);
  if (services::SetUpPrinter(owner, kFirstGridReportKind + g.kind, mask) == 0) return GridSetUp::kEnd;
  if (kGridFewestLines * job.lineHeight > job.bodyHeight || job.charsPerLine <= kGridFewestChars) {
    services::ShowErrorById(kStrGridFontTooLarge);
    return GridSetUp::kAgain;
  }
  plan = PlanReportGridPages(job, g.ColumnCount(), g.RowCount());
  job.leftMargin = plan.leftMargin;
  if (plan.columnsPerPage < g.ColumnCount() && services::AskContinueById(kStrGridWiderThanPage, ' ') != platform::kAnswerYes) {
    return GridSetUp::kAgain;
  }
  return GridSetUp::kReady;
}

}  // namespace

ReportGridPagePlan PlanReportGridPages(const services::PrintJob& job, int columns, int rows) {
  ReportGridPagePlan plan;
  const int cell = std::max(GridCellWidth(job), 1);
  const int room = job.pageWidth - GridLabelWidth(job);
  const int limit = services::PixelsOf20Mm(job);
  plan.columnsPerPage = std::min(room / cell, columns);
  int spare = room - cell * plan.columnsPerPage;
  if (plan.columnsPerPage < columns && spare < limit && plan.columnsPerPage > kGridColumnsGivenBack) {
    plan.columnsPerPage -= kGridColumnsGivenBack;
    spare = room - cell * plan.columnsPerPage;
  }
  plan.leftMargin = spare > 0 ? std::min(spare / 2, limit) : 0;
  const int free = job.pageHeight - job.headerHeight - job.linePosition - kGridLinesKeptFree * job.lineHeight;
  plan.rowsPerPage = std::min(free / std::max(GridRowHeight(job), 1), rows);
  return plan;
}

void PrintReportGridPages(platform::WindowHandle owner, const ReportGridPagePlan& plan) {
  services::PrintJob& job = services::PrintEngine();
  const ReportGrid& g = CurrentReportGrid();
  job.leftMargin = plan.leftMargin;
  const std::vector<std::string> headers = GridHeaders(g.kind);
  const std::string title = services::LoadResString(g.kind == kTeacherValuesKind ? kStrValuesTitle : kStrUnmetTitle);
  const int footer = plan.rowsPerPage != g.RowCount() ? services::kFooterNumbered : 0;
  GridPageCursor page{plan, headers};
  if (plan.rowsPerPage < 1 || plan.columnsPerPage < 1) return;
  services::PrintPageRun(owner, title.substr(0, kGridDocumentNameLength), footer, [&page, &g] {
    PrintReportGridPage(page);
    return page.firstRow >= g.RowCount();
  });
}

void PrintReportGrid(platform::WindowHandle owner) {
  const ReportGrid& g = CurrentReportGrid();
  if (g.RowCount() == 0 || g.ColumnCount() == 0) return;
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  const int title = g.kind == kTeacherValuesKind ? kStrValuesTitle : kStrUnmetTitle;
  if (print::RunTitleStep(owner, title, 1 << (kFirstGridReportKind + g.kind)) == 0) return;
  ReportGridPagePlan plan;
  for (;;) {
    const GridSetUp state = SetUpPlanPrinter(owner, plan);
    if (state == GridSetUp::kReady) break;
    if (state == GridSetUp::kEnd) return;
    services::ReleasePrinterForAnotherSetUp();
  }
  PrintReportGridPages(owner, plan);
  services::ReleasePrinter();
}

}  // namespace reports
