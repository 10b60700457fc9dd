// "Impresión..." of "Aulas pendientes de asignar y disponibles": the two
// grids side by side on one page, a column of 4 characters a day and a row
// of a line and a half a period.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "print/title_step.h"
#include "reports/day_grid_print.h"
#include "reports/rooms_needed.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace reports {
namespace {

constexpr int kStrNeededPrintTitle = 547;
constexpr int kStrFirstPrintedGridTitle = 548;
constexpr int kStrNeededFontTooLarge = 221;
constexpr int kNeededReportKind = 6;
constexpr int kNeededReportBit = 64;
constexpr int kNeededDocumentNameLength = 31;
constexpr int kNeededTitleColour = 2;
constexpr int kNeededLabelColour = 0;
constexpr unsigned kNeededPrintLine = platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextCentre;

// Each grid takes 4 characters a day and there are two of them, so 5 days need 2 * 5 * 4 = 40
// characters. A week of 3 days would need 24 and is raised to 30.
int NeededRequiredChars() { return std::max(8 * model::DayCount(), 30); }

void PrintNeededText(const std::string& text, const platform::Rect& r, int colourKind) {
  services::PrintEngine().colourKind = colourKind;
  services::DrawPrintText(text, r, kNeededPrintLine);
}

// Half 0 starts at the left offset and half 1 the same distance past the middle of the page. The
// title, the grid, the period labels and the day numbers are all placed from that x, so both
// halves have the same shape.
void DrawNeededHalf(int half, int leftOffset, int top) {
  const services::PrintJob& job = services::PrintEngine();
  const int cw = job.charWidth;
  const int lh = job.lineHeight;
  const int x = half * job.pageWidth / 2 + leftOffset;
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  const int columnWidth = 4 * cw;
  const int rowHeight = 3 * lh / 2;
  const int gridTop = top + 2 * lh;
  PrintNeededText(services::LoadResString(kStrFirstPrintedGridTitle + half), {x, top, x + days * columnWidth, top + lh}, kNeededTitleColour);
  services::DrawPrintGrid(x, gridTop, columnWidth, rowHeight, days, periods,
                          model::ParameterWord(model::kPrintGridStyleOffset), 0, model::ParameterWord(model::kFirstAfternoonOffset));
  for (int period = 0; period < periods; ++period) {
    // The row is a line and a half high and the text one line, so the text starts half a line
    // down: with lines of 20 the row is 30 high and the text takes 10 to 30.
    const int y = gridTop + period * rowHeight + lh / 2;
    PrintNeededText(PeriodLabelText(period), {x - 2 * cw, y, x - cw, y + lh}, kNeededLabelColour);
    for (int day = 0; day < days; ++day) {
      const int left = x + day * columnWidth;
      // Cells are numbered day after day, as in the counts: with 8 periods, day 2 and period 3
      // give cell 19.
      const int cell = day * periods + period;
      const std::string text = model::IsNoClassCell(day, period)
                                   ? std::string("-")
                                   : std::to_string(half == 0 ? PendingClassesAt(cell) : FreeRoomsAt(cell));
      PrintNeededText(text, {left, y, left + columnWidth, y + lh}, kNeededTitleColour);
    }
  }
  const int below = gridTop + periods * rowHeight + lh;
  for (int day = 0; day < days; ++day) {
    const int left = x + day * columnWidth;
    PrintNeededText(std::to_string(day + 1), {left, below, left + columnWidth, below + lh}, kNeededLabelColour);
  }
}

// The page: the pending half and the free half side by side from the top of
// the body.
void DrawRoomsNeededPage(int leftOffset, int top) {
  for (int half = 0; half < 2; ++half) DrawNeededHalf(half, leftOffset, top);
}

}  // namespace

void PrintRoomsNeeded(platform::WindowHandle owner) {
  // The counts are empty once the window's tables are freed, and then there is nothing to print.
  if (RoomsNeededCounts().empty()) return;
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  if (print::RunTitleStep(owner, kStrNeededPrintTitle, kNeededReportBit) == 0) return;
  int leftOffset = 0;
  // Asks for the printer until the page holds the required characters. A font that is too wide
  // makes the remainder negative: the error is shown, the printer is released and the set-up
  // starts again. Cancelling the set-up ends the print.
  for (;;) {
    job.requiredCharsPerLine = NeededRequiredChars();
    if (services::SetUpPrinter(owner, kNeededReportKind, 1) == 0) return;
    leftOffset = job.pageWidth - NeededRequiredChars() * job.charWidth;
    if (leftOffset >= 0) break;
    services::ShowErrorById(kStrNeededFontTooLarge);
    services::ReleasePrinterForAnotherSetUp();
  }
  // A quarter of the spare width goes left of each grid. A page of 3000 with characters of 60 and
  // 40 required leaves 600, so the offset is 150: each half is 1500 wide, its grid 1200, and 150
  // stay free on both sides.
  leftOffset /= 4;
  std::string name = services::LoadResString(kStrNeededPrintTitle);
  if (name.size() > kNeededDocumentNameLength) name.resize(kNeededDocumentNameLength);
  services::PrintPageRun(owner, name, 0, [leftOffset] {
    const services::PrintJob& j = services::PrintEngine();
    DrawRoomsNeededPage(leftOffset, j.headerHeight + j.linePosition);
    return true;
  });
  services::ReleasePrinter();
}

}  // namespace reports
