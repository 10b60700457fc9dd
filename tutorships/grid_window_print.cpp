// The print of the grid of ProgHorTutorias: the screen cells at the
// printer's scale, pages by bands of rows and, within one band of rows, by
// bands of columns; on every page the row labels, the group abbreviations
// down the column headers, the cells, the totals under the columns and
// beside the rows; the title only on the pages that start at the first
// column.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/title_step.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"
#include "tutorships/grid_window.h"

namespace tutorships {
namespace {

constexpr int kGridReportKind = 9;
constexpr int kGridReportBit = 512;
constexpr int kGridFontCategories = 21;
constexpr int kGridFewestLines = 20;
constexpr int kGridPrintLabelChars = 12;
constexpr int kRightCountsChars = 9;  // the row total and two counts beside the last column
constexpr int kHeaderChars = 5;

// The printed cell and the grid's origin on the page.
struct GridPageGeometry {
  int cellWidth = 1;
  int cellHeight = 1;
  int x0 = 0;
  int y0 = 0;
};

GridPageGeometry MeasureGridPage() {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const services::PrintJob& job = services::PrintEngine();
  GridPageGeometry p;
  p.cellWidth = std::max(job.charWidth * g.cellWidth / GridCharWidth(), 1);
  p.cellHeight = std::max(job.lineHeight * g.cellHeight / GridLineHeight(), 1);
  const platform::Point origin = reports::GridPrintOrigin(kGridPrintLabelChars);
  p.x0 = origin.x;
  p.y0 = origin.y;
  return p;
}

int GridPrintTitleId() { return GridWindow().mode == kTutorshipsMode ? kStrTutorshipsTitle : kStrCommonTeachersTitle; }

void PrintGridNumber(int value, const platform::Rect& r) {
  reports::PrintGridText(std::to_string(value), r, reports::kGridCellCentred, services::kPlainColourKind, services::kCategoryGeneral);
}

// The row's label, its cells and, right of the last cell, its counts.
void PrintGridRow(const GridPageGeometry& p, int rowOnPage, int firstRow, int firstColumn, int columns) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const services::PrintJob& job = services::PrintEngine();
  const int mode = GridWindow().mode;
  const int e = g.rowKeys[static_cast<std::size_t>(firstRow + rowOnPage)];
  const int top = p.y0 + 5 * job.lineHeight + 6 + rowOnPage * p.cellHeight;
  const int bottom = top + p.cellHeight - 1;
  reports::PrintGridText(platform::Utf8From1252(print::GetElementAbbrevLevelCut(mode, e, 11)),
                {job.leftMargin, top, job.leftMargin + kGridPrintLabelChars * job.charWidth, bottom}, reports::kGridCellLeft, mode, mode + 1);
  int x = p.x0 + 1;
  for (int j = 0; j < columns; ++j, x += p.cellWidth) {
    bool bold = false;
    const std::string text = GridCellText(e, g.columnKeys[static_cast<std::size_t>(firstColumn + j)], bold);
    if (text.empty()) continue;
    if (bold) services::SelectPrintBoldFont();
    reports::PrintGridText(text, {x, top, x + p.cellWidth - 1, bottom}, reports::kGridCellCentred, services::kPlainColourKind, services::kCategoryGeneral);
    if (bold) services::SelectPrintBodyFont();
  }
  x = p.x0 + columns * p.cellWidth + 3;
  for (const int count : GridRowCounts(e)) {
    PrintGridNumber(count, {x, top, x + 2 * job.charWidth, bottom});
    x += 3 * job.charWidth;
  }
}

// On the first row of a page: the group abbreviations down the header band
// and, under the body, the column totals with their labelled counts.
void PrintGridColumnHeads(const GridPageGeometry& p, int firstColumn, int columns, int rowsOnPage) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const services::PrintJob& job = services::PrintEngine();
  const int l = job.lineHeight;
  const int totalsY = p.y0 + 5 * l + 1 + rowsOnPage * p.cellHeight + 5;
  const auto lineY = [&](std::size_t k) { return totalsY + static_cast<int>(k) * 9 * l / 8; };
  const std::vector<int> labels = GridCountLabels();
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const int y = lineY(k + 1);
    reports::PrintGridText(services::LoadResString(labels[k]), {job.leftMargin, y, job.leftMargin + 11 * job.charWidth, y + l}, reports::kGridCellLeft,
                  services::kPlainColourKind, services::kCategoryGeneral);
  }
  int x = p.x0 + 1;
  for (int j = 0; j < columns; ++j, x += p.cellWidth) {
    const int group = g.columnKeys[static_cast<std::size_t>(firstColumn + j)];
    const int right = x + p.cellWidth - 1;
    if (group >= 0 && group < model::ElementCountOfKind(model::kGroups)) {
      const std::string abbreviation(reinterpret_cast<const char*>(model::ElementRecordAt(model::kGroups, group)), kHeaderChars);
      for (int k = 0; k < kHeaderChars; ++k) {
        const int y = p.y0 + k * l;
        reports::PrintGridText(platform::Utf8From1252(abbreviation.substr(static_cast<std::size_t>(k), 1)), {x, y, right, y + l}, reports::kGridCellCentred,
                      model::kGroups, model::kGroups + 1);
      }
    }
    const std::vector<int> counts = GridColumnCounts(group);
    for (std::size_t k = 0; k < counts.size(); ++k) PrintGridNumber(counts[k], {x, lineY(k), right, lineY(k) + l});
  }
}

