/*
 * Prints a grid of days by periods whose cells list the teachers flagged there, then a line of
 * totals and a list of the teachers concerned. PrintTeachersPerCell repeats the printer set-up
 * until the grid fits, then PrintMarksNotRespected opens the job and has MarksPrinter draw it. The
 * drawing steps share the print engine's job, where linePosition is the vertical cursor: each step
 * draws at it and moves it on, so their order sets the layout. When a new page is refused, the
 * drawing steps return false up to PrintMarksNotRespected, which still ends the job.
 */
#include "print/marks_not_respected.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/timetable_labels.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace print {
namespace {

constexpr int kStrMarksTotal = 4121;  // "Total"
constexpr int kStrCellTeachersTitle = 758;   // "?!N no respetados"
constexpr int kStrCellTeachersFontTooLarge = 221;
constexpr int kCellTeachersReportKind = 7;
constexpr int kMarksGridStyleOffset = 26;  // ParameterBlock word 13
constexpr int kMarksDayColumnChars = 16;
constexpr int kMarksLeftChars = 8;
constexpr int kMarksTableIndentChars = 7;
constexpr int kMarksTeacherChars = 13;
constexpr int kCellTeachersFewestLines = 30;
constexpr int kCellTeachersFewestChars = 50;
constexpr int kMarksRowLinesAtLeast = 2;
constexpr std::size_t kMarksDocumentNameLimit = 31;
constexpr unsigned kMarksLine = platform::kTextSingleLine | platform::kTextNoPrefix;

class MarksPrinter {
 public:
  MarksPrinter(const MarksStatistics& s, bool fixedHidden)
      : s_(s), fixedHidden_(fixedHidden), job_(services::PrintEngine()), style_(model::ParameterWord(kMarksGridStyleOffset)) {}

  // The whole report on pages already started; false when the job must stop.
  bool Print();

 private:
  int X0() const { return job_.leftMargin + kMarksTableIndentChars * job_.charWidth; }
  int DayWidth() const { return kMarksDayColumnChars * job_.charWidth; }
  // One line is held back for the gap DrawRow puts above its text. With 100 pixels left and lines
  // of 20 the result is 5 - 1 = 4, and a row of 4 lines then takes exactly the 100.
  int LinesLeft() const { return (job_.bodyHeight - job_.linePosition) / std::max(job_.lineHeight, 1) - 1; }
  int Top() const { return job_.headerHeight + job_.linePosition; }
  void Text(const std::string& utf8, int left, int top, int width, unsigned align) {
    services::DrawPrintText(utf8, {left, top, left + width, top + job_.lineHeight}, align | kMarksLine);
  }
  // Draws at the cursor without moving it; callers advance linePosition themselves. Height 0 is
  // used for the opening and closing bands.
  void GridRow(int height, int part) {
    services::DrawPrintGridRow(X0(), Top(), DayWidth(), height, model::DayCount(), style_, part, -1, -1, services::BandFillSource{});
  }
  void DrawMarksDayHeader();
  bool NextPage();
  // The teachers of the cell with the mark, in display order.
  std::vector<int> MarkedTeachers(int cell) const;
  int BusiestCell(int period) const;
  void DrawPeriodLabel(int period);
  void DrawRow(int period, int first, int lines);
  bool PrintTeacherList();

