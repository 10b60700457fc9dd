/*
 * Reads a teacher's week as a set of days with classes and weighs it against the number of days
 * required and the day pattern. The excess figure and the day codes both start from
 * CountClassDays, so they agree on which days count: the first judges the week as it stands, the
 * second closes days where one more class would pass the limit or spoil the pattern. The ring
 * count stands apart and looks at the second-shift classes of the whole same-timetable set.
 * Nothing here changes the timetable.
 */
#include "generator/teacher_days.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/level_rule.h"
#include "generator/record_layout.h"
#include "generator/run_state.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_rings.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kPatternBroken = 128;
constexpr int kExtraDaysByte = 178;
constexpr int kOwnExtraDaysByte = 211;  // teacher record: bits 0-2
constexpr int kExtraDaysWord = 156;     // "Obviar Días de clase"
constexpr std::uint8_t kDayClosed = 0x80;  // teacher record: bit d = day d counts as a day with classes
// The most that the three-bit number of free afternoons asked for can hold, so a test of "free <
// asked" cannot fail on it.
constexpr int kNotCounted = 7;
enum DayPattern { kNoPattern, kDaysApart, kDaysTogether, kDaysApartAcrossWeekEnd };

// The table holds 16 counts per teacher, two for each day; a table too short for the teacher reads
// as no class. A day also counts without any class when its bit is set in the teacher's extra days
// byte.
bool HasClassesOn(int teacher, int day) {
  const model::ByteTable& counts = Base().teacherHalfDayCounts[0];
  const std::size_t at = 16 * static_cast<std::size_t>(teacher) + 2 * day;
  const bool classes = at + 1 < counts.size() && (counts[at] != 0 || counts[at + 1] != 0);
  return classes || (model::TeacherRecord(teacher)[kExtraDaysByte] >> day & 1);
}

// The days the teacher teaches (bit d), their number, the first and the last.
struct ClassDays {
  // With no class day, first and last stay -1, so test count before using the span.
  int count = 0;
  int first = -1;
  int last = -1;
  int mask = 0;
};

ClassDays CountClassDays(int teacher) {
  ClassDays c;
  for (int d = 0; d < model::DayCount(); ++d) {
    if (!HasClassesOn(teacher, d)) continue;
    ++c.count;
    c.mask |= 1 << d;
    if (c.first < 0) c.first = d;
    c.last = d;
  }
  return c;
}

// The days form one block when c - 1 equals last - first. Days 0, 1, 2 give 2 == 2, which breaks
// "apart" unless the week has no other days; days 0, 1, 3 give 2 < 3, which breaks "together".
bool BreaksPattern(int pattern, int days, int c, int first, int last, int counted) {
  const int m = c - 1;
  const bool together = m == last - first;
  if ((pattern == kDaysApart || pattern == kDaysApartAcrossWeekEnd) && together && c < days) return true;
  // The first and last day of the week are neighbours here. Two such days alone are a block, and
  // so are three when the third is day 1 or the last but one: in a five-day week 0, 1, 4 breaks
  // the pattern, while 0, 2, 4 keeps it.
  if (pattern == kDaysApartAcrossWeekEnd && first == 0 && last == days - 1) {
    const bool secondOrLast = (counted >> 1 & 1) || (counted >> (days - 2) & 1);
    if (m == 1 || (m == 2 && days > 1 && secondOrLast)) return true;
  }
  return pattern == kDaysTogether && m < last - first;
}

// The extra days word 156 allows at the level, capped by the teacher's own.
int ExtraDays(int teacher, int level) {
  const int word = model::ParameterWord(2 * kExtraDaysWord);
  if (!PermissionAllows(word, Run().placingLevel, level)) return 0;
  return std::min(word & 7, model::TeacherRecord(teacher)[kOwnExtraDaysByte] & 7);
}

}  // namespace

