#pragma once
// The shape of the week the engine walks: its periods and cells, the recess
// periods, and the pause that still joins two periods.
#include "model/model.h"

namespace generator {

inline int Periods() { return model::PeriodsPerDay(); }
// The cells of the working timetable's week.
inline int Cells() { return model::Working().cellsPerWeek; }
// The cells of the week by the model's days and periods.
inline int ModelWeekCells() { return model::DayCount() * model::PeriodsPerDay(); }

// A period whose second label is '-' is a recess.
inline bool IsRecessPeriod(int period) { return model::Parameters()[model::kPeriodLabel2Offset + period] == '-'; }

// Two periods this many minutes apart or less follow each other.
constexpr int kTimeGapMinutes = 10;

// True when the later of two periods starts more than kTimeGapMinutes after
// the earlier one ends.
inline bool IsTimeGapBetween(int a, int b) {
  const int early = a < b ? a : b;
  const int late = a < b ? b : a;
  return model::PeriodStartMinute(late) - model::PeriodEndMinute(early) > kTimeGapMinutes;
}

}  // namespace generator
