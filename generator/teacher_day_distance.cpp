#include "generator/teacher_day_distance.h"

#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr int kDayDistanceCode = 79;
constexpr int kDayDistanceByte = 173;
constexpr int kWeekWraps = 0x02;

// From the last class g of a day, `needed` + 1 steps to the next period (the
// day tables skip the periods tied to the one stepped from), passing the end
// of the day to the first period of the next: the first class k of the next
// day lies before where the walk ends.
bool TooClose(int g, int k, int needed) {
  const model::DerivedDayTables& dt = model::DayTables();
  const int periods = model::PeriodsPerDay();
  int passes = 0;
  int q = g;
  for (int step = 0; step <= needed; ++step) {
    q = q >= 0 && q < model::kMaxPeriods ? dt.periodAfter[static_cast<std::size_t>(q)] : periods;
    if (q >= periods) {
      ++passes;
      q = 0;
    }
    if (passes > 1 || (passes == 1 && k < q)) return true;
  }
  return false;
}

}  // namespace

int CountDayDistanceBreaks(int teacher) {
  const int needed = model::TeacherRecord(teacher)[kDayDistanceByte] & 0x3F;
  if (needed == 0 || model::IsTeacherConditionIgnored(kDayDistanceCode) != 0) return 0;
  const int periods = model::PeriodsPerDay();
  const int days = model::DayCount();
  const bool wraps = (model::Condition(model::kWordDistanceWrapsWeek) & kWeekWraps) != 0;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  auto first = [&](int d) {
    for (int p = 0; p < periods; ++p) {
      if (row[d * periods + p] > 0) return p;
    }
    return -1;
  };
  auto last = [&](int d) {
    for (int p = periods - 1; p >= 0; --p) {
      if (row[d * periods + p] > 0) return p;
    }
    return -1;
  };
  int breaks = 0;
  for (int d = 0; d < days; ++d) {
    const int previous = d > 0 ? d - 1 : (wraps ? days - 1 : -1);
    if (previous < 0 || previous == d) continue;
    const int k = first(d);
    const int g = last(previous);
    if (k >= 0 && g >= 0 && TooClose(g, k, needed)) ++breaks;
  }
  return breaks;
}

}  // namespace generator
