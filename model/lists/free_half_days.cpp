#include "model/lists/free_half_days.h"

#include "model/model.h"

namespace model {

bool HasFreeCellInRange(const std::uint8_t* mask, int from, int to) {
  const int periods = PeriodsPerDay();
  for (int day = 0; day < DayCount(); ++day) {
    for (int p = from; p <= to && p < periods; ++p) {
      if (CellTableEntry(day, p) >= 0 && mask[day * periods + p] == 0) return true;
    }
  }
  return false;
}

int FindFreeHalfDays(int kind, int element) {
  std::uint8_t mask[kHalfDayCellMaskSize] = {};
  AddElementToCellMask(mask, element, kind);
  const DerivedDayTables& day = DayTables();
  int halves = HasFreeCellInRange(mask, day.dayHalfRanges[0], day.dayHalfRanges[1]) ? kFreeMorning : 0;
  if (day.dayHalfCount == 2 && HasFreeCellInRange(mask, day.dayHalfRanges[2], day.dayHalfRanges[3])) {
    halves |= kFreeAfternoon;
  }
  return halves != 0 ? halves : kNoFreeHalf;
}

}  // namespace model
