/*
 * Prints a grid too large for one sheet by tiling it over pages. PrintDayGrid runs the title step,
 * then loops on printer set-up until FitDayGridPage gives at least one row and one column, and
 * finally runs the job. The DayGridPage from that fit carries the page capacity and margin, while
 * the job loop advances its first row and column. Measures come from the shared print engine, so
 * fitting must follow set-up.
 */
#include "reports/day_grid_print.h"

#include <algorithm>

#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"

namespace reports {
namespace {

constexpr int kStrDayGridFontTooLarge = 221;
constexpr int kStrAdjacentPages = 73;
constexpr int kLeastLines = 31;
constexpr int kLeastChars = 51;
constexpr int kMarginMillimetres = 20;
constexpr int kLinesPerRow = 4;

// The columns and rows of a page, 0 when none fits.
DayGridPage FitDayGridPage(const DayGridPrint& print) {
  const services::PrintJob& job = services::PrintEngine();
  const int cw = std::max(1, job.charWidth);
  const int labels = print.labelChars * cw;
  const int column = print.columnChars * cw;
  // Twenty millimetres in device units: 2000 units over 200 mm give 200. An unknown width in
  // millimetres gives 0, which also leaves no margin.
  const int limit = job.pageWidthMm > 0 ? job.pageWidth * kMarginMillimetres / job.pageWidthMm : 0;
  DayGridPage page;
  int n = std::min((job.pageWidth - labels) / column, print.columns);
  int spare = job.pageWidth - labels - (print.spareOfAllColumns ? print.columns : n) * column;
  // With that limit, a 200-unit label area and 550-unit columns, three of five columns leave 150
  // spare, so two are kept and the margin becomes 200.
  if (n < print.columns && spare < limit && n > 1) {
    --n;
    spare = job.pageWidth - labels - n * column;
  }
  page.columnsPerPage = n;
  page.leftMargin = spare > 0 ? std::min(spare / 2, limit) : 0;
  const int lh = std::max(1, job.lineHeight);
  // Can come out zero or negative when the header and the lines below leave no room, so the caller
  // tests for more than 0.
  page.rowsPerPage = std::min((job.pageHeight - job.headerHeight - job.linePosition - print.linesBelow * lh) / (kLinesPerRow * lh),
                              print.rows);
  return page;
}

// Sets the printer up until a page fits; false when the user gives up.
bool SetUpDayGridPrinter(platform::WindowHandle owner, const DayGridPrint& print, DayGridPage& page) {
  for (;;) {
    if (!services::SetUpPrinterFor(owner, print.reportKind, print.charsPerLine, kLeastLines - 2, kLeastChars)) return false;
    page = FitDayGridPage(print);
    if (page.rowsPerPage > 0 && page.columnsPerPage > 0) {
      // Asked only when the columns need several pages; any answer but yes goes back to the
      // set-up.
      if (page.columnsPerPage >= print.columns || services::AskContinueById(kStrAdjacentPages, ' ') == platform::kAnswerYes) return true;
    } else {
      services::ShowErrorById(kStrDayGridFontTooLarge);
    }
    services::ReleasePrinterForAnotherSetUp();
  }
}

void RunDayGridJob(platform::WindowHandle owner, const DayGridPrint& print, DayGridPage page,
                   const std::function<void(const DayGridPage& page, bool last)>& drawPage) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, services::LoadResString(print.titleId))) return;
  const int footer = print.alwaysNumbered || page.rowsPerPage < print.rows ? services::kFooterNumbered : 0;
  while (job.page != nullptr) {
    DayGridPage next = page;
    next.firstColumn += page.columnsPerPage;
    // Five columns by two and ten rows by six start pages at columns 0, 2 and 4 of row 0, then of
    // row 6; the next row, 12, marks the last.
    if (next.firstColumn >= print.columns) {
      next.firstColumn = 0;
      next.firstRow += page.rowsPerPage;
    }
    const bool last = next.firstRow >= print.rows;
    drawPage(page, last);
    if (last) {
      services::EndPrintPage(footer);
      break;
    }
    if (services::NewPrintPage(footer) != 0) break;
    page = next;
  }
  services::EndPrintJob(owner);
}

}  // namespace

std::string PeriodLabelText(int period) {
  return platform::Utf8From1252(std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period])));
}

bool PrintDayGrid(platform::WindowHandle owner, const DayGridPrint& print,
                  const std::function<void(const DayGridPage& page, bool last)>& drawPage) {
  services::PrintEngine().requestFlags = 0;
  if (print::RunTitleStep(owner, print.titleId, print.reportBit) == 0) return false;
  DayGridPage page;
  if (!SetUpDayGridPrinter(owner, print, page)) return false;
  RunDayGridJob(owner, print, page, drawPage);
  services::ReleasePrinter();
  // Also true when the job did not start or stopped between pages.
  return true;
}

}  // namespace reports
