// "Imprimir..." of the cell occupation window: every day across the page,
// the periods in bands down the pages, each class cell with its six lines
// and the totals under the grid's last row. The grid is centred on what is
// drawn: the period labels and the day columns.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "print/title_step.h"
#include "reports/cell_occupation.h"
#include "reports/marks_window.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace reports {
namespace {

constexpr int kOccupationReportKind = 7;
constexpr int kOccupationReportBit = 1 << kOccupationReportKind;
constexpr int kStrOccupationPrintTitle = 4991;  // "Ocupaciones por casillas"
constexpr int kStrOccupationFontTooLarge = 221;
constexpr int kStrOccupationPrintFirstDay = 521;
constexpr int kOccupationDayChars = 13;
constexpr int kOccupationPlanDayChars = 15;
constexpr int kOccupationLabelChars = 7;
constexpr int kOccupationPlanLabelChars = 8;
constexpr int kOccupationRowLines = 7;
constexpr int kOccupationFewestLines = 30;
constexpr int kOccupationFewestChars = 65;
constexpr unsigned kOccupationPrintText = platform::kTextSingleLine | platform::kTextNoPrefix;

struct OccupationPagePlan {
  int daysPerPage = 0;
  int periodsPerPage = 0;
};

int OccupationGridLeft(const services::PrintJob& job) { return job.leftMargin + kOccupationLabelChars * job.charWidth; }
int OccupationGridTop(const services::PrintJob& job) { return job.headerHeight + job.linePosition + 2 * job.lineHeight; }
int OccupationDayWidth(const services::PrintJob& job) { return kOccupationDayChars * job.charWidth; }
int OccupationRowHeight(const services::PrintJob& job) { return kOccupationRowLines * job.lineHeight; }

// The plan for the page set up, with the left margin set; false when the
// font leaves too little room or not every day fits across.
bool PlanOccupationPages(OccupationPagePlan& plan) {
  services::PrintJob& job = services::PrintEngine();
  if (kOccupationFewestLines * job.lineHeight > job.bodyHeight || job.charsPerLine <= kOccupationFewestChars) return false;
  const int days = model::DayCount();
  const int room = job.pageWidth - kOccupationPlanLabelChars * job.charWidth;
  plan.daysPerPage = std::min(room / std::max(kOccupationPlanDayChars * job.charWidth, 1), days);
  const int spare = job.pageWidth - kOccupationLabelChars * job.charWidth - plan.daysPerPage * OccupationDayWidth(job);
  job.leftMargin = spare > 0 ? std::min(spare / 2, services::PixelsOf20Mm(job)) : 0;
  const int free = job.pageHeight - job.headerHeight - job.linePosition - 8 * job.lineHeight;
  plan.periodsPerPage = std::min(free / std::max(OccupationRowHeight(job), 1), model::PeriodsPerDay());
  return plan.periodsPerPage > 0 && plan.daysPerPage == days;
}

void PrintOccupationText(const std::string& text, int left, int top, int right, unsigned format) {
  const services::PrintJob& job = services::PrintEngine();
  services::DrawPrintText(text, {left, top, right, top + job.lineHeight}, format);
}

void PrintOccupationRow(int period, int j) {
  const services::PrintJob& job = services::PrintEngine();
  const OccupationFigures& f = CellOccupation().figures;
  const int top = OccupationGridTop(job) + j * OccupationRowHeight(job);
  int y = top + job.lineHeight / 2;
  for (const std::string& line : PeriodLabelLines(period)) {
    PrintOccupationText(line, job.leftMargin, y, job.leftMargin + 5 * job.charWidth, kOccupationPrintText | platform::kTextLeft);
    y += job.lineHeight;
  }
  const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  const int box = job.leftMargin + 6 * job.charWidth - job.charWidth / 2;
  PrintOccupationText(platform::Utf8From1252(std::string(1, label)), box, top + job.lineHeight / 2, box + job.charWidth,
                      kOccupationPrintText | platform::kTextCentre);
  for (int day = 0; day < model::DayCount(); ++day) {
    const int x = OccupationGridLeft(job) + day * OccupationDayWidth(job);
    if (j == 0) {
      PrintOccupationText(services::LoadResString(kStrOccupationPrintFirstDay + day), x, top - job.lineHeight, x + OccupationDayWidth(job),
                          kOccupationPrintText | platform::kTextCentre);
    }
    if (!IsOccupationClassCell(day, period)) continue;
    const OccupationRow& row = f.Cell(day * model::PeriodsPerDay() + period);
    for (int line = 0; line < kOccupationLines; ++line) {
      const std::string text = OccupationLineLabel(line) + " " + std::to_string(row[static_cast<std::size_t>(line)]);
      PrintOccupationText(text, x + job.charWidth / 2, top + job.lineHeight / 2 + line * job.lineHeight, x + OccupationDayWidth(job),
                          kOccupationPrintText | platform::kTextLeft);
    }
  }
}

// The page of the periods from the first; the first of the next page.
int PrintCellOccupationPage(int firstPeriod, int periodsPerPage) {
  const services::PrintJob& job = services::PrintEngine();
  const int periods = std::min(periodsPerPage, model::PeriodsPerDay() - firstPeriod);
  services::DrawPrintGrid(OccupationGridLeft(job), OccupationGridTop(job), OccupationDayWidth(job), OccupationRowHeight(job),
                          model::DayCount(), periods, model::ParameterWord(model::kPrintGridStyleOffset), firstPeriod,
                          model::ParameterWord(model::kFirstAfternoonOffset));
  for (int j = 0; j < periods; ++j) PrintOccupationRow(firstPeriod + j, j);
  const int next = firstPeriod + periods;
  if (next >= model::PeriodsPerDay()) {
    const int y = OccupationGridTop(job) + periods * OccupationRowHeight(job) + job.lineHeight;
    PrintOccupationText(FormatOccupationTotals(CellOccupation().figures), OccupationGridLeft(job), y, job.pageWidth,
                        kOccupationPrintText | platform::kTextLeft);
  }
  return next;
}

}  // namespace

void PrintCellOccupations(platform::WindowHandle owner) {
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  if (print::RunTitleStep(owner, kStrOccupationPrintTitle, kOccupationReportBit) == 0) return;
  OccupationPagePlan plan;
  for (;;) {
    job.requiredCharsPerLine = model::DayCount() * kOccupationDayChars + 10;
    if (services::SetUpPrinter(owner, kOccupationReportKind, 1) == 0) return;
    if (PlanOccupationPages(plan)) break;
    services::ShowErrorById(kStrOccupationFontTooLarge);
    services::ReleasePrinter();
    if (!services::OfferPrinterSetUpAgain(owner)) return;
  }
  const int footer = plan.periodsPerPage < model::PeriodsPerDay() ? services::kFooterNumbered : 0;
  int first = 0;
  services::PrintPageRun(owner, services::LoadResString(kStrOccupationPrintTitle), footer, [&first, &plan] {
    first = PrintCellOccupationPage(first, plan.periodsPerPage);
    return first >= model::PeriodsPerDay();
  });
  services::ReleasePrinter();
}

}  // namespace reports
