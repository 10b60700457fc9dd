// The page of "Informe preferencias": the small tables of classes by days and
// of marks not respected, the square of teachers by half days with its two
// columns of counts, the lines of conditions not kept and the shares of
// classes by half day, laid out in character widths and line heights.
#include <cstdio>
#include <string>

#include "model/model.h"
#include "reports/preferences_report_window.h"
#include "reports/report_grid.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

constexpr int kStrTableALabels = 685;
constexpr int kStrTableBLabels = 528;
constexpr int kStrSquareDays = 696;
constexpr int kStrSquareEnds = 697;
constexpr int kStrSessions = 691;
constexpr int kStrFullDays = 692;
constexpr int kStrEndHours = 693;
constexpr int kStrDoubleEnds = 694;
constexpr int kStrTotal = 750;
constexpr int kStrSharesTitle = 4511;
constexpr int kStrMorning = 476;
constexpr int kStrAfternoon = 477;
constexpr int kStrCentral = 4514;
constexpr int kStrExtreme = 4515;
constexpr int kStrProportions = 4516;
constexpr int kStrHours = 4517;
constexpr int kStrOf = 4518;
constexpr int kGroupIncompatibleSets = 1;    // PeriodSetFlags bit 0
constexpr int kTeacherIncompatibleSets = 4;  // PeriodSetFlags bit 2

// Added to the alignment of every text of the page: one line, centred vertically, with an
// ampersand drawn as it is.
constexpr unsigned kLine = platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre;

std::string Text(int id) { return services::LoadResString(id); }

int BlockSlot(const PreferencesReportBlock& block, int slot) { return block[static_cast<std::size_t>(slot)]; }

// Positions in character widths (x) and line heights (y) from the device's
// left margin and top offset; texts through the print engine on paper.
class PageWriter {
 public:
  explicit PageWriter(const ReportPageDevice& d) : d_(d) {}
  // Fractions of a pixel are cut off: 1.5 widths of 7 pixels from a left margin of 0 give 10.
  int X(double x) const { return d_.left + static_cast<int>(x * d_.charWidth); }
  int Y(double y) const { return d_.top + static_cast<int>(y * d_.lineHeight); }
  void Put(double x0, double x1, double y, const std::string& text, unsigned align) const {
    PutAt({X(x0), Y(y), X(x1), Y(y) + d_.lineHeight}, text, align);
  }
  void PutAt(platform::Rect r, const std::string& text, unsigned align) const {
    // A top offset other than 0 is what marks the device as paper, so a screen device must have 0
    // there. With an offset of 0 and no canvas nothing is drawn.
    if (d_.top != 0) {
      services::DrawPrintText(text, r, align | kLine);
    } else if (d_.canvas != nullptr) {
      d_.canvas->DrawText(r, text, align | kLine);
    }
  }
  const ReportPageDevice& Device() const { return d_; }

 private:
  // A copy, so the writer does not depend on the caller's device staying alive.
  ReportPageDevice d_;
};

// Column s stands for classes of s + 1 days. Rows 1 to 5 step through the block 8 slots at a time:
// days per class, the three kinds of broken spread, and varying rooms, so row 5 of the third
// column reads slot 34.
void DrawTableA(const PageWriter& w, const PreferencesReportBlock& block) {
  // The labels are consecutive strings, with the first one in the heading row.
  for (int r = 0; r < 6; ++r) w.Put(0, 11, r, Text(kStrTableALabels + r), platform::kTextLeft);
  for (int s = 0; s < model::DayCount(); ++s) {
    w.Put(11 + 5 * s, 16 + 5 * s, 0, std::to_string(s + 1), platform::kTextCentre);
    for (int r = 1; r <= 5; ++r) w.Put(11 + 5 * s, 16 + 5 * s, r, std::to_string(BlockSlot(block, 8 * (r - 1) + s)), platform::kTextCentre);
  }
}

