#pragma once
// The periods of a period's row of the NonSimultaneousCellSets by class of
// set: the group sets (0..2), the periods that may not be used at the same
// time (3, "Incomp. totales") and the teacher sets (4..6).
#include "model/model.h"

namespace generator {

constexpr int kGroupSetClass = 0;
constexpr int kNonSimultaneousClass = 3;
constexpr int kTeacherSetClass = 4;
// The period-set options of the day tables: which kinds of set exist.
constexpr int kGroupSets = 0x01;
constexpr int kCommonSets = 0x02;
constexpr int kTeacherSets = 0x04;
constexpr int kHourTypeSets = 0x08;  // periods of different hour types exist

inline int PeriodSetOptions() { return model::DayTables().periodSetFlags; }

// Visits every period (same day) of the sets of class `setClass` in the row of the period.
template <typename Visit>
void ForEachSetPeriod(int period, int setClass, Visit visit) {
  const int periods = model::PeriodsPerDay();
  for (int i = model::kPeriodClassStart[setClass]; i < model::kPeriodClassStart[setClass + 1]; ++i) {
    const int q = model::NonSimultaneousEntry(period, i);
    if (q >= 0 && q < periods) visit(q);
  }
}

// True when the row holds a unit at a period of the set class.
inline bool HasUnitAtSetPeriod(const std::int16_t* row, int dayStart, int period, int setClass) {
  bool found = false;
  ForEachSetPeriod(period, setClass, [&](int q) { found = found || row[dayStart + q] > 0; });
  return found;
}

}  // namespace generator
