#pragma once
// "Imprimir recuadro...": the report grid printed as its window shows it, the
// shown columns in their order, the rows in their sorted order and the
// column totals under the last row. A grid wider than the page prints in
// bands of columns on adjacent pages, across the columns first, then down
// the rows; the title heads the pages of the first band of columns.
#include "platform/types.h"
#include "services/print_service.h"

namespace reports {

// How the grid goes onto pages: the columns and rows a page holds and the
// left margin of the grid.
struct ReportGridPagePlan {
  int columnsPerPage = 1;
  int rowsPerPage = 1;
  int leftMargin = 0;
};

// The plan for the page of the job set up: the columns that fit beside the
// label column (when they do not all fit, the spare width is below 20 mm and
// more than five fit, five fewer), the margin half the spare width, at most
// 20 mm; the rows that fit under the header less six lines.
ReportGridPagePlan PlanReportGridPages(const services::PrintJob& job, int columns, int rows);
// The command: title, printer set-up, the question about adjacent pages,
// the job. Nothing for a grid without rows or shown columns.
void PrintReportGrid(platform::WindowHandle owner);
// The job over every page of the grid with the plan, on the printer set up.
void PrintReportGridPages(platform::WindowHandle owner, const ReportGridPagePlan& plan);

}  // namespace reports