// Rows 1 to 4 are the kinds of element and row 5 the loose classes of teachers, whose slots follow
// at 40 + 12 = 52. This works only while those slot ranges stay adjacent.
void DrawTableB(const PageWriter& w, const PreferencesReportBlock& block) {
  static const char* const kMarks[] = {"?", "!", "N"};
  for (int r = 0; r < 6; ++r) w.Put(45, 61, r, Text(kStrTableBLabels + r), platform::kTextLeft);
  for (int s = 0; s < 3; ++s) {
    w.Put(61 + 10 * s, 70 + 10 * s, 0, kMarks[s], platform::kTextLeft);
    for (int r = 1; r <= 5; ++r) {
      std::string text = std::to_string(BlockSlot(block, kSlotMarkedCells + 3 * (r - 1) + s));
      // The last two rows add the part of the count in cells where runs are allowed, from slot 55
      // for row 4 and slot 58 for row 5. Counts of 7 and 2 read "7-2c".
      if (r >= 4) text += "-" + std::to_string(BlockSlot(block, kSlotRunTeacherMarks + 3 * (r - 4) + s)) + "c";
      w.Put(61 + 10 * s, 70 + 10 * s, r, text, platform::kTextLeft);
    }
  }
}

// The square of teachers by days with a class in the first and the second
// half (or period); returns the y, in pixels, of the row of its column labels,
// which stand below the grid's bottom line as each row's texts stand below
// their top line.
int DrawSquare(const PageWriter& w, const PreferencesReportBlock& block, int page) {
  const ReportPageDevice& d = w.Device();
  // Rows and columns are numbers of half days from 0 to the number of days, so the grid has one
  // more of each than there are days.
  const int days = model::DayCount();
  // A cell is four and a half characters wide and nine eighths of a line high, in whole pixels: 8
  // by 16 gives 36 by 18.
  const int u = 9 * d.charWidth / 2;
  const int v = 9 * d.lineHeight / 8;
  const int x0 = w.X(1.5);
  const int y0 = w.Y(8);
  w.PutAt({x0, y0 - v, x0 + u * (days + 1), y0}, Text(page == 0 ? kStrSquareDays : kStrSquareEnds), platform::kTextCentre);
  // On paper the grid lines move up and left by a quarter of a character, while the texts keep
  // their place from x0 and y0.
  const int gridTop = d.top != 0 ? y0 - d.charWidth / 4 : y0;
  if (d.top != 0) {
    services::DrawPrintGrid(x0 - d.charWidth / 4, gridTop, u, v, days + 1, days + 1, 1, -1, 0);
  } else if (d.canvas != nullptr) {
    ui::DrawDayHourGrid(*d.canvas, x0, gridTop, u, v, days + 1, days + 1, -100, -100);
  }
  const int q = page;
  for (int r = 0; r <= days; ++r) {
    const int top = y0 + d.lineHeight / 8 + r * v;
    w.PutAt({w.X(0), top, x0, top + d.lineHeight}, std::to_string(r), platform::kTextLeft);
    for (int c = 0; c <= days; ++c) {
      // Row r is the first half and column c the second, as AddHalfDays stored them: on page 1,
      // row 4 and column 3 read 141 + 64 + 32 + 3 = 240.
      w.PutAt({x0 + c * u, top, x0 + (c + 1) * u, top + d.lineHeight}, std::to_string(BlockSlot(block, kSlotHalfDaySquare + 64 * q + 8 * r + c)),
              platform::kTextCentre);
    }
  }
  // Measured from gridTop and not y0, so the labels follow the bottom line of the grid on paper as
  // well as on the screen.
  const int labels = gridTop + (days + 1) * v + d.lineHeight / 8 + 1;
  for (int c = 0; c <= days; ++c) w.PutAt({x0 + c * u, labels, x0 + (c + 1) * u, labels + d.lineHeight}, std::to_string(c), platform::kTextCentre);
  return labels;
}

