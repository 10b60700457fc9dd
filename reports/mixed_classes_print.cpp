// "Clases mixtas": the grid of the mixed-classes window printed with all its
// days and the totals column side by side, its rows continued on further
// pages until the totals row, then the chosen groups with their values.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "model/model.h"
#include "model/records/group_value.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/print.h"
#include "print/timetable_labels.h"
#include "print/title_step.h"
#include "reports/grid_print_setup.h"
#include "reports/mixed_classes_internal.h"
#include "reports/report_grid_window.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"
#include "ui/element_list.h"

namespace reports {
namespace {

constexpr int kStrMixedPrintTitle = 4453;  // "Clases mixtas"
constexpr int kMixedPrintKind = 7;
constexpr int kMixedPrintBit = 0x80;
constexpr int kMixedFontMask = 1;
constexpr int kLinesNeeded = 30;
constexpr int kGridStyleWord = 13;
constexpr int kGroupNameChars = 11;
constexpr int kGroupColumnChars = 13;
constexpr int kGridValueWidth = 6;

// Filled by MeasureMixedGridPage during the printer set-up and then read by each page. The
// character width and line height start at 1 and are never set lower, since both are used as
// divisors.
struct GridPrintMeasures {
  int cw = 1;
  int lh = 1;
  int margin = 0;
  int rowsPerPage = 0;
};


// Step 3: whether the page holds the grid, with its measures.
bool MeasureMixedGridPage(GridPrintMeasures& m) {
  const services::PrintJob& job = services::PrintEngine();
  m.cw = std::max(job.charWidth, 1);
  m.lh = std::max(job.lineHeight, 1);
  // The page must hold 30 lines and strictly more characters per line than the job requires.
  if (kLinesNeeded * m.lh > job.headerHeight + job.bodyHeight || job.charsPerLine <= job.requiredCharsPerLine) return false;
  // 13 characters go to the row labels and 10 to each column; the totals add one column to the
  // days. A page 100 characters wide has room for (100 - 13) / 10 = 8, which five days limit to 6.
  const int columns = std::min((job.pageWidth - 13 * m.cw) / (10 * m.cw), model::DayCount() + 1);
  // Half the spare width centres the grid, kept between 0 and 20 mm. Columns are reckoned at 11
  // characters here: 100 - 13 - 66 = 21, so 10.5 characters on each side before the limit.
  m.margin = std::clamp((job.pageWidth - 13 * m.cw - 11 * m.cw * columns) / 2, 0, services::PixelsOf20Mm(job));
  // A row is two lines high, and eight lines are held back. With 66 lines left below the header
  // and title, (66 - 8) / 2 = 29 rows, limited to the periods and the totals row.
  m.rowsPerPage = std::min((job.pageHeight - job.headerHeight - job.linePosition - 8 * m.lh) / (2 * m.lh), model::PeriodsPerDay() + 1);
  // Rows may continue on further pages but columns may not, so a page too narrow for all days and
  // the totals is refused. At least one row per page also guarantees that the page loop moves
  // forward.
  return m.rowsPerPage > 0 && columns == model::DayCount() + 1;
}

// Column labels take the two lines above top, which the caller has left free.
void PrintGridLabels(const GridPrintMeasures& m, int top, int first, int rows) {
  for (int c = 0; c <= model::DayCount(); ++c) {
    const int x = m.margin + 14 * m.cw + 10 * m.cw * c;
    services::DrawPrintText(c < model::DayCount() ? print::TimetableLabel(print::kLabelFirstDay + c) : services::LoadResString(kStrTotals), {x, top - 2 * m.lh, x + 10 * m.cw, top}, kGridCellCentred);
  }
  for (int i = 0; i < rows; ++i) {
    const int row = first + i;
    const int y = top + 2 * m.lh * i;
    // The row index just past the last period is the totals row; it has no times and no period
    // mark.
    const bool totals = row >= model::PeriodsPerDay();
    const std::string label = totals ? services::LoadResString(kStrTotals) : platform::Utf8From1252(MixedPeriodTimes(row));
    services::DrawPrintText(label, {m.margin, y, m.margin + 12 * m.cw, y + 2 * m.lh}, kGridCellLeft);
    if (totals) continue;
    const char mark = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + row]);
    // The mark is one character wide and centred on the right edge of the label's box, from 11.5
    // to 12.5 characters.
    const int x = m.margin + 12 * m.cw - m.cw / 2;
    services::DrawPrintText(platform::Utf8From1252(std::string(1, mark)), {x, y, x + m.cw, y + 2 * m.lh}, kGridCellCentred);
  }
}

void PrintGridCells(const GridPrintMeasures& m, int top, int first, int rows) {
  for (int i = 0; i < rows; ++i) {
    const int row = first + i;
    const int y = top + 2 * m.lh * i;
    for (int c = 0; c <= model::DayCount(); ++c) {
      // The two values of a cell sit half a character right of its lines.
      const int x = m.margin + 27 * m.cw / 2 + 10 * m.cw * c;
      // Totals are tested first so that the cell table is asked only about real periods and days.
      const bool totals = row >= model::PeriodsPerDay() || c >= model::DayCount();
      if (!totals && model::CellTableEntry(c, row) < 0) {
        services::DrawPrintText("-", {x, y, x + 10 * m.cw, y + 2 * m.lh}, kGridCellCentred);
        continue;
      }
      // The grid value takes the row first, while the cell table above takes the column first.
      const MixedCellValue v = MixedGridValue(row, c);
      // The cell's ten characters are halved: the sum on the left, the number of teachers on the
      // right.
      services::DrawPrintText(MixedSumText(v.sum), {x, y, x + 5 * m.cw, y + 2 * m.lh}, kGridCellCentred);
      services::DrawPrintText(std::to_string(v.teachers), {x + 5 * m.cw, y, x + 10 * m.cw, y + 2 * m.lh}, kGridCellCentred);
    }
  }
}

