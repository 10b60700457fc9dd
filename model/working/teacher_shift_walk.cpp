/*
 * Walks one shift of a teacher's day once and gathers two independent results: changes of period
 * type, and lengths of runs of classes. The type check comes before the subject filter, so a class
 * that is left out of the runs can still count as a type change.
 */
#include "model/working/teacher_shift_walk.h"

#include <algorithm>

#include "model/model.h"
#include "model/records/condition_access.h"
#include "model/working/generation_prep.h"
#include "model/working/occupancy.h"
#include "model/working/option_scope.h"
#include "model/working/working_flags.h"

namespace model {
namespace {

constexpr int kClosedShiftMark = -3;

}  // namespace

ShiftWalk WalkTeacherShift(int teacher, const std::int16_t* dayRow, int first, int last, int maxRun) {
  ShiftWalk walk;
  int previousType = -1;
  int previousClass = -1;
  int run = 0;
  // With maxRun 3, runs of 5 and 4 give longest 5 and runExcess 2 + 1 = 3. Calling it with run 0
  // changes nothing.
  const auto endRun = [&] {
    walk.longest = std::max(walk.longest, run);
    walk.runExcess += std::max(0, run - maxRun);
    run = 0;
  };
  for (int p = first; p <= last; ++p) {
    const int unit = dayRow[p];
    if (unit <= 0) continue;
    const bool inScope = IsUnitInOptionScope(unit) != 0;
    const int type = Parameters()[kPeriodOptionOffset + p];
    if (inScope) {
      if (previousType >= 0 && type != previousType) ++walk.changes;
      previousType = type;
    }
    if (!TeacherEntryWithoutFlag80(teacher, unit)) continue;
    if (previousClass >= 0) {
      for (int q = previousClass + 1; q < p; ++q) {
        // Closed cells, periods without classes and cells that are not set-free do not interrupt a
        // run; a single other cell between the two classes is enough to end it.
        if (dayRow[q] == kClosedShiftMark || IsNoClassPeriod(q) || IsCellSetFree(teacher, dayRow, q) == 0) continue;
        endRun();
        break;
      }
    }
    run += (Parameters()[kPeriodValuesOffset + p] & kDoublePeriodBit) ? 2 : 1;
    previousClass = p;
  }
  // The last run has no later class to close it, so it is closed here.
  endRun();
  return walk;
}

}  // namespace model