int DaysWithClassesExcess(int teacher) {
  const int days = model::DayCount();
  const int required = At(Base().teacherMaxDays, teacher, days);
  if (required >= days) return 0;
  const ClassDays c = CountClassDays(teacher);
  if (c.count > required) return c.count - required;
  const int pattern = At(Base().teacherDayPattern, teacher);
  // The pattern is judged only once the required number is reached exactly, and only for two to
  // four days.
  if (c.count != required || c.count - 1 < 1 || c.count - 1 > 3 || pattern == kNoPattern) return 0;
  return BreaksPattern(pattern, days, c.count, c.first, c.last, c.mask) ? kPatternBroken : 0;
}

void TeacherClassDayCodes(int teacher, std::uint8_t* dayCodes, int level) {
  const int days = model::DayCount();
  const int c = At(Base().teacherMaxDays, teacher, days);
  if (c >= days) return;
  const ClassDays used = CountClassDays(teacher);
  const int n = used.count;
  const int first = used.first;
  const int last = used.last;
  if (n == 0) return;
  const int pattern = At(Base().teacherDayPattern, teacher);
  // Bit 1 is also set in kDaysTogether, but that pattern never reaches the tests of wrap, which
  // need bit 0 as well.
  const bool wrap = n <= 2 && (pattern & 2);
  auto close = [&](int d) {
    if (d >= 0 && d < days) dayCodes[d] |= kDayClosed;
  };
  // No further day may be opened, but the days already in use stay open for more classes.
  if (n >= c + ExtraDays(teacher, level)) {
    for (int d = 0; d < days; ++d) {
      if (!(used.mask >> d & 1)) close(d);
    }
  } else if (pattern == kDaysTogether) {
    // h is how many days the block can still grow. With a limit of 3 and days 1 and 2 used, h is
    // 1, so days 0 to 3 stay open and day 4 closes.
    const int h = std::max(c - (last - first) - 1, 0);
    for (int d = 0; d < days; ++d) {
      if (d < first - h || d > last + h) close(d);
    }
  } else if (n + 1 == c && n < 4 && (pattern & 1)) {
    const int g = last - first;
    if (g < n) {
      // The used days are one block, and the last missing day must not extend it. With days 0 and
      // 1 of five and wrap on, this closes day 4 and the next line day 2.
      close(first > 0 ? first - 1 : (wrap ? days - 1 : -1));
      close(first + n < days ? first + n : (wrap ? 0 : -1));
    } else if (g == n) {
      for (int d = first + 1; d < last; ++d) close(d);
    } else if (wrap && g == days - n) {
      // Two days that one more day would join across the week's end: with days 0 and 3 of five,
      // day 4 closes.
      for (int d = 0; d < days; ++d) {
        if (d < first || d > last) close(d);
      }
    } else if (wrap && g > days - n) {
      // The first and last day are both used, so a third day next to either would make a block of
      // three.
      close(1);
      close(days - 2);
    }
  }
}

int CountRingFreeAfternoons(int teacher, int& busyDays) {
  busyDays = 0;
  const model::WorkingTimetable& w = model::Working();
  if (model::DayTables().dayHalfCount != 2 || w.ringCount == 0 ||
      At(Base().teacherRingOf, teacher, model::kNoRing) == model::kNoRing ||
      model::IsTeacherConditionIgnored(kSameTimetableCode) != 0 ||
      (model::TeacherRecord(teacher)[kSetRuleByte] >> 2 & 7) == 0) {
    return kNotCounted;
  }
  const int days = model::DayCount();
  ForEachRingTeacher(teacher, model::NextSameTimetableTeacher, [&](int t) {
    for (int d = 0; d < days; ++d) {
      if (TeacherShiftClasses(t, d, 1) != 0) busyDays |= 1 << d;
    }
  });
  int free = 0;
  for (int d = 0; d < days; ++d) free += busyDays >> d & 1 ? 0 : 1;
  return free;
}

}  // namespace generator
