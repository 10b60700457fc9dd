#include "generator/teacher_day_distance.h"

#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr int kDayDistanceCode = 79;
constexpr int kDayDistanceByte = 173;
constexpr int kWeekWraps = 0x02;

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
    if (k >= 0 && g >= 0 && (periods - 1 - g) + k < needed) ++breaks;
  }
  return breaks;
}

}  // namespace generator
