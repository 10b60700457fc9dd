#include "generator/teacher_days.h"

#include "generator/engine_tables.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kPatternBroken = 128;
constexpr int kExtraDaysByte = 178;  // teacher record: bit d = day d counts as a day with classes
enum DayPattern { kNoPattern, kDaysApart, kDaysTogether, kDaysApartAcrossWeekEnd };

bool HasClassesOn(int teacher, int day) {
  const model::ByteTable& counts = Base().teacherHalfDayCounts[0];
  const std::size_t at = 16 * static_cast<std::size_t>(teacher) + 2 * day;
  const bool classes = at + 1 < counts.size() && (counts[at] != 0 || counts[at + 1] != 0);
  return classes || (model::TeacherRecord(teacher)[kExtraDaysByte] >> day & 1);
}

bool BreaksPattern(int pattern, int days, int c, int first, int last, int counted) {
  const int m = c - 1;
  const bool together = m == last - first;
  if ((pattern == kDaysApart || pattern == kDaysApartAcrossWeekEnd) && together && c < days) return true;
  if (pattern == kDaysApartAcrossWeekEnd && first == 0 && last == days - 1) {
    const bool secondOrLast = (counted >> 1 & 1) || (counted >> (days - 2) & 1);
    if (m == 1 || (m == 2 && days > 1 && secondOrLast)) return true;
  }
  return pattern == kDaysTogether && m < last - first;
}

}  // namespace

int DaysWithClassesExcess(int teacher) {
  const int days = model::DayCount();
  const int required = At(Base().teacherMaxDays, teacher, days);
  if (required >= days) return 0;
  int c = 0;
  int first = -1;
  int last = -1;
  int counted = 0;
  for (int d = 0; d < days; ++d) {
    if (!HasClassesOn(teacher, d)) continue;
    ++c;
    counted |= 1 << d;
    if (first < 0) first = d;
    last = d;
  }
  if (c > required) return c - required;
  const int pattern = At(Base().teacherDayPattern, teacher);
  if (c != required || c - 1 < 1 || c - 1 > 3 || pattern == kNoPattern) return 0;
  return BreaksPattern(pattern, days, c, first, last, counted) ? kPatternBroken : 0;
}

}  // namespace generator
