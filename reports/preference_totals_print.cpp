// "Imprimir..." of "Totales preferencias": the four marks' counts of
// groups, rooms and teachers per cell, 16 characters a day column and 4
// lines a period, and the lines of the summary after the grid of the last
// page.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "reports/day_grid_print.h"
#include "reports/preference_totals.h"
#include "reports/preference_totals_summary.h"
#include "reports/preference_totals_window.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace reports {
namespace {

constexpr int kStrTotalsTitle = 567;
constexpr int kTotalsReportKind = 7;
constexpr int kTotalsReportBit = 128;
// Height reserved for the longest summary: with every optional line present the steps add up to 9
// lines, and the last line needs its own height.
constexpr int kTotalsSummaryLines = 10;
constexpr unsigned kTotalsPrintLine = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

using services::DrawPrintText;

// Draws the summary as one block, moving it whole to a new page if it does not fit. The job is
// read again after the page change because the vertical position depends on its current
// linePosition.
void DrawPreferenceTotalsSummary(int left, int y) {
  services::PrintJob& job = services::PrintEngine();
  const int lh = job.lineHeight;
  y += lh;
  // A block that would end exactly at the bottom of the body also moves to the next page.
  if (y + kTotalsSummaryLines * lh >= job.headerHeight + job.bodyHeight) {
    if (services::NewPrintPage(services::kFooterNumbered) != 0) return;
    y = job.headerHeight + job.linePosition + lh;
  }
  for (const SummaryLine& line : PreferenceSummaryLines()) {
    y += line.linesBefore * lh;
    // On paper the highlighted part simply follows the text, without colours of its own.
    DrawPrintText(line.text + line.highlighted, {left, y, job.pageWidth, y + lh}, kTotalsPrintLine | platform::kTextLeft | platform::kTextNoClip);
  }
}

// Called by PrintDayGrid for each page. Seven characters on the left hold the labels, each day
// takes 16 and each period 4 lines; the line above the grid holds the mark heads.
void DrawPreferenceTotalsPage(const DayGridPage& page, bool last) {
  const services::PrintJob& job = services::PrintEngine();
  const PreferenceTotals& t = PreferenceTotalsState();
  const int cw = job.charWidth;
  const int lh = job.lineHeight;
  const int m = page.leftMargin;
  const int a = page.firstRow;
  const int d = page.firstColumn;
  // The last page across or down may hold fewer periods or days than fit.
  const int rows = std::min(page.rowsPerPage, model::PeriodsPerDay() - a);
  const int daysOnPage = std::min(page.columnsPerPage, model::DayCount() - d);
  const int top = job.headerHeight + job.linePosition;
  const int y0 = top + lh;
  services::DrawPrintGrid(m + 7 * cw, y0, 16 * cw, 4 * lh, daysOnPage, rows, model::ParameterWord(model::kPrintGridStyleOffset), a,
                          model::ParameterWord(model::kFirstAfternoonOffset));
  for (int j = 0; j < daysOnPage; ++j) {
    for (int l = 0; l < kTotalsMarks; ++l) {
      // Heads and counts share this formula, so they line up. Each mark has 4 characters but its
      // box only 3.5, which leaves a gap: with cw 10, day 1 and mark 2 start at m + 70 + 240 and
      // end 35 further on.
      const int x = m + 7 * cw + cw * (16 * j + 4 * l);
      DrawPrintText(std::string(1, kTotalsMarkHeads[l]), {x, top, x + 7 * cw / 2, top + lh}, kTotalsPrintLine | platform::kTextRight);
    }
  }
  for (int i = 0; i < rows; ++i) {
    for (int k = 0; k < kTotalsRowKinds; ++k) {
      // Three rows of text sit in four lines, with half a line free above and below. With lh 20,
      // the teachers of the second period start at y0 + 80 + 40 + 10.
      const int y = y0 + 4 * lh * i + lh * k + lh / 2;
      DrawPrintText(TotalsRowLabel(k), {m, y, m + 5 * cw, y + lh}, kTotalsPrintLine | platform::kTextLeft);
      // The period label is drawn once, beside the middle row.
      if (k == 1) DrawPrintText(PeriodLabelText(a + i), {m + 6 * cw - cw / 2, y, m + 7 * cw, y + lh}, kTotalsPrintLine | platform::kTextLeft);
      for (int j = 0; j < daysOnPage; ++j) {
        for (int l = 0; l < kTotalsMarks; ++l) {
          const int x = m + 7 * cw + cw * (16 * j + 4 * l);
          const platform::Rect box{x, y, x + 7 * cw / 2, y + lh};
          // A cell without classes shows a dash in all twelve places, whatever the counters hold.
          if (model::IsNoClassCell(d + j, a + i)) {
            DrawPrintText("-", box, kTotalsPrintLine | platform::kTextCentre);
          } else {
            DrawPrintText(std::to_string(t.At(k, l, d + j, a + i)), box, kTotalsPrintLine | platform::kTextRight);
          }
        }
      }
    }
  }
  const int bottom = y0 + 4 * lh * rows;
  for (int j = 0; j < daysOnPage; ++j) {
    const int x = m + 7 * cw + 16 * cw * j;
    DrawPrintText(std::to_string(d + j + 1), {x, bottom + lh / 2, x + 16 * cw, bottom + 3 * lh / 2}, kTotalsPrintLine | platform::kTextCentre);
  }
  // The summary belongs under the final page only, below the day numbers.
  if (last) DrawPreferenceTotalsSummary(m, bottom + 2 * lh);
}

}  // namespace

void PrintPreferenceTotals(platform::WindowHandle owner) {
  // Nothing is printed until the totals have been computed, or after they have been freed.
  if (PreferenceTotalsState().grid.empty()) return;
  DayGridPrint print;
  print.titleId = kStrTotalsTitle;
  print.reportBit = kTotalsReportBit;
  print.reportKind = kTotalsReportKind;
  // Sixteen characters a day plus 10 for the labels: 90 for five days. The page routine uses 7 of
  // those 10.
  print.charsPerLine = model::DayCount() * 16 + 10;
  print.labelChars = 10;
  print.columnChars = 16;
  print.columns = model::DayCount();
  print.rows = model::PeriodsPerDay();
  print.linesBelow = 6;
  print.alwaysNumbered = true;
  PrintDayGrid(owner, print, DrawPreferenceTotalsPage);
}

}  // namespace reports
