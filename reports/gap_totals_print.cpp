// "Impresión..." of "Total huecos": the classes, gaps and limits of every
// cell, 12 characters a day column and 4 lines a period, a totals column
// and a totals row, and the teachers' gap statistics under the grid of the
// page that holds the totals row and the first day.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "reports/day_grid_print.h"
#include "reports/gap_totals.h"
#include "runs/gap_statistics.h"
#include "runs/panel_surface.h"
#include "services/fixed_texts.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace reports {
namespace {

constexpr int kStrGapTotalsTitle = 564;
constexpr int kGapTotalsReportKind = 8;
constexpr int kGapTotalsReportBit = 256;
constexpr int kStatisticsColumns = 36;  // three fields 12 columns apart

using services::DrawPrintText;

constexpr unsigned kGapPrintLine = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// The run panel's statistics line drawn on the page from (x, y), a column a
// character wide.
class PrintStatisticsSurface final : public runs::PanelSurface {
 public:
  PrintStatisticsSurface(int x, int y, int right) : x_(x), y_(y), right_(right) {}
  // Returns the column just after the text, counted in code points rather than bytes, so that an
  // accented letter takes one column. The last two arguments have no effect on paper.
  int Text(int column, int line, std::string_view text, int, bool) override {
    const services::PrintJob& job = services::PrintEngine();
    const int left = x_ + column * job.charWidth;
    const int top = y_ + line * job.lineHeight;
    DrawPrintText(text, {left, top, right_, top + job.lineHeight}, kGapPrintLine | platform::kTextLeft);
    return column + services::CodePointCount(text);
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  // The lower bound of 1 keeps the division valid while the print job has no character width.
  int Columns() override { return (right_ - x_) / std::max(1, services::PrintEngine().charWidth); }

 private:
  int x_;
  int y_;
  int right_;
};

// Draws the grids, the heads, the figures, the day numbers and, on one page, the statistics.
// Everything is placed in character widths and line heights of the current print job, so the
// printer must be set up before. The same page arithmetic serves pages with days, with totals or
// with both.
void DrawGapTotalsPage(const DayGridPage& page) {
  const services::PrintJob& job = services::PrintEngine();
  const GapTotals& t = GapTotalsTables();
  const int cw = job.charWidth;
  const int lh = job.lineHeight;
  const int periods = model::PeriodsPerDay();
  const int days = model::DayCount();
  const int m = page.leftMargin;
  const int a = page.firstRow;
  const int d = page.firstColumn;
  // The totals row is one row after the last period. With 10 periods, first row 6 and 5 rows a
  // page, 6 + 5 >= 11 holds, and rows becomes 10 - 6 = 4 periods plus the totals row.
  const bool totalsRow = a + page.rowsPerPage >= periods + 1;
  const int rows = totalsRow ? periods - a : page.rowsPerPage;
  // Columns work the same way. A page that starts at the totals column has d equal to days, so
  // daysOnPage is 0 and the day loops draw nothing.
  const bool totalsColumn = d + page.columnsPerPage >= days + 1;
  const int daysOnPage = totalsColumn ? days - d : page.columnsPerPage;
  const int top = job.headerHeight + job.linePosition;
  const int y0 = top + lh;
  const int style = model::ParameterWord(model::kPrintGridStyleOffset);
  const int afternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  // Half a character inside the totals grid, which starts at 6 characters plus the days' width.
  const int totalsX = m + 13 * cw / 2 + 12 * cw * daysOnPage;
  // A page may hold the totals row or column alone; there is then no day grid to draw.
  if (daysOnPage > 0 && rows > 0) services::DrawPrintGrid(m + 5 * cw, y0, 12 * cw, 4 * lh, daysOnPage, rows, style, a, afternoon);
  if (totalsColumn) {
    // The totals grid is one row longer than the day grid when the week's sums stand on this page.
    services::DrawPrintGrid(m + 6 * cw + 12 * cw * daysOnPage, y0, 15 * cw, 4 * lh, 1, rows + (totalsRow ? 1 : 0), style, -1, 0);
    DrawPrintText(GapTotalsLabel(15, 7), {totalsX, top, totalsX + 15 * cw, top + lh}, kGapPrintLine | platform::kTextCentre);
  }
  for (int j = 0; j < daysOnPage; ++j) {
    for (int l = 0; l < kGapColumns; ++l) {
      // Three heads 4 characters apart fill the 12 characters of a day; the figures below use the
      // same offsets and must move with them.
      const int x = m + 11 * cw / 2 + 12 * cw * j + 4 * cw * l;
      DrawPrintText(GapTotalsLabel(6 + 3 * l, 3), {x, top, x + 4 * cw, top + lh}, kGapPrintLine | platform::kTextLeft);
    }
  }
  // The three kind lines sit in the middle of a period's 4 lines: the last one, k = 2, runs from
  // 2.5 to 3.5 lines below the row's top.
  auto rowLine = [&](int i, int k) { return y0 + 4 * lh * i + lh * k + lh / 2; };
  // Runs one step past the periods; that extra step is the week's row, and it is left at once on
  // pages without the totals row.
  for (int i = 0; i <= rows; ++i) {
    const bool weekRow = i == rows;
    if (weekRow && !totalsRow) break;
    for (int k = 0; k < kGapKinds; ++k) {
      const int y = rowLine(i, k);
      const platform::Rect line{m, y, m + 4 * cw, y + lh};
      if (!weekRow) DrawPrintText(GapTotalsLabel(2 * k, 2), line, kGapPrintLine | platform::kTextLeft);
      // The period label stands once per row, beside the middle one of the three kind lines.
      if (!weekRow && k == 1) DrawPrintText(PeriodLabelText(a + i), {m + 4 * cw - cw / 2, y, m + 5 * cw, y + lh}, kGapPrintLine | platform::kTextLeft);
      for (int l = 0; l < kGapColumns; ++l) {
        for (int j = 0; j < daysOnPage && !weekRow; ++j) {
          const int x = m + 11 * cw / 2 + cw * (12 * j + 4 * l);
          const platform::Rect box{x, y, x + 7 * cw / 2, y + lh};
          if (model::IsNoClassCell(d + j, a + i)) {
            DrawPrintText("-", box, kGapPrintLine | platform::kTextCentre);
          } else {
            DrawPrintText(std::to_string(t.At(k, l, d + j, a + i)), box, kGapPrintLine | platform::kTextLeft);
          }
        }
        if (!totalsColumn) continue;
        const int x = totalsX + 5 * cw * l;
        // The week's row reads entry 48 of the period sums, the other rows their own period's
        // entry.
        DrawPrintText(std::to_string(t.PeriodTotal(k, l, weekRow ? kWeekTotal : a + i)), {x, y, x + 11 * cw / 2, y + lh},
                      kGapPrintLine | platform::kTextLeft);
      }
    }
  }
  // The totals row is not counted in rows, so on its page the day numbers below the day columns
  // stand level with the totals row instead of under it.
  const int bottom = y0 + 4 * lh * rows;
  for (int j = 0; j < daysOnPage; ++j) {
    const int x = m + 5 * cw + 12 * cw * j;
    DrawPrintText(std::to_string(d + j + 1), {x, bottom + lh / 2, x + 12 * cw, bottom + 3 * lh / 2}, kGapPrintLine | platform::kTextCentre);
  }
  if (totalsRow && d == 0) {
    const int width = 12 * cw * daysOnPage;
    // Centres the 36 characters of the statistics under the days: five days are 60 characters
    // wide, which leaves 12 on the left. With fewer than three days the offset stays 0.
    const int x = m + 11 * cw / 2 + std::max(0, (width - kStatisticsColumns * cw) / 2);
    PrintStatisticsSurface surface(x, bottom + 5 * lh / 2, std::min(job.pageWidth, m + 11 * cw / 2 + width));
    runs::DrawGapStatistics(surface, 0, 0, runs::kGapSlotCurrent);
  }
}

}  // namespace

void PrintGapTotals(platform::WindowHandle owner) {
  // The tables are filled only while the totals are held; without them the page drawing would
  // index empty vectors.
  if (GapTotalsTables().grid.empty()) return;
  DayGridPrint print;
  print.titleId = kStrGapTotalsTitle;
  print.reportBit = kGapTotalsReportBit;
  print.reportKind = kGapTotalsReportKind;
  print.charsPerLine = model::DayCount() * 12 + 26;
  print.labelChars = 14;
  print.columnChars = 12;
  // One column and one row more than the week has, for the totals; DrawGapTotalsPage recognises
  // them by the same + 1.
  print.columns = model::DayCount() + 1;
  print.rows = model::PeriodsPerDay() + 1;
  print.linesBelow = 4;
  print.spareOfAllColumns = true;
  PrintDayGrid(owner, print, [](const DayGridPage& page, bool) { DrawGapTotalsPage(page); });
}

}  // namespace reports