  // Held by reference, so the caller's statistics must outlive the printer.
  const MarksStatistics& s_;
  bool fixedHidden_;
  services::PrintJob& job_;
  int style_;
};

// Leaves a blank line, writes the day labels and ends with the cursor where the first row begins.
// It runs at the start and again on each page where the grid continues.
void MarksPrinter::DrawMarksDayHeader() {
  job_.linePosition += job_.lineHeight;
  for (int day = 0; day < model::DayCount(); ++day) {
    Text(TimetableLabel(kLabelFirstDay + day), X0() + day * DayWidth(), Top(), DayWidth(), platform::kTextCentre);
  }
  job_.linePosition += job_.lineHeight;
  GridRow(0, services::kBandFirst);
}

bool MarksPrinter::NextPage() {
  // The grid is closed while the old page is still current; after NewPrintPage the band would land
  // on the new one.
  GridRow(0, services::kBandClosing);
  if (services::NewPrintPage(services::kFooterNumbered) != 0) return false;
  DrawMarksDayHeader();
  return true;
}

std::vector<int> MarksPrinter::MarkedTeachers(int cell) const {
  std::vector<int> teachers;
  const int count = model::ElementCountOfKind(model::kTeachers);
  // The flags hold one entry per teacher and cell, so 1200 entries over 30 cells cover 40
  // teachers. Teachers numbered from that count on are skipped, which keeps FlagsOf within the
  // table.
  const int flagged = s_.cellCount > 0 ? static_cast<int>(s_.teacherFlags.size()) / s_.cellCount : 0;
  // The mark is the outer loop, so the teachers come grouped by mark and in display order within
  // each. DrawRow relies on this order being the same each time it resumes a split row.
  for (int mark = 1; mark <= kCountedMarks; ++mark) {
    for (int position = 1; position < count; ++position) {
      const int teacher = model::ElementAtOrderPosition(model::kTeachers, position);
      if (teacher >= 0 && teacher < flagged && (s_.FlagsOf(teacher, cell) & kMarkFlagMask) == mark) teachers.push_back(teacher);
    }
  }
  return teachers;
}

int MarksPrinter::BusiestCell(int period) const {
  // Never below two lines, because DrawPeriodLabel needs one for the start time and one for the
  // end time.
  int most = kMarksRowLinesAtLeast;
  for (int day = 0; day < model::DayCount(); ++day) {
    const int cell = day * model::PeriodsPerDay() + period;
    if (cell >= s_.cellCount) continue;
    int sum = 0;
    // The classes of all marks add up to the cell's lines: counts of 1, 0 and 3 ask for 4. The
    // busiest day sets the height of the whole row.
    for (const MarkCounts& c : s_.cells[static_cast<std::size_t>(cell)]) sum += c.classes;
    most = std::max(most, sum);
  }
  return most;
}

void MarksPrinter::DrawPeriodLabel(int period) {
  const int left = job_.leftMargin;
  const int cw = job_.charWidth;
  const int start = model::ParameterWord(model::kPeriodStartOffset + 2 * period);
  // A start of 0 means that no times are set, and the period's number counted from 1 is printed
  // instead.
  if (start != 0) {
    char text[16] = {};
    model::FormatMinutesBlank(start, text);
    Text(text, left, Top(), 5 * cw, platform::kTextLeft);
    model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), text);
    Text(text, left, Top() + job_.lineHeight, 5 * cw, platform::kTextLeft);
  } else {
    Text(std::to_string(period + 1), left, Top(), 5 * cw, platform::kTextLeft);
  }
  const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  // Half a line down, the character sits between the two times. It spans 5.5 to 6.5 character
  // widths, inside the 7 that X0 leaves before the grid.
  Text(platform::Utf8From1252(std::string(1, label)), left + 5 * cw + cw / 2, Top() + job_.lineHeight / 2, cw, platform::kTextCentre);
}

// The teachers first .. first + lines - 1 of each day's cell of the period.
void MarksPrinter::DrawRow(int period, int first, int lines) {
  // The band is drawn before the cursor moves and is one line taller than the text, so it takes in
  // the gap line above it.
  GridRow((lines + 1) * job_.lineHeight, services::kBandFollowing);
  job_.linePosition += job_.lineHeight;
  DrawPeriodLabel(period);
  for (int day = 0; day < model::DayCount(); ++day) {
    const int cell = day * model::PeriodsPerDay() + period;
    if (cell >= s_.cellCount) continue;
    const std::vector<int> teachers = MarkedTeachers(cell);
    const int left = X0() + day * DayWidth() + job_.charWidth / 2;
    // `first` is above 0 when a row continues from an earlier page. Days with fewer teachers than
    // the busiest leave their remaining lines blank.
    for (int i = first; i < std::min<int>(first + lines, static_cast<int>(teachers.size())); ++i) {
      const int teacher = teachers[static_cast<std::size_t>(i)];
      const std::uint8_t flags = s_.FlagsOf(teacher, cell);
      std::string text(1, kMarkChars[flags & kMarkFlagMask]);
      // A missing flag is written as a blank, so the abbreviation starts at the fifth character in
      // each line.
      text += (flags & kMarkFlagFixed) != 0 ? 'f' : ' ';
      text += (flags & kMarkFlagCentral) != 0 ? 'c' : ' ';
      text += ':' + GetElementAbbrevLevelCut(model::kTeachers, teacher, kMaxAbbreviationLevel);
      TrimTrailingBlanks(text);
      Text(platform::Utf8From1252(text), left, Top() + (i - first) * job_.lineHeight, kMarksTeacherChars * job_.charWidth,
           platform::kTextLeft);
    }
  }
  job_.linePosition += lines * job_.lineHeight;
}

bool MarksPrinter::PrintTeacherList() {
  job_.linePosition += 2 * job_.lineHeight;
  const int count = model::ElementCountOfKind(model::kTeachers);
  const int flagged = s_.cellCount > 0 ? static_cast<int>(s_.teacherFlags.size()) / s_.cellCount : 0;
  for (int position = 1; position < count; ++position) {
    const int teacher = model::ElementAtOrderPosition(model::kTeachers, position);
    if (teacher < 0 || teacher >= flagged) continue;
    bool concerned = false;
    // Any flag on any cell is enough here, whereas MarkedTeachers also needs one of the counted
    // marks.
    for (int cell = 0; cell < s_.cellCount && !concerned; ++cell) concerned = s_.FlagsOf(teacher, cell) != 0;
    if (!concerned) continue;
    job_.linePosition += job_.lineHeight;
    // The cursor has already moved on, so the test is whether this line would start beyond the
    // body.
    if (job_.linePosition >= job_.bodyHeight && services::NewPrintPage(services::kFooterNumbered) != 0) return false;
    std::string text = GetElementAbbrevLevelCut(model::kTeachers, teacher, kMaxAbbreviationLevel);
    // Padding the abbreviation to its full length makes the names start at the same character
    // position.
    text.resize(kMaxAbbreviationLevel, ' ');
    text += ' ' + GetElementNameCut(model::kTeachers, teacher, kMaxNameLength);
    TrimTrailingBlanks(text);
    Text(platform::Utf8From1252(text), job_.leftMargin, Top(), job_.pageWidth - job_.leftMargin, platform::kTextLeft);
  }
  return true;
}

