#pragma once
// The attendance sheets: one page per chosen element and day, a row per
// chosen period with its times and the element's classes, and the blank
// columns the user titled; printed or as one HTML document.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/types.h"
#include "print/print_state.h"
#include "print/sheets/sheet_cells.h"
#include "print/sheets/sheet_settings.h"

namespace print {

// What the options sheet decided for the run.
struct AttendanceRun {
  int kind = 0;
  SheetSettings settings;
  SheetClassOptions classOptions;
  bool onlyWithClasses = false;
  int fontCategories = 1;
};

// "DatosImprePartes" for the kind: the chosen elements, -1 when cancelled.
int RunDatosImprePartes(platform::WindowHandle owner, int kind);
// The whole command over a built working timetable: the element
// selection, the options, then the sheets (the options again after a
// cancelled title or printer).
void RunAttendanceSheets(platform::WindowHandle owner, int kind);

// The elements and days that get a sheet, in order: every chosen day, every
// chosen printable element in display order with classes that day (or
// without them when `withoutClasses`); with one sheet for every subject
// only the first of a day. visit(element, day) returns false to stop.
template <typename Visit>
bool ForEachAttendanceSheet(const AttendanceRun& run, bool withoutClasses, Visit visit) {
  PrintDayPeriodFlags& flags = PrintState().dayPeriods;
  for (int day = 0; day < std::min(model::DayCount(), kDayPeriodSlots); ++day) {
    if ((flags.Day(day) & kSlotChosen) == 0) continue;
    for (int position = 0; position < model::ElementCountOfKind(run.kind); ++position) {
      const int element = model::ElementAtOrderPosition(run.kind, position);
      if (element < 0 || (PrintMark(element) & kMarkOutput) == 0 || model::IsElementPrintable(run.kind, element) == 0) continue;
      if (!withoutClasses && !ElementHasClassOnDay(run.kind, element, day)) continue;
      if (!visit(element, day)) return false;
      if (run.classOptions.oneTimetable) break;
    }
  }
  return true;
}
// The element's name at 35 characters (UTF-8) as the sheet's head shows it.
std::string SheetElementName(int kind, int element);
// The chosen periods in order.
std::vector<int> ChosenSheetPeriods();

// The printed sheets on the printer set up.
void PrintAttendanceSheets(platform::WindowHandle owner, const AttendanceRun& run);
// The HTML title, then the file dialog that writes the document.
void WriteAttendanceSheetsHtml(platform::WindowHandle owner, const AttendanceRun& run);

}  // namespace print
