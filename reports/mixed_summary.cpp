// "Resumen por casillas" (ResumenMixtas): for the cells chosen in the
// days-and-hours window, the histogram of their teacher counts with the
// mean and the variance, shown and printed as "Resumen clases mixtas".
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "print/title_step.h"
#include "reports/grid_print_setup.h"
#include "reports/mixed_classes_internal.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace reports {
namespace {

using platform::WindowHandle;

constexpr int kCellList = 101;
constexpr int kCellPosition = 102;
constexpr int kHistogramList = 104;
constexpr int kPrintButton = 105;
constexpr int kStrSummaryTitle = 4460;  // "Resumen clases mixtas"
constexpr int kStrMean = 4536;
constexpr int kStrVariance = 4537;
// Indexed by the day number from 0, so a day must stay below seven.
constexpr char kDayLetters[] = "LMXJVSD";
constexpr int kSummaryCommand = 31107;
constexpr int kSummaryReportKind = 0;
constexpr int kSummaryReportBit = 1;
constexpr int kSummaryFontMask = 19;
constexpr int kSummaryChars = 60;
constexpr int kSummaryLines = 20;
constexpr int kSummaryMinimumChars = 40;
constexpr int kCellTextChars = 30;
constexpr int kHistogramColumnChars = 10;
constexpr unsigned kSummaryRowText = platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;

// Texts at offsets in character widths.
using SummaryColumns = std::vector<std::pair<int, std::string>>;

// The chosen cells in day order and their teacher counts.
struct MixedSummary {
  // The three vectors run in parallel: entry n of each belongs to the same chosen cell, so they
  // must grow together.
  std::vector<int> days;
  std::vector<int> periods;
  std::vector<int> teachers;
  // Length of the histogram list, mean and variance rows included; HistogramRow uses it to tell
  // which rows those two are.
  int histogramRows = 0;
};
// One shared instance, because the list painting and the printing receive no data of their own. It
// is filled when the dialog is created and emptied when the dialog closes.
MixedSummary& Summary() {
  static MixedSummary summary;
  return summary;
}


// Starts from an empty summary, then walks days outside and periods inside, which gives the lists
// their day order. The counts are taken once here, so later changes to the marks do not show until
// the dialog is opened again.
void BuildMixedSummary() {
  MixedSummary& s = Summary();
  s = MixedSummary{};
  const std::uint8_t* chosen = model::ElementMarkArray();
  int largest = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      const int cell = MixedCellIndex(d, p);
      // A negative index means there is no cell for this day and period; it must be tested before
      // it is used to index the marks.
      if (cell < 0 || chosen[cell] == 0) continue;
      const int teachers = EvaluateMixedCell(MixedClasses().figures, d, p, nullptr).teachers;
      s.days.push_back(d);
      s.periods.push_back(p);
      s.teachers.push_back(teachers);
      largest = std::max(largest, teachers);
    }
  }
  // Counts 0 to largest take largest + 1 rows, and the mean and variance two more. With a largest
  // count of 4 there are 7 rows: 0 to 4, then the mean at 5 and the variance at 6. Without a
  // chosen cell there are still 3 rows.
  s.histogramRows = largest + 3;
}

// The n-th chosen cell: its day letter, its period and label, its times.
SummaryColumns NthChosenCell(int n) {
  const MixedSummary& s = Summary();
  // An empty result past the end lets the printing run on to the longer of the two lists without
  // checking each one.
  if (n < 0 || n >= static_cast<int>(s.days.size())) return {};
  const int day = s.days[static_cast<std::size_t>(n)];
  const int period = s.periods[static_cast<std::size_t>(n)];
  // The label is a single Windows-1252 byte and has to be converted before it joins UTF-8 text.
  const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  // Periods are stored from 0 and shown from 1: day 2, period 0 with label A gives "X:" at 0,
  // "1(A)" at 3 and the times at 10.
  return {{0, std::string(1, kDayLetters[day]) + ":"},
          {3, std::to_string(period + 1) + "(" + platform::Utf8From1252(std::string(1, label)) + ")"},
          {10, platform::Utf8From1252(MixedPeriodTimes(period))}};
}

