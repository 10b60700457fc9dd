#include "generator/subject_runs.h"

#include "generator/forward_runs.h"
#include "generator/shift_periods.h"
#include "model/model.h"
#include "model/working/generation_prep.h"
#include "model/working/occupancy.h"

namespace generator {
namespace {

constexpr int kComplementaryRunCode = 109;  // "MxCoS"
constexpr int kComplementaryRunByte = 174;

// The classes that join the one at `period` on one side (step +1 or -1): a
// class joins when `joins` accepts its unit and only recess ('-') periods or
// free periods tied to a class by the linked periods stand between; any
// other class or free period ends the side.
template <typename Joins>
int JoinedOnSide(int teacher, const std::int16_t* dayRow, int period, int step, const ShiftBounds& bounds, Joins joins) {
  int joined = 0;
  for (int q = period + step; q >= bounds.first && q <= bounds.last; q += step) {
    if (dayRow[q] > 0) {
      if (!joins(dayRow[q])) break;
      ++joined;
    } else if (model::Parameters()[model::kPeriodLabel2Offset + q] != '-' && model::IsCellSetFree(teacher, dayRow, q) != 0) {
      break;
    }
  }
  return joined;
}

// The run around the period, this class included.
template <typename Joins>
int RunAround(int teacher, const std::int16_t* dayRow, int period, int shift, Joins joins) {
  const ShiftBounds bounds = ShiftBoundsOf(shift);
  return 1 + JoinedOnSide(teacher, dayRow, period, +1, bounds, joins) + JoinedOnSide(teacher, dayRow, period, -1, bounds, joins);
}

bool BelowShiftPeriods(int maximum, int shift) {
  const ShiftBounds bounds = ShiftBoundsOf(shift);
  return maximum > 0 && maximum < bounds.last - bounds.first + 1;
}

}  // namespace

int CheckSubjectRepetition(int subject, int maximum, int teacher, const std::int16_t* dayRow, int period, int shift) {
  if (!BelowShiftPeriods(maximum, shift)) return 0;
  const int run = RunAround(teacher, dayRow, period, shift,
                            [&](int unit) { return model::SubjectOfTeacherInUnit(teacher, unit) == subject; });
  return run > maximum ? 1 : 0;
}

int CheckComplementaryRun(int teacher, const std::int16_t* dayRow, int period, int shift) {
  const int maximum = model::TeacherRecord(teacher)[kComplementaryRunByte] & 0x3F;
  if (!BelowShiftPeriods(maximum, shift) || model::IsTeacherConditionIgnored(kComplementaryRunCode) != 0) return 0;
  const int run = RunAround(teacher, dayRow, period, shift,
                            [&](int unit) { return model::TeacherEntryWithFlag04(teacher, unit) != 0; });
  return run > maximum ? 1 : 0;
}

int ForwardRunLength(int teacher, const std::int16_t* dayRow, int period, int shift, const std::function<bool(int)>& joins) {
  return 1 + JoinedOnSide(teacher, dayRow, period, +1, ShiftBoundsOf(shift), joins);
}

}  // namespace generator