// One page of the grid from row `first`; returns the rows printed.
int PrintMixedClassesGridPage(const GridPrintMeasures& m, int first) {
  services::PrintJob& job = services::PrintEngine();
  // With 10 periods there are 11 rows; at 6 rows per page the first page prints 6 and the second
  // the remaining 5.
  const int rows = std::min(m.rowsPerPage, model::PeriodsPerDay() + 1 - first);
  const int top = job.headerHeight + job.linePosition + 2 * m.lh;
  services::DrawPrintGrid(m.margin + 13 * m.cw, top, 10 * m.cw, 2 * m.lh, model::DayCount() + 1, rows, model::ParameterWord(2 * kGridStyleWord),
                          first, model::ParameterWord(model::kFirstAfternoonOffset));
  PrintGridLabels(m, top, first, rows);
  PrintGridCells(m, top, first, rows);
  // Two lines for the labels, two for each row and one blank: 5 rows move the position by 13
  // lines. The chosen groups list starts from there.
  job.linePosition += (rows + 1) * 2 * m.lh + m.lh;
  return rows;
}

void PrintMixedClassesPages(platform::WindowHandle owner, const GridPrintMeasures& m) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, services::LoadResString(kStrMixedPrintTitle))) return;
  int first = 0;
  while (job.page != nullptr) {
    first += PrintMixedClassesGridPage(m, first);
    // Passing the last period means the totals row has been printed. The groups then follow on the
    // same page, which is ended here only if the list was completed.
    if (first > model::PeriodsPerDay()) {
      if (PrintChosenGroupsList(kGridValueWidth)) services::EndPrintPage(services::kFooterNumbered);
      break;
    }
    if (services::NewPrintPage(services::kFooterNumbered) != 0) break;
  }
  // Reached from each way out of the loop, so a job that was started is also ended after a failed
  // page.
  services::EndPrintJob(owner);
}

// The next line of the chosen groups list, on a new page when the page is full.
bool NextListLine() {
  services::PrintJob& job = services::PrintEngine();
  job.linePosition += job.lineHeight;
  if (job.linePosition + job.lineHeight <= job.bodyHeight) return true;
  return services::NewPrintPage(services::kFooterNumbered) == 0;
}

// The index equal to the number of groups stands for the classes without group. Names are cut to
// 11 of the column's 13 characters, which keeps a gap before the value.
std::string ChosenGroupText(int group) {
  if (group >= model::ElementCountOfKind(model::kGroups)) return services::LoadResString(ui::kStrNoGroup);
  std::string text = print::GetElementAbbrevLevelCut(model::kGroups, group, kGroupNameChars);
  print::TrimBlanks(text);
  return platform::Utf8From1252(text);
}

}  // namespace

bool PrintChosenGroupsList(int valueWidth) {
  services::PrintJob& job = services::PrintEngine();
  const int cw = std::max(job.charWidth, 1);
  const int lh = std::max(job.lineHeight, 1);
  // Evaluated at each use, because NextListLine changes the line position between the draws.
  const auto y = [&job] { return job.headerHeight + job.linePosition; };
  if (job.linePosition + lh > job.bodyHeight && services::NewPrintPage(services::kFooterNumbered) != 0) return false;
  services::DrawPrintText(services::LoadResString(kStrGroups), {job.leftMargin, y(), job.pageWidth, y() + lh}, kGridCellLeft);
  // Two steps leave a blank line under the heading.
  if (!NextListLine() || !NextListLine()) return false;
  // With a value width of 6 an entry takes 19 characters. On a page of 100 with a left margin of
  // 5, entries start at 5, 24, 43, 62 and 81, and the sixth goes to the next line.
  const int width = (kGroupColumnChars + valueWidth) * cw;
  int x = job.leftMargin;
  const int groups = model::ElementCountOfKind(model::kGroups);
  for (int position = 0; position <= groups; ++position) {
    const int group = position < groups ? model::ElementAtOrderPosition(model::kGroups, position) : groups;
    if (!IsMixedGroupChosen(group)) continue;
    // An entry at the left margin is printed even if it is wider than the page, so no line is left
    // empty for it.
    if (x > job.leftMargin && x + width > job.pageWidth) {
      if (!NextListLine()) return false;
      x = job.leftMargin;
    }
    services::DrawPrintText(ChosenGroupText(group), {x, y(), x + kGroupColumnChars * cw, y() + lh}, kGridCellLeft);
    // The classes without group have no value to print.
    if (valueWidth > 0 && group < groups) {
      char value[24];
      std::snprintf(value, sizeof value, "%.2f", static_cast<double>(model::GroupValue(group)));
      services::DrawPrintText(value, {x + kGroupColumnChars * cw, y(), x + width, y() + lh}, kGridCellLeft);
    }
    x += width;
  }
  return NextListLine();
}

void PrintMixedClasses(platform::WindowHandle owner) {
  services::PrintEngine().requestFlags = 0;
  if (print::RunTitleStep(owner, kStrMixedPrintTitle, kMixedPrintBit) == 0) return;
  GridPrintMeasures m;
  // 23 is the 13 characters of labels plus 10 for the totals column: five days need 73. The
  // measuring function fills m by reference, and the pages are printed with those same measures.
  if (!SetUpGridPrinter(owner, kMixedPrintKind, kMixedFontMask, model::DayCount() * 10 + 23, [&m] { return FontFits(MeasureMixedGridPage(m)); })) {
    return;
  }
  PrintMixedClassesPages(owner, m);
  // Reached only after a successful set-up; the earlier returns leave without releasing.
  services::ReleasePrinter();
}

}  // namespace reports
