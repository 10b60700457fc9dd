/*
 * Counts the steps between two periods of a teacher's day, taken from a distance table and lowered
 * for periods that cannot hold a class.
 */
#include "generator/window_steps.h"

#include <algorithm>

#include "generator/period_sets.h"
#include "model/model.h"

namespace generator {

int CountWindowSteps(int teacher, int day, int from, int to) {
  const int periods = model::PeriodsPerDay();
  if (from < 0 || to < 0 || from >= periods || to >= periods) return 0;
  int count = model::DayTables().periodDistance[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
  if (PeriodSetOptions() & kCommonSets) return count;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher) + day * periods;
  // The ends stay out: from 2 to 5, or 5 to 2, only periods 3 and 4 can lower the count.
  for (int p = std::min(from, to) + 1; p < std::max(from, to) && count > 0; ++p) {
    if (model::IsNoClassPeriod(p) || row[p] < 0) --count;
  }
  return count;
}

}  // namespace generator
