/*
 * Walks the relation words of each placed, valid unit and counts the split relations whose two
 * units stand on different days.
 */
#include "generator/linked_units.h"

#include "generator/engine_tables.h"
#include "model/model.h"

namespace generator {

int CountLinkedUnitsOnOtherDays() {
  const model::WorkingTimetable& w = model::Working();
  const int periods = model::PeriodsPerDay();
  if (periods == 0) return 0;
  int count = 0;
  for (int unit = 1; unit <= w.units; ++unit) {
    const int cell = UnitCell(unit);
    if (cell >= w.cellsPerWeek || !model::IsValidUnit(unit)) continue;
    const model::ConstWords words = model::GetUnitRelationWords(unit);
    for (int i = 1; i <= model::CountUnitRelations(unit); ++i) {
      const int word = model::WordAt(words, i);
      const int related = word & 0x7FFF;
      // Only the lower-numbered unit counts the pair, so a relation stored with both units is not
      // counted twice.
      if (!(word & model::kSplitRelation) || related <= unit) continue;
      const int other = UnitCell(related);
      // With 6 periods, cells 5 and 6 are neighbours but fall on days 0 and 1, so they count.
      if (other < w.cellsPerWeek && other / periods != cell / periods) ++count;
    }
  }
  return count;
}

}  // namespace generator
