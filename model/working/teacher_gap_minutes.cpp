/*
 * Adds up the minutes a teacher waits between classes, day by day, using the start and end times
 * of the periods. TeacherGapMinutesByDay hands each day's slice of the timetable row to
 * DayGapMinutes. That first gets the class span of each shift from FindShiftClasses, then walks
 * the periods and sums the time between occupied cells.
 */
#include "model/working/teacher_gap_minutes.h"

#include <algorithm>
#include <array>

#include "model/model.h"

namespace model {
namespace {

constexpr int kNoPeriod = -1;

// The first and last period of each shift that hold a class.
struct ShiftClasses {
  std::array<int, 2> first{kNoPeriod, kNoPeriod};
  std::array<int, 2> last{kNoPeriod, kNoPeriod};
};

ShiftClasses FindShiftClasses(const std::int16_t* dayRow) {
  const DerivedDayTables& dt = DayTables();
  ShiftClasses s;
  for (int h = 0; h < dt.dayHalfCount; ++h) {
    for (int p = dt.dayHalfRanges[2 * h]; p <= dt.dayHalfRanges[2 * h + 1]; ++p) {
      // Negative cells do not set the bounds; only real classes do.
      if (dayRow[p] <= 0) continue;
      if (s.first[h] == kNoPeriod) s.first[h] = p;
      s.last[h] = p;
    }
  }
  return s;
}

int DayGapMinutes(const std::int16_t* dayRow, bool twoShifts) {
  const DerivedDayTables& dt = DayTables();
  ShiftClasses s = FindShiftClasses(dayRow);
  const bool both = twoShifts && dt.dayHalfCount == 2 && s.first[0] != kNoPeriod && s.first[1] != kNoPeriod;
  if (both) {
    // The spans are stretched to the inner edges of both shifts, so that marked cells between the
    // last morning class and the first afternoon class are also taken into account.
    s.last[0] = dt.dayHalfRanges[1];
    s.first[1] = dt.dayHalfRanges[2];
  }
  int gap = 0;
  int lastMorningClass = kNoPeriod;
  int firstAfternoonClass = kNoPeriod;
  for (int h = 0; h < dt.dayHalfCount; ++h) {
    // Starting afresh in each shift keeps the break between morning and afternoon out of the sum.
    int previousEnd = kNoPeriod;
    for (int p = dt.dayHalfRanges[2 * h]; p <= dt.dayHalfRanges[2 * h + 1]; ++p) {
      const bool counted = dayRow[p] > 0 || (dayRow[p] < 0 && p >= s.first[h] && p <= s.last[h] && s.first[h] != kNoPeriod);
      if (!counted) continue;
      if (previousEnd != kNoPeriod) {
        // A class ending at minute 600 and the next starting at 660 add 60. A marked cell filling
        // that hour would add nothing, as its own length is not a gap. Overlapping period times
        // count as 0, not as negative minutes.
        gap += std::max(0, PeriodStartMinute(p) - previousEnd);
        if (h == 0) lastMorningClass = p;
      }
      if (h == 1 && firstAfternoonClass == kNoPeriod) firstAfternoonClass = p;
      previousEnd = PeriodEndMinute(p);
    }
  }
  if (both && lastMorningClass != kNoPeriod && firstAfternoonClass != kNoPeriod) {
    gap += std::max(0, PeriodEndMinute(dt.dayHalfRanges[1]) - PeriodEndMinute(lastMorningClass));
    gap += std::max(0, PeriodStartMinute(firstAfternoonClass) - PeriodStartMinute(dt.dayHalfRanges[2]));
  }
  return gap;
}

}  // namespace

int TeacherGapMinutesByDay(int teacher, std::uint16_t* perDay) {
  const int periods = PeriodsPerDay();
  const std::int16_t* row = GetElementTimetableRow(kTeachers, teacher);
  const bool twoShifts = HasTeacherTwoShiftsFlag(teacher) != 0;
  int total = 0;
  for (int d = 0; d < DayCount(); ++d) {
    const int gap = DayGapMinutes(row + d * periods, twoShifts);
    // The caller's array needs DayCount() elements; the total is summed from the full value, not
    // from the 16-bit copy.
    perDay[d] = static_cast<std::uint16_t>(gap);
    total += gap;
  }
  return total;
}

}  // namespace model