bool MarksPrinter::Print() {
  DrawMarksDayHeader();
  for (int period = 0, shown = 0; period < model::PeriodsPerDay();) {
    // A row part needs at least two lines, so with less room the grid goes on to the next page
    // first.
    if (LinesLeft() < kMarksRowLinesAtLeast && !NextPage()) return false;
    const int most = BusiestCell(period);
    // A busiest cell of 10 teachers with 6 lines left prints 6, then the remaining 4 on the next
    // page. If just one teacher remains, the part still gets two lines for the period label.
    const int lines = std::max(std::min(LinesLeft(), most - shown), kMarksRowLinesAtLeast);
    DrawRow(period, shown, lines);
    // The period advances once all its lines are out; until then `shown` tells the next pass where
    // to resume.
    if (shown + lines < most) {
      shown += lines;
    } else {
      shown = 0;
      ++period;
    }
  }
  GridRow(0, services::kBandClosing);
  job_.linePosition += job_.lineHeight;
  // The totals line needs a full line of the body, else it moves to a new page.
  if (job_.linePosition + job_.lineHeight > job_.bodyHeight && services::NewPrintPage(services::kFooterNumbered) != 0) return false;
  std::string totals = MarksTotalsLine(s_, fixedHidden_);
  Text(totals, X0(), Top(), job_.pageWidth - X0(), platform::kTextLeft);
  return PrintTeacherList();
}

}  // namespace

std::string MarksTotalsLine(const MarksStatistics& s, bool fixedHidden) {
  const std::string total = services::LoadResString(kStrMarksTotal);
  std::string line;
  for (int m = 0; m < kCountedMarks; ++m) {
    const MarkCounts& c = s.week[static_cast<std::size_t>(m)];
    if (m > 0) line += " - ";
    // Entry 0 of the week's counts belongs to mark 1, hence m + 1. With 5 classes, 2 fixed and 1
    // central, the part after the mark reads ":5 (2f-1c)", or ":5 (1c)" when the fixed ones are
    // hidden.
    line += total + " " + kMarkChars[m + 1] + ":" + std::to_string(c.classes) + " (";
    if (!fixedHidden) line += std::to_string(c.fixed) + "f-";
    line += std::to_string(c.central) + "c)";
  }
  return line;
}

bool FitTeachersPerCellPage() {
  services::PrintJob& job = services::PrintEngine();
  // Takes two lines off the shared job's body on each call, so call it once per printer set-up.
  job.bodyHeight -= 2 * job.lineHeight;
  const int days = model::DayCount();
  const int cw = std::max(job.charWidth, 1);
  if (job.bodyHeight < kCellTeachersFewestLines * job.lineHeight || job.charsPerLine <= kCellTeachersFewestChars) return false;
  // Five days need 5 * 16 + 8 = 88 characters. On a page 2000 pixels wide with characters of 20,
  // 240 are spare, and half of that, 120, becomes the left margin unless 20 mm is less.
  const int spare = job.pageWidth - kMarksLeftChars * cw - days * kMarksDayColumnChars * cw;
  if (spare < 0) return false;
  job.leftMargin = std::min(spare / 2, services::PixelsOf20Mm(job));
  return true;
}

void PrintMarksNotRespected(platform::WindowHandle owner, const MarksStatistics& s, bool fixedHidden) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  job.pageCounter = 0;
  MarksPrinter printer(s, fixedHidden);
  // The last page is ended here just when everything printed; EndPrintJob runs either way once the
  // job has started.
  if (services::StartPrintPage(1) && printer.Print()) services::EndPrintPage(services::kFooterNumbered);
  services::EndPrintJob(owner);
}

void PrintTeachersPerCell(platform::WindowHandle owner, const MarksStatistics& s, bool fixedHidden) {
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  if (RunTitleStep(owner, kStrCellTeachersTitle, 1 << kCellTeachersReportKind) == 0) return;
  for (;;) {
    // Set before SetUpPrinter on each pass, so that the set-up finds the width the grid needs.
    job.requiredCharsPerLine = model::DayCount() * kMarksDayColumnChars + kMarksLeftChars;
    if (services::SetUpPrinter(owner, kCellTeachersReportKind, 1) == 0) return;
    if (FitTeachersPerCellPage()) break;
    services::ShowErrorById(kStrCellTeachersFontTooLarge);
    // The printer is released before the loop asks again; the loop ends when the page fits or the
    // set-up returns 0.
    services::ReleasePrinterForAnotherSetUp();
  }
  job.documentName = services::LoadResString(kStrCellTeachersTitle).substr(0, kMarksDocumentNameLimit);
  PrintMarksNotRespected(owner, s, fixedHidden);
  services::ReleasePrinter();
}

}  // namespace print
