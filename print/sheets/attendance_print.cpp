// The printed attendance sheets: the head of a sheet (the element, the day
// and the column titles), then a row per chosen period with its times beside
// the table.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/left_out_notice.h"
#include "print/output_texts.h"
#include "print/print_state.h"
#include "print/sheets/attendance_sheets.h"
#include "print/sheets/sheet_table.h"
#include "print/timetable_labels.h"
#include "services/print_service.h"

namespace print {
namespace {

// Prints the sheets through SheetTablePrinter, which lays out the table while this class supplies
// the head and the times beside each row. PrintAttendanceSheets makes a printer per copy and calls
// PrintSheet for each element and day that has classes. A false result from any step travels up
// through ForEachAttendanceSheet and ends the remaining copies too. After a complete job, the
// chosen elements that got no sheet are named to the user.
constexpr int kSheetTimeChars = 7;

class AttendanceSheetPrinter final : public SheetTablePrinter {
 public:
  explicit AttendanceSheetPrinter(const AttendanceRun& run) : SheetTablePrinter(run.settings, kSheetTimeChars), run_(run) {}

  // The sheet of the element for the day; false when the job must stop.
  bool PrintSheet(int element, int day);

 private:
  bool DrawSheetHead(bool withTitle) override;
  void DrawTimes(int period, int top);

  // Held by reference, so the run must outlive the printer.
  const AttendanceRun& run_;
  int element_ = 0;
  int day_ = 0;
};

bool AttendanceSheetPrinter::DrawSheetHead(bool) {
  const int kind = run_.kind;
  const int left = job_.leftMargin;
  const int width = job_.pageWidth - left;
  const std::string label = TimetableLabel(kind) + ": ";
  // Measured in the 1252 form, where each character is one byte. In UTF-8 an accented letter takes
  // two, so "Día: " would count as 6 widths instead of 5 and push the name too far right.
  const int labelWidth = static_cast<int>(platform::Cp1252FromUtf8(label).size()) * job_.charWidth;
  DrawText(label, left, LineTop(), labelWidth, platform::kTextLeft);
  DrawText(SheetElementName(kind, element_), left + labelWidth, LineTop(), width - labelWidth, platform::kTextLeft);
  if (run_.classOptions.oneTimetable) {
    for (int s = NextSelectedSubject(element_); s >= 0; s = NextSelectedSubject(s)) {
      if (model::IsElementPrintable(model::kSubjects, s) == 0) continue;
      job_.linePosition += job_.lineHeight;
      // The list of subjects may run past the page. With a line height of 10 and a body of 100,
      // moving from 90 to 100 starts a new page; a nonzero result stops the sheet.
      if (job_.linePosition >= job_.bodyHeight && services::NewPrintPage(services::kFooterNumbered) != 0) return false;
      DrawText(SheetElementName(model::kSubjects, s), left + labelWidth, LineTop(), width - labelWidth, platform::kTextLeft);
    }
  }
  job_.linePosition += 2 * job_.lineHeight;
  DrawText(TimetableLabel(kLabelDay) + ": " + TimetableLabel(kLabelFirstDay + day_), left, LineTop(), width, platform::kTextLeft);
  job_.linePosition += 2 * job_.lineHeight;
  // The table begins 8 character widths from the margin: 7 for the times and one as a gap.
  DrawColumnTitles(left + (kSheetTimeChars + 1) * job_.charWidth);
  return true;
}

void AttendanceSheetPrinter::DrawTimes(int period, int top) {
  const int left = job_.leftMargin;
  const int start = model::ParameterWord(model::kPeriodStartOffset + 2 * period);
  const int width = kSheetTimeChars * job_.charWidth;
  // A period without a start time shows its one-character label. Otherwise the start goes one line
  // below the row's top and the end two lines below it.
  if (start == 0) {
    const char label = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
    DrawText(platform::Utf8From1252(std::string(1, label)), left + 4 * job_.charWidth, top + job_.lineHeight, width, platform::kTextLeft);
    return;
  }
  char text[16] = {};
  model::FormatMinutesBlank(start, text);
  DrawText(text, left, top + job_.lineHeight, width, platform::kTextLeft);
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), text);
  DrawText(text, left, top + 2 * job_.lineHeight, width, platform::kTextLeft);
}

bool AttendanceSheetPrinter::PrintSheet(int element, int day) {
  // Both must be set before BeginSheet, since DrawSheetHead is not passed them and reads these
  // fields.
  element_ = element;
  day_ = day;
  if (!BeginSheet()) return false;
  for (int period : ChosenSheetPeriods()) {
    // Handed over as a callback because the row's top is known only to PrintRow.
    const auto times = [this, period](int top) { DrawTimes(period, top); };
    if (!PrintRow(SheetCellClasses(run_.kind, element_, day_, period, run_.classOptions), times)) return false;
  }
  return EndSheet();
}

// The chosen elements that got no sheet on any day, in display order (none
// with one sheet for every subject, whose head lists the others).
std::vector<int> ElementsWithoutSheet(const AttendanceRun& run, const std::vector<int>& printed) {
  std::vector<int> left;
  if (run.classOptions.oneTimetable) return left;
  // Visits every chosen printable element, with or without classes, once per chosen day; the
  // search in left keeps an element from being listed again on the next day.
  ForEachAttendanceSheet(run, true, [&](int element, int) {
    const bool seen = std::find(left.begin(), left.end(), element) != left.end();
    if (!seen && std::find(printed.begin(), printed.end(), element) == printed.end()) left.push_back(element);
    return true;
  });
  return left;
}

}  // namespace

std::string SheetElementName(int kind, int element) {
  // Cut and trimmed while still in 1252, so the limit counts characters and cannot split a UTF-8
  // sequence.
  std::string name = GetElementNameCut(kind, element, kMaxNameLength);
  TrimTrailingBlanks(name);
  return platform::Utf8From1252(name);
}

std::vector<int> ChosenSheetPeriods() {
  PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  std::vector<int> periods;
  // Bounded by the flag slots as well as the timetable's periods. The numbers are zero-based and
  // ascending: with the first and third chosen, the result is 0, 2.
  for (int p = 0; p < std::min(model::PeriodsPerDay(), kDayPeriodSlots); ++p) {
    if ((flags.Period(p) & kSlotChosen) != 0) periods.push_back(p);
  }
  return periods;
}

void PrintAttendanceSheets(platform::WindowHandle owner, const AttendanceRun& run) {
  services::PrintJob& job = services::PrintEngine();
  if (!services::StartPrintJob(owner, job.documentName)) return;
  // A preview shows a single copy, and a count of 0 or less still prints one.
  const int copies = job.preview != 0 ? 1 : std::max(job.copies, 1);
  bool going = true;
  std::vector<int> printed;
  for (int copy = 0; going && copy < copies; ++copy) {
    // Page numbering starts again with each copy.
    job.pageCounter = 0;
    AttendanceSheetPrinter printer(run);
    // Elements without classes are passed over here even when onlyWithClasses is off; that option
    // only decides whether they are named at the end.
    going = ForEachAttendanceSheet(run, false, [&](int element, int day) {
      printed.push_back(element);
      return printer.PrintSheet(element, day);
    });
  }
  // Ends the job after a stop as well, but the notice is given only when all copies went through.
  services::EndPrintJob(owner);
  if (going && !run.onlyWithClasses) NameLeftOutElements(run.kind, ElementsWithoutSheet(run, printed), kStrLeftOutOfSheets);
}

}  // namespace print