// Draws two columns side by side: teachers by number of half days, which runs to twice the days,
// and teachers by number of full bands, which runs to the days.
void DrawCountColumns(const PageWriter& w, const PreferencesReportBlock& block, int page) {
  const int days = model::DayCount();
  const int q = page;
  w.Put(47, 60, 7, Text(page == 0 ? kStrSessions : kStrEndHours), platform::kTextCentre);
  w.Put(59, 71, 7, Text(page == 0 ? kStrFullDays : kStrDoubleEnds), platform::kTextCentre);
  for (int s = 0; s <= 2 * days; ++s) {
    w.Put(50, 54, 8 + s, std::to_string(s) + ":", platform::kTextRight);
    w.Put(55, 60, 8 + s, std::to_string(BlockSlot(block, kSlotFlagsPerTeacher + 16 * q + s)), platform::kTextLeft);
  }
  for (int s = 0; s <= days; ++s) w.Put(63, 67, 8 + s, std::to_string(BlockSlot(block, kSlotDayBands + 8 * q + s)), platform::kTextCentre);
  // Each total stands directly under its own column. With 5 days the left column fills rows 8 to
  // 18 and its total is on 19; the right one fills 8 to 13 with its total on 14.
  w.Put(48, 54, 2 * days + 9, Text(kStrTotal), platform::kTextRight);
  w.Put(55, 61, 2 * days + 9, std::to_string(BlockSlot(block, kSlotFlagTotal + 2 * q)), platform::kTextLeft);
  w.Put(59, 65, days + 9, Text(kStrTotal), platform::kTextRight);
  w.Put(65.5, 71.5, days + 9, std::to_string(BlockSlot(block, kSlotBandTotal + 2 * q)), platform::kTextLeft);
}

// Ties a text to the slot of its count and to the rule for showing it. The order of the table
// below is the order on the page.
struct ConditionLine {
  int text;
  int slot;
  // kUsed still shows a count of 0 and hides only -1, while kAtLeastOne hides 0 as well. The two
  // kinds of sets go by the period set flags and ignore the count.
  enum Shown { kAlways, kUsed, kAtLeastOne, kGroupSets, kTeacherSets } shown;
};
// The two texts of the multiple groups' maximum and of the teachers' group
// distance are strings 4521 and 4522.
constexpr ConditionLine kConditionLines[] = {
    {797, kSlotBreakChains, ConditionLine::kAlways},
    {770, kSlotMaxRepetition, ConditionLine::kUsed},
    {769, kSlotSubjectPosition, ConditionLine::kUsed},
    {745, kSlotSubjectSequence, ConditionLine::kUsed},
    {786, kSlotComplementaryRuns, ConditionLine::kUsed},
    {771, kSlotGapBalance, ConditionLine::kAlways},
    {792, kSlotGroupIncompatible, ConditionLine::kGroupSets},
    {793, kSlotTeacherIncompatible, ConditionLine::kTeacherSets},
    {4150, kSlotDifficultClasses, ConditionLine::kUsed},
    {789, kSlotSplitUnits, ConditionLine::kUsed},
    {787, kSlotMultipleCells, ConditionLine::kUsed},
    {4522, kSlotGroupDistance, ConditionLine::kUsed},
    {4521, kSlotMultipleMaximum, ConditionLine::kUsed},
    {4349, kSlotMultipleMinimum, ConditionLine::kUsed},
    {4209, kSlotSplitChains, ConditionLine::kAtLeastOne},
};

bool IsLineShown(const ConditionLine& line, int count) {
  const int sets = model::DayTables().periodSetFlags;
  switch (line.shown) {
    case ConditionLine::kAlways: return true;
    case ConditionLine::kUsed: return count >= 0;
    case ConditionLine::kAtLeastOne: return count > 0;
    case ConditionLine::kGroupSets: return (sets & kGroupIncompatibleSets) != 0;
    case ConditionLine::kTeacherSets: return (sets & kTeacherIncompatibleSets) != 0;
  }
  return false;
}

void DrawConditionLines(const PageWriter& w, const PreferencesReportBlock& block, int labelsTop) {
  const ReportPageDevice& d = w.Device();
  const int v = 9 * d.lineHeight / 8;
  // Begins one row under the column labels of the square, whose position DrawSquare returned.
  int top = labelsTop + v;
  for (const ConditionLine& line : kConditionLines) {
    const int count = BlockSlot(block, line.slot);
    if (!IsLineShown(line, count)) continue;
    w.PutAt({w.X(0), top, w.X(39), top + d.lineHeight}, Text(line.text) + std::to_string(count), platform::kTextLeft);
    // Moves down only after a line that was drawn, so hidden conditions leave no gaps.
    top += v;
  }
}

