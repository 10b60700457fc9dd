/*
 * Prints a week grid in bands of periods, with every day across each page. PrintPeriodDayGrid runs
 * the title step, then has the printer set up with PlanWeekPages as the test of a font; that test
 * also fills the page plan and sets the left margin. Each page is then drawn by PrintWeekPage,
 * which calls PrintPeriodRow for its rows and returns the period where the next page begins.
 * Positions are computed from the shared print job each time, so nothing may be drawn before the
 * plan has succeeded.
 */
#include "reports/period_day_print.h"

#include <algorithm>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "print/title_step.h"
#include "reports/grid_print_setup.h"
#include "reports/period_day_pane.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace reports {
namespace {

constexpr int kWeekReportKind = 7;
constexpr int kWeekReportBit = 1 << kWeekReportKind;
constexpr int kStrWeekFirstDay = 521;
// Used only to plan how many days fit; the columns are drawn week.dayChars wide.
constexpr int kWeekPlanDayChars = 15;
constexpr int kWeekPlanLabelChars = 8;
constexpr int kWeekLabelChars = 7;
constexpr int kWeekFewestLines = 30;
constexpr unsigned kWeekPrintText = platform::kTextSingleLine | platform::kTextNoPrefix;

struct WeekPagePlan {
  int daysPerPage = 0;
  int periodsPerPage = 0;
};

int WeekGridLeft(const services::PrintJob& job) { return job.leftMargin + kWeekLabelChars * job.charWidth; }
// Two lines are kept above the grid; PrintPeriodRow puts the day names in the lower one.
int WeekGridTop(const services::PrintJob& job) { return job.headerHeight + job.linePosition + 2 * job.lineHeight; }
int WeekDayWidth(const services::PrintJob& job, const PeriodDayPrint& week) { return week.dayChars * job.charWidth; }
int WeekRowHeight(const services::PrintJob& job, const PeriodDayPrint& week) { return week.rowLines * job.lineHeight; }

// The plan for the page set up, with the left margin set; false when the
// font leaves too little room or not every day fits across.
bool PlanWeekPages(const PeriodDayPrint& week, WeekPagePlan& plan) {
  services::PrintJob& job = services::PrintEngine();
  // The body must hold 30 lines, and a line must hold more than fewestChars characters; exactly
  // that many is refused.
  if (kWeekFewestLines * job.lineHeight > job.bodyHeight || job.charsPerLine <= week.fewestChars) return false;
  const int days = model::DayCount();
  const int room = job.pageWidth - kWeekPlanLabelChars * job.charWidth;
  // With characters 10 wide and a page of 1200, room is 1120 and a day takes 150, so 7 days fit.
  // The result is capped at the days of the week.
  plan.daysPerPage = std::min(room / std::max(kWeekPlanDayChars * job.charWidth, 1), days);
  const int spare = job.pageWidth - week.centredLabelChars * job.charWidth - plan.daysPerPage * WeekDayWidth(job, week);
  // Half the spare width goes to the left, but no more than 20 mm, and nothing when the columns
  // already fill the page. WeekGridLeft and the labels read this margin later.
  job.leftMargin = spare > 0 ? std::min(spare / 2, services::PixelsOf20Mm(job)) : 0;
  // The eight lines held back include the two above the grid and the blank line and totals line
  // below it.
  const int free = job.pageHeight - job.headerHeight - job.linePosition - 8 * job.lineHeight;
  // A free height of 2000 with rows of 150 gives 13 periods, or fewer when the day has fewer. The
  // max avoids a division by zero.
  plan.periodsPerPage = std::min(free / std::max(WeekRowHeight(job, week), 1), model::PeriodsPerDay());
  // As daysPerPage is capped at days, equality means the whole week fits. The pages are split by
  // period only, so a partial week cannot be accepted.
  return plan.daysPerPage > 0 && plan.periodsPerPage > 0 && plan.daysPerPage == days;
}

void PrintWeekLine(const std::string& text, int left, int top, int right, unsigned format) {
  const services::PrintJob& job = services::PrintEngine();
  services::DrawPrintText(text, {left, top, right, top + job.lineHeight}, format);
}

// One period row: its label and label character at the left, the day names
// over the page's first row, the lines of each cell.
void PrintPeriodRow(const PeriodDayPrint& week, int period, int j) {
  const services::PrintJob& job = services::PrintEngine();
  // j is the row on this page and sets the position; period is the absolute one and selects the
  // content.
  const int top = WeekGridTop(job) + j * WeekRowHeight(job, week);
  int y = top + job.lineHeight / 2;
  for (const std::string& line : PeriodLabelLines(period)) {
    PrintWeekLine(line, job.leftMargin, y, job.leftMargin + 5 * job.charWidth, kWeekPrintText | platform::kTextLeft);
    y += job.lineHeight;
  }
  const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  // Centres a one-character box on the sixth character: with characters 10 wide it covers 55 to 65
  // from the margin, between the times, which end at 50, and the grid at 70.
  const int box = job.leftMargin + 6 * job.charWidth - job.charWidth / 2;
  PrintWeekLine(platform::Utf8From1252(std::string(1, label)), box, top + job.lineHeight / 2, box + job.charWidth, kWeekPrintText | platform::kTextCentre);
  const int width = WeekDayWidth(job, week);
  const int indent = week.leftAlignedCells ? job.charWidth / 2 : 0;
  const unsigned cellFormat = kWeekPrintText | (week.leftAlignedCells ? platform::kTextLeft : platform::kTextCentre);
  for (int day = 0; day < model::DayCount(); ++day) {
    const int x = WeekGridLeft(job) + day * width;
    if (j == 0) PrintWeekLine(services::LoadResString(kStrWeekFirstDay + day), x, top - job.lineHeight, x + width, kWeekPrintText | platform::kTextCentre);
    int lineTop = top + job.lineHeight / 2;
    // Nothing here stops at the bottom of the row, so cellLines must not return more lines than
    // rowLines leaves room for, given the half line above the first.
    for (const std::string& line : week.cellLines(day, period)) {
      PrintWeekLine(line, x + indent, lineTop, x + width, cellFormat);
      lineTop += job.lineHeight;
    }
  }
}

// The page of the periods from the first; the first of the next page.
int PrintWeekPage(const PeriodDayPrint& week, int firstPeriod, int periodsPerPage) {
  const services::PrintJob& job = services::PrintEngine();
  // The last page may be shorter: 12 periods at 5 a page print as 5, 5 and 2.
  const int periods = std::min(periodsPerPage, model::PeriodsPerDay() - firstPeriod);
  services::DrawPrintGrid(WeekGridLeft(job), WeekGridTop(job), WeekDayWidth(job, week), WeekRowHeight(job, week), model::DayCount(), periods,
                          week.gridStyle, firstPeriod, model::ParameterWord(model::kFirstAfternoonOffset));
  for (int j = 0; j < periods; ++j) PrintPeriodRow(week, firstPeriod + j, j);
  const int next = firstPeriod + periods;
  // The totals text is requested and printed only on the page that holds the last period, one
  // blank line below the grid.
  if (next >= model::PeriodsPerDay()) {
    const int y = WeekGridTop(job) + periods * WeekRowHeight(job, week) + job.lineHeight;
    PrintWeekLine(week.totals(), WeekGridLeft(job), y, job.pageWidth, kWeekPrintText | platform::kTextLeft);
  }
  return next;
}

}  // namespace

void PrintPeriodDayGrid(platform::WindowHandle owner, const PeriodDayPrint& week) {
  services::PrintEngine().requestFlags = 0;
  if (print::RunTitleStep(owner, week.title, kWeekReportBit) == 0) return;
  WeekPagePlan plan;
  // The plan is captured by reference and is valid only once this succeeds. The width asked for is
  // all the day columns plus 10 characters: 7 days of 15 make 115.
  if (!SetUpGridPrinter(owner, kWeekReportKind, 1, model::DayCount() * week.dayChars + 10,
                        [&week, &plan] { return FontFits(PlanWeekPages(week, plan)); })) {
    return;
  }
  // Pages are numbered only when the periods need more than one.
  const int footer = plan.periodsPerPage < model::PeriodsPerDay() ? services::kFooterNumbered : 0;
  int first = 0;
  // Called once per page; first carries the position between calls, and true means that the last
  // period has been printed.
  services::PrintPageRun(owner, services::LoadResString(week.title), footer, [&week, &first, &plan] {
    first = PrintWeekPage(week, first, plan.periodsPerPage);
    return first >= model::PeriodsPerDay();
  });
  services::ReleasePrinter();
}

}  // namespace reports