// A page from the first row and the first column (its header drawn, with
// the title only at the first column); the first row of the next page, the first column moved on to the next band or back to 0.
int PrintGridPage(int firstRow, int& firstColumn, const GridPrintPlan& plan) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  if (firstRow < g.RowCount()) {
    const GridPageGeometry p = MeasureGridPage();
    const int rows = std::min(plan.rowsPerPage, g.RowCount() - firstRow);
    const int columns = std::min(plan.columnsPerPage, g.ColumnCount() - firstColumn);
    reports::DrawGridPrintLines({p.x0, p.y0}, p.cellWidth, p.cellHeight, columns, rows);
    for (int r = 0; r < rows; ++r) PrintGridRow(p, r, firstRow, firstColumn, columns);
    PrintGridColumnHeads(p, firstColumn, columns, rows);
  }
  return reports::NextGridPage(firstRow, firstColumn, plan.rowsPerPage, plan.columnsPerPage, g.ColumnCount());
}

}  // namespace

GridPrintPlan PlanGridPrint() {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const services::PrintJob& job = services::PrintEngine();
  const GridPageGeometry p = MeasureGridPage();
  const int lines = static_cast<int>(GridCountLabels().size()) + 2;
  GridPrintPlan plan;
  const int width = job.pageWidth - p.x0 - kRightCountsChars * job.charWidth;
  const int height = job.pageHeight - p.y0 - 5 * job.lineHeight - 6 - lines * job.lineHeight;
  plan.columnsPerPage = std::clamp(width / p.cellWidth, 1, std::max(g.ColumnCount(), 1));
  plan.rowsPerPage = std::clamp(height / p.cellHeight, 1, std::max(g.RowCount(), 1));
  return plan;
}

void PrintGridWindow(platform::WindowHandle owner, const GridPrintPlan& plan) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, services::LoadResString(GridPrintTitleId()))) return;
  int firstRow = 0;
  int firstColumn = 0;
  while (firstRow < g.RowCount()) {
    if (!services::StartPrintPage(firstColumn == 0 ? 1 : 0)) break;
    job.page->SetBackMode(platform::BackMode::Transparent);
    firstRow = PrintGridPage(firstRow, firstColumn, plan);
    if (services::EndPrintPage(plan.rowsPerPage < g.RowCount() ? services::kFooterNumbered : 0) != 0) break;
  }
  services::EndPrintJob(owner);
}

void PrintGridCommand(platform::WindowHandle owner) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  if (g.RowCount() == 0 || g.ColumnCount() == 0) return;
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  if (print::RunTitleStep(owner, GridPrintTitleId(), kGridReportBit) == 0) return;
  const int chars = kGridPrintLabelChars + kRightCountsChars + g.ColumnCount() * g.cellWidth / GridCharWidth();
  if (!reports::SetUpGridPrinter(owner, kGridReportKind, kGridFontCategories, chars, [&job] {
        return reports::FontFits(job.bodyHeight / std::max(job.lineHeight, 1) > kGridFewestLines);
      })) {
    return;
  }
  PrintGridWindow(owner, PlanGridPrint());
  services::ReleasePrinter();
}

}  // namespace tutorships