// A decimal with two digits after the point and no zero before it.
std::string TwoDecimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  std::string s = text;
  // Only a leading "0." loses its zero: 0.50 becomes .50, while 10.25 stays as it is.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  return s;
}

// Writes the two totals of the page's view with their percentages, then four lines that set the
// most frequent tallies against the split those totals would lead one to expect.
void DrawShares(const PageWriter& w, const PreferencesReportBlock& block, int page) {
  const int q = page;
  const int a = BlockSlot(block, kSlotShares + 2 * q);
  const int b = BlockSlot(block, kSlotShares + 2 * q + 1);
  const int t = a + b;
  // Half of t is added to round to the nearest whole: 2 and 1 give (200 + 1) / 3 = 67. The test on
  // a also avoids dividing by zero when both counts are 0.
  const int p = a > 0 ? (100 * a + t / 2) / t : 0;
  w.Put(45, 70, 25, Text(kStrSharesTitle + q), platform::kTextCentre);
  std::string first = Text(page == 0 ? kStrMorning : kStrCentral) + ": " + std::to_string(a);
  if (a > 0) first += " - " + std::to_string(p) + "%";
  std::string second = Text(page == 0 ? kStrAfternoon : kStrExtreme) + ": " + std::to_string(b);
  // Taken as the rest of 100 and not rounded on its own, so the two figures add up to 100: 67 and
  // 33 in the example above.
  if (b > 0) second += " - " + std::to_string(100 - p) + "%";
  w.Put(45, 70, 26, first, platform::kTextCentre);
  w.Put(45, 70, 27, second, platform::kTextCentre);
  // If one side is empty there is no proportion to compare, and the four lines are left out.
  if (a <= 0 || b <= 0) return;
  w.Put(37, 77, 29, Text(kStrProportions), platform::kTextCentre);
  for (int k = 0; k < 4; ++k) {
    const int f = BlockSlot(block, kSlotFrequentTallies + 8 * q + 2 * k);
    const int h = BlockSlot(block, kSlotFrequentTallies + 8 * q + 2 * k + 1);
    // The part of h hours that would fall on the first side at the overall ratio. With a = 2, b =
    // 1 and h = 4 the line ends in 2.67 - 1.33; with h = 1 it ends in .67 - .33.
    const float x = static_cast<float>(h) * static_cast<float>(a) / static_cast<float>(t);
    w.Put(37, 77, 30 + k,
          std::to_string(f) + Text(kStrOf) + std::to_string(h) + Text(kStrHours) + TwoDecimals(x) + " - " +
              TwoDecimals(static_cast<float>(h) - x),
          platform::kTextCentre);
  }
}

}  // namespace

// The page number selects the view for the square, the count columns and the shares, while the two
// tables and the condition lines show the same figures on each page. DrawSquare must come before
// DrawConditionLines, which needs the position it returns.
void DrawPreferencesReport(const ReportPageDevice& device, const PreferencesReportBlock& block, int page) {
  const PageWriter w(device);
  DrawTableA(w, block);
  DrawTableB(w, block);
  const int labelsTop = DrawSquare(w, block, page);
  DrawCountColumns(w, block, page);
  DrawConditionLines(w, block, labelsTop);
  DrawShares(w, block, page);
}

// The pixels scrolled away above the first visible row, at a line height plus 3 per row: 4 rows of
// 16-pixel lines give 76.
int ScrolledRowOffset() { return CurrentReportGrid().firstRow * (services::ShellState().fonts.fixedLineHeight + 3); }

// Shifts a copy of the rectangle, so the caller goes on working in unscrolled positions. Text
// above the first visible row ends up at negative heights.
void DrawScrolledRowText(platform::Canvas& canvas, std::string_view text, const platform::Rect& rect, unsigned format) {
  platform::Rect moved = rect;
  const int shift = ScrolledRowOffset();
  moved.top -= shift;
  moved.bottom -= shift;
  canvas.DrawText(moved, text, format);
}

}  // namespace reports