// Row k of the histogram: k and the cells with k teachers; the last two
// rows the mean and the variance (no value without a chosen cell).
SummaryColumns HistogramRow(int k) {
  const MixedSummary& s = Summary();
  if (k < 0 || k >= s.histogramRows) return {};
  // True for the count rows only. With 7 rows, k = 4 passes and k = 5 falls through to the mean.
  if (k + 2 < s.histogramRows) return {{0, std::to_string(k)}, {4, std::to_string(CountCellsWithTeachers(s.teachers, k))}};
  double mean = 0;
  double variance = 0;
  const bool any = MeanAndVarianceOfTeachers(s.teachers, &mean, &variance);
  const bool isMean = k + 2 == s.histogramRows;
  const std::string value = any ? MixedTwoDecimals(isMean ? mean : variance) : std::string();
  return {{0, MixedText(isMean ? kStrMean : kStrVariance)}, {6, value}};
}

// Each box runs to the row's right edge, not to the next column, so a long text can reach under
// its neighbour; the offsets have to leave enough room.
void DrawColumns(platform::Canvas& canvas, const platform::Rect& row, int cw, const SummaryColumns& columns) {
  for (const auto& [offset, text] : columns) {
    platform::Rect box{row.left + offset * cw, row.top, row.right, row.bottom};
    canvas.DrawText(box, text, kSummaryRowText);
  }
}

// Serves both lists. The index of the item selects the row in the shared summary; the string
// stored in the list is not used. A negative index carries no row to draw.
void DrawSummaryItem(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(selected ? platform::SysColour::Highlight : platform::SysColour::Window)));
  // Keeps the text from painting its own background over the highlight just filled.
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.SetTextColour(platform::SystemColour(selected ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
  const int cw = std::max(canvas.Metrics().averageWidth, 1);
  platform::Rect row = item.rect;
  row.left += cw / 2;
  if (item.controlId == kCellList) {
    DrawColumns(canvas, row, cw, NthChosenCell(item.item));
    return;
  }
  DrawColumns(canvas, row, cw, HistogramRow(item.item));
  // The rule falls between the number at offset 0 and the count at offset 4. It spans the full
  // item height so that the pieces of neighbouring rows join into one line.
  const int line = row.left + 3 * cw;
  canvas.MoveTo({line, item.rect.top});
  canvas.LineTo({line, item.rect.bottom});
}

std::intptr_t OnCreateMixedSummary(WindowHandle dialog) {
  services::CentreDialog(dialog);
  // Must come before the lists are filled, as the number of items in each is taken from the
  // summary.
  BuildMixedSummary();
  const MixedSummary& s = Summary();
  const WindowHandle cells = platform::DialogItem(dialog, kCellList);
  // The strings only create the items; DrawSummaryItem writes the visible text. What matters is
  // one item per chosen cell.
  for (std::size_t n = 0; n < s.days.size(); ++n) platform::ListAddItem(cells, std::string(1, kDayLetters[s.days[n]]));
  const WindowHandle histogram = platform::DialogItem(dialog, kHistogramList);
  for (int k = 0; k < s.histogramRows; ++k) platform::ListAddItem(histogram, std::to_string(k));
  services::ShellState().helpContextId = kMixedClassesCommand;
  return 1;
}

std::intptr_t ResumenMixtasDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateMixedSummary(m.window);
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawSummaryItem(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kCellList:
          if (m.notifyCode == platform::notify::kListSelChange) {
            const int row = platform::ListCurrent(platform::DialogItem(m.window, kCellList));
            // Shows the selected cell's position counted from 1, or nothing when no row is
            // selected.
            platform::SetItemText(m.window, kCellPosition, row < 0 ? std::string() : std::to_string(row + 1));
          }
          return 1;
        case kPrintButton: PrintMixedSummary(m.window); return 1;
        // The standard OK and Cancel ids; both close the dialog with the same result.
        case 1:
        case 2: platform::EndDialog(m.window, 1); return 1;
        default: return 1;
      }
    default: return 0;
  }
}

