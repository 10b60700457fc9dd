/*
 * Adds up the placed time of a subject and teacher pair, weighting each unit by the kind of period
 * it stands in. Two units in whole-hour periods and one in another period give 250.
 */
#include "model/lists/placed_hours.h"

#include <cstdint>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"

namespace model {

bool IsFullHourPeriod(int period) {
  // The cast to a signed byte turns bit 7 into the sign.
  return period >= 0 && period < kMaxPeriods && static_cast<std::int8_t>(Parameters()[kPeriodValuesOffset + period]) < 0;
}

int CountPlacedUnitsWith(int subject, int teacher) {
  int hundredths = 0;
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (!IsValidUnit(unit)) continue;
    const int placement = GetUnitPlacementWord(unit);
    if (!IsPlacedHeader(placement)) continue;
    bool has = false;
    ForEachUnitEntry(unit, [&](ConstWords e, const UnpackedUnitEntry&) {
      // Subject and teacher must match in the same entry; a unit with several matching entries
      // still counts once.
      has = has || (EntrySubject(e) == subject && EntryTeacher(e) == teacher);
    });
    if (has) hundredths += IsFullHourPeriod(PeriodOfPlacement(placement)) ? 100 : 50;
  }
  return hundredths;
}

}  // namespace model
