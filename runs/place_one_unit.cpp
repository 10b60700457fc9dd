/*
 * Tries the placing strategies in turn while the unit has no cell, framed by the step snapshot:
 * saved on entry, saved again after a success, and restored after a failure only in the
 * gap-removing run mode.
 */
#include "runs/place_one_unit.h"

#include "generator/generator.h"
#include "runs/change_search.h"
#include "runs/preference_removal.h"
#include "runs/run_frame.h"
#include "runs/shifting_search.h"

namespace runs {

int PlaceOneUnit(int unit, int retries, int withShift) {
  generator::SaveTimetableSnapshot(kStepSnapshot);
  int result = PlaceWithRetries(unit, retries);
  if (result == 0 && withShift != 0 && ChangeSearchOfUnit(unit, 0, 0) > 0) result = 1;
  if (result == 0 && generator::Run().maxPreferencesToRemove != 0) {
    result = PlaceByQuickPreferenceRemoval(unit, withShift);
    // A negative result also goes on to the exchange.
    if (result <= 0) result = ExchangeLostQuestionMark(unit, withShift);
  }
  if (result > 0) {
    generator::SaveTimetableSnapshot(kStepSnapshot);
  } else if (generator::Run().runMode == kRunRemoveGaps) {
    generator::RestoreTimetableSnapshot(kStepSnapshot);
  }
  return result;
}

}  // namespace runs