// One line of the printed summary: the cell's text in the first 30
// characters, the histogram's row in two columns of 10.
void PrintSummaryLine(int row) {
  services::PrintJob& job = services::PrintEngine();
  const int cw = std::max(job.charWidth, 1);
  const int y = job.headerHeight + job.linePosition;
  const auto draw = [&](int offset, const std::string& text, int width) {
    services::DrawPrintText(text, {job.leftMargin + offset, y, job.leftMargin + offset + width, y + job.lineHeight}, kSummaryRowText);
  };
  // Subtracting the offset makes each box end at character 30, where the histogram begins: the
  // times at offset 10 get 20 characters.
  for (const auto& [offset, text] : NthChosenCell(row)) draw(offset * cw, text, kCellTextChars * cw - offset * cw);
  const SummaryColumns histogram = HistogramRow(row);
  for (std::size_t i = 0; i < histogram.size(); ++i) {
    // The on-screen offsets of HistogramRow are ignored here; column i starts at 30 + 10 * i, so
    // at 30 and 40.
    draw((kCellTextChars + kHistogramColumnChars * static_cast<int>(i)) * cw, histogram[i].second, kHistogramColumnChars * cw);
  }
}

// Moves down and reports whether printing may go on. When another whole line no longer fits the
// body it starts a new page, and a nonzero result from that stops the printing.
bool NextSummaryLine(int lines) {
  services::PrintJob& job = services::PrintEngine();
  job.linePosition += lines * job.lineHeight;
  if (job.linePosition + job.lineHeight <= job.bodyHeight) return true;
  return services::NewPrintPage(services::kFooterNumbered) == 0;
}

void PrintMixedSummaryPages(WindowHandle owner) {
  if (!services::StartPrintJob(owner, MixedText(kStrSummaryTitle))) return;
  const MixedSummary& s = Summary();
  // Cells and histogram print side by side, so the longer list sets the number of lines.
  const int rows = std::max(s.histogramRows, static_cast<int>(s.days.size()));
  bool going = NextSummaryLine(1);
  for (int row = 0; going && row < rows; ++row) {
    PrintSummaryLine(row);
    going = NextSummaryLine(1);
  }
  // The groups list follows two lines below, and the last page is closed only if everything before
  // succeeded. The job itself is ended in either case.
  if (going && NextSummaryLine(2) && PrintChosenGroupsList(0)) services::EndPrintPage(services::kFooterNumbered);
  services::EndPrintJob(owner);
}

}  // namespace

// Prints from the shared summary, so it needs the one built by the open dialog. A zero from the
// title step ends it before the printer is set up.
void PrintMixedSummary(WindowHandle owner) {
  services::PrintEngine().requestFlags = 0;
  services::ShellState().currentCommandId = kSummaryCommand;
  if (print::RunTitleStep(owner, kStrSummaryTitle, kSummaryReportBit) == 0) return;
  const auto fits = [] {
    services::PrintJob& job = services::PrintEngine();
    // This test also changes the job: two lines are taken off the body height before it is
    // compared. With a line height of 40, at least 800 must remain after that for the 20 lines.
    job.bodyHeight -= 2 * job.lineHeight;
    return FontFits(kSummaryLines * job.lineHeight <= job.bodyHeight && job.charsPerLine >= kSummaryMinimumChars);
  };
  if (!SetUpGridPrinter(owner, kSummaryReportKind, kSummaryFontMask, kSummaryChars, fits)) return;
  PrintMixedSummaryPages(owner);
  services::ReleasePrinter();
}

void OpenMixedSummaryDialog(WindowHandle owner) {
  services::RunDialogInModalLevel("ResumenMixtas", owner, ResumenMixtasDlgProc);
  // Runs after the modal dialog has ended, when neither its lists nor its print button can read
  // the summary any more.
  Summary() = MixedSummary{};
}

}  // namespace reports
