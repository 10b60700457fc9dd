// "Imprimir..." of the marks window: every day across the page, the periods
// in bands down the pages, each cell with the lines the window shows and the
// week's totals under the grid's last row. A font that leaves fewer than 30
// lines or 51 characters, or not every day across, goes back to the set-up.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "print/title_step.h"
#include "reports/marks_window.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace reports {
namespace {

constexpr int kMarksReportKind = 7;
constexpr int kMarksReportBit = 1 << kMarksReportKind;
constexpr int kStrMarksTitle = 758;  // "?!N no respetados"
constexpr int kStrMarksFontTooLarge = 221;
constexpr int kStrMarksFirstDay = 521;
constexpr int kMarksDayChars = 15;
constexpr int kMarksLabelChars = 8;
constexpr int kMarksRowLines = 4;
constexpr int kMarksFewestLines = 30;
constexpr int kMarksFewestChars = 50;
constexpr unsigned kMarksPrintText = platform::kTextCentre | platform::kTextSingleLine | platform::kTextNoPrefix;

struct MarksPagePlan {
  int daysPerPage = 0;
  int periodsPerPage = 0;
};

int MarksGridLeft(const services::PrintJob& job) { return job.leftMargin + 7 * job.charWidth; }
int MarksGridTop(const services::PrintJob& job) { return job.headerHeight + job.linePosition + 2 * job.lineHeight; }
int MarksDayWidth(const services::PrintJob& job) { return kMarksDayChars * job.charWidth; }
int MarksRowHeight(const services::PrintJob& job) { return kMarksRowLines * job.lineHeight; }

// The plan for the page set up, with the left margin set; false when the
// font leaves too little room or not every day fits across.
bool PlanMarksPages(MarksPagePlan& plan) {
  services::PrintJob& job = services::PrintEngine();
  if (kMarksFewestLines * job.lineHeight > job.bodyHeight || job.charsPerLine <= kMarksFewestChars) return false;
  const int days = model::DayCount();
  const int room = job.pageWidth - kMarksLabelChars * job.charWidth;
  plan.daysPerPage = std::min(room / std::max(MarksDayWidth(job), 1), days);
  const int spare = room - plan.daysPerPage * MarksDayWidth(job);
  const int limit = services::PixelsOf20Mm(job);
  job.leftMargin = spare > 0 ? std::min(spare / 2, limit) : 0;
  const int free = job.pageHeight - job.headerHeight - job.linePosition - 8 * job.lineHeight;
  plan.periodsPerPage = std::min(free / std::max(MarksRowHeight(job), 1), model::PeriodsPerDay());
  return plan.daysPerPage > 0 && plan.periodsPerPage > 0 && plan.daysPerPage == days;
}

void PrintMarksText(const std::string& text, int left, int top, int right, unsigned format) {
  const services::PrintJob& job = services::PrintEngine();
  services::DrawPrintText(text, {left, top, right, top + job.lineHeight}, format);
}

// One period row: its label and label character at the left, the day names
// over the first row, the lines of each cell.
void PrintMarksRow(int period, int j) {
  const services::PrintJob& job = services::PrintEngine();
  const MarksStatistics& s = MarksWindow().statistics;
  const int top = MarksGridTop(job) + j * MarksRowHeight(job);
  const int left = MarksGridLeft(job);
  int y = top + job.lineHeight / 2;
  for (const std::string& line : PeriodLabelLines(period)) {
    PrintMarksText(line, job.leftMargin, y, job.leftMargin + 5 * job.charWidth, platform::kTextLeft | platform::kTextSingleLine);
    y += job.lineHeight;
  }
  const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  const int box = job.leftMargin + 6 * job.charWidth - job.charWidth / 2;
  PrintMarksText(platform::Utf8From1252(std::string(1, label)), box, top + job.lineHeight / 2, box + job.charWidth, kMarksPrintText);
  const int periods = model::PeriodsPerDay();
  for (int day = 0; day < model::DayCount(); ++day) {
    const int x = left + day * MarksDayWidth(job);
    if (j == 0) PrintMarksText(services::LoadResString(kStrMarksFirstDay + day), x, top - job.lineHeight, x + MarksDayWidth(job), kMarksPrintText);
    const int cell = day * periods + period;
    if (cell >= s.cellCount) continue;
    int lineTop = top + job.lineHeight / 2;
    for (const std::string& line : MarkCellLines(s.cells[static_cast<std::size_t>(cell)])) {
      PrintMarksText(line, x, lineTop, x + MarksDayWidth(job), kMarksPrintText);
      lineTop += job.lineHeight;
    }
  }
}

// The page of the periods from the first; the first of the next page.
int PrintMarksGridPage(int firstPeriod, int periodsPerPage) {
  const services::PrintJob& job = services::PrintEngine();
  const int periods = std::min(periodsPerPage, model::PeriodsPerDay() - firstPeriod);
  services::DrawPrintGrid(MarksGridLeft(job), MarksGridTop(job), MarksDayWidth(job), MarksRowHeight(job), model::DayCount(), periods,
                          services::kGridLines, firstPeriod, model::ParameterWord(model::kFirstAfternoonOffset));
  for (int j = 0; j < periods; ++j) PrintMarksRow(firstPeriod + j, j);
  const int next = firstPeriod + periods;
  if (next >= model::PeriodsPerDay()) {
    const int y = MarksGridTop(job) + periods * MarksRowHeight(job) + job.lineHeight;
    PrintMarksText(MarksTotalsLine(MarksWindow().statistics, FixedMarksHidden()), MarksGridLeft(job), y, job.pageWidth,
                   platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
  return next;
}

void PrintMarksGridPages(platform::WindowHandle owner, const MarksPagePlan& plan) {
  const int footer = plan.periodsPerPage < model::PeriodsPerDay() ? services::kFooterNumbered : 0;
  int first = 0;
  services::PrintPageRun(owner, services::LoadResString(kStrMarksTitle), footer, [&first, &plan] {
    first = PrintMarksGridPage(first, plan.periodsPerPage);
    return first >= model::PeriodsPerDay();
  });
}

}  // namespace

void PrintMarksGrid(platform::WindowHandle owner) {
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  if (print::RunTitleStep(owner, kStrMarksTitle, kMarksReportBit) == 0) return;
  MarksPagePlan plan;
  for (;;) {
    job.requiredCharsPerLine = model::DayCount() * kMarksDayChars + 10;
    if (services::SetUpPrinter(owner, kMarksReportKind, 1) == 0) return;
    if (PlanMarksPages(plan)) break;
    services::ShowErrorById(kStrMarksFontTooLarge);
    services::ReleasePrinter();
    if (!services::OfferPrinterSetUpAgain(owner)) return;
  }
  PrintMarksGridPages(owner, plan);
  services::ReleasePrinter();
}

}  // namespace reports
