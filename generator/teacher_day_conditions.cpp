/*
 * Measures how far a teacher's week misses the conditions on the shape of its days. Class counts
 * and shift walks are compared with limits from the teacher record or the condition table. Misses
 * below a minimum then go through ToleratedAmount, with the teacher's unplaced classes as the
 * allowance, while excesses over a maximum get no tolerance. Two of the results carry a flag in a
 * high bit, so a caller must mask it off before using the number.
 */
#include "generator/teacher_day_conditions.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/teacher_condition_codes.h"
#include "model/records/condition_words.h"
#include "model/model.h"
#include "model/working/teacher_shift_walk.h"

namespace generator {
namespace {

constexpr int kToleranceWord = 32;  // ParameterBlock word 16
constexpr int kOccupiedHalfByte = 176;  // 176 mornings, 177 afternoons
constexpr int kOccupiedDayByte = 178;
constexpr int kOccupiedMarkBit = 0x80;
constexpr int kMaxRunSlot = 1;
constexpr int kOccupiedHalvesByte = 208;  // bits 0-2 mornings, 4-6 afternoons
constexpr int kOccupiedHalvesWord = 310;  // ParameterBlock word 155: bit 8, every class counts

int WeekShifts() { return model::DayTables().dayHalfCount; }

bool EveryClassOccupies() { return (model::ParameterWord(kOccupiedHalvesWord) & 0x100) != 0; }

// Each half has three bits, four apart: 0x32 asks for 2 mornings and 3 afternoons.
int OccupiedHalvesRequired(int teacher, int half) {
  if (half == 1 && WeekShifts() != 2) return 0;
  return model::TeacherRecord(teacher)[kOccupiedHalvesByte] >> (4 * half) & 7;
}

// Each shift is walked by itself, so the changes of one never offset those of another: with a
// maximum of 2, shifts with 4 and 0 changes add 2 and 0.
DailyShortfalls TeacherDailyShortfalls(int teacher) {
  DailyShortfalls s;
  s.minimumPerDay = MinimumPerDayShortfall(teacher);
  const int maxRun = At(Base().teacherConditionTable[kMaxRunSlot], teacher);
  const int maxChanges = At(Base().teacherConditionTable[kMaxChangesSlot], teacher);
  const model::DerivedDayTables& dt = model::DayTables();
  const int periods = model::PeriodsPerDay();
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int h = 0; h < dt.dayHalfCount; ++h) {
      const model::ShiftWalk walk =
          model::WalkTeacherShift(teacher, row + d * periods, dt.dayHalfRanges[2 * h], dt.dayHalfRanges[2 * h + 1], maxRun);
      s.consecutive += walk.runExcess;
      s.typeChanges += std::max(0, walk.changes - maxChanges);
    }
  }
  return s;
}

}  // namespace

// With the bit set, 5 missing and 3 unplaced leave 2. With it clear the amount comes back
// unchanged, even when negative.
int ToleratedAmount(int amount, int unplaced) {
  if ((model::ParameterWord(kToleranceWord) & 1) == 0) return amount;
  return std::max(0, amount - unplaced);
}

int TeacherUnplacedClasses(int teacher, bool all) {
  return all ? TeacherPendingAllClasses(teacher) : TeacherPendingMainClasses(teacher);
}

int CountTeacherDayMisses(int teacher, int* required) {
  const std::uint8_t* record = model::TeacherRecord(teacher);
  const int shifts = model::DayTables().dayHalfCount;
  int misses = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    const int bit = 1 << d;
    if (shifts == 2 && (record[kOccupiedDayByte] & bit)) {
      if (required) *required = 1;
      if (TeacherShiftClasses(teacher, d, 0) == 0 && TeacherShiftClasses(teacher, d, 1) == 0) ++misses;
    }
    // These misses add to the whole-day miss: a day asked for as a whole and in both halves, with
    // no class at all, counts 3.
    for (int h = 0; h < shifts; ++h) {
      if ((record[kOccupiedHalfByte + h] & bit) == 0) continue;
      if (required) *required = 1;
      if (TeacherShiftClasses(teacher, d, h) == 0) ++misses;
    }
  }
  // The tolerance is taken once from the week's total, and before the mark is set, since bit 15
  // would spoil the subtraction. Two misses left over with the mark give 0x8002; zero misses never
  // carry it.
  misses = ToleratedAmount(misses, TeacherUnplacedClasses(teacher, false));
  if (misses != 0 && (record[kOccupiedDayByte] & kOccupiedMarkBit)) misses |= kOccupiedMissMark;
  return misses;
}

int MinimumPerDayShortfall(int teacher) {
  const int minimum = At(Base().teacherConditionTable[kMinDaySlot], teacher) & 0x1F;
  return ToleratedAmount(model::TeacherDayShortfall(teacher, minimum), TeacherUnplacedClasses(teacher, false));
}

// Codes 86 and 80 each walk the whole week, so a caller that needs several amounts gets them in
// one pass with kAllDailyConditions. Code 84 needs no walk.
int SumTeacherDailyShortfall(int teacher, int code, DailyShortfalls* amounts) {
  switch (code) {
    case kAllDailyConditions:
      if (amounts) *amounts = TeacherDailyShortfalls(teacher);
      return 0;
    case 84: return MinimumPerDayShortfall(teacher);
    case 86: return TeacherDailyShortfalls(teacher).consecutive;
    case 80: return TeacherDailyShortfalls(teacher).typeChanges;
    default: return 0;
  }
}

int MinHalfDayClassesShortfall(int teacher, int half) {
  if (WeekShifts() != 2) return 0;
  // The allowance counts complementary classes only when the shift's minimum counts them, so both
  // sides measure the same classes.
  return ToleratedAmount(model::TeacherShiftShortfall(teacher, half),
                         TeacherUnplacedClasses(teacher, model::ShiftMinimumCountsComplementary(half)));
}

int CountDaysWithHalfOccupied(int teacher, int half) {
  const bool all = EveryClassOccupies();
  int days = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    const int classes = all ? TeacherShiftClasses(teacher, d, half) : TeacherShiftMainClasses(teacher, d, half);
    if (classes > 0) ++days;
  }
  return days;
}

int OccupiedHalfDaysShortfall(int teacher, int half) {
  const int missing = OccupiedHalvesRequired(teacher, half) - CountDaysWithHalfOccupied(teacher, half);
  // More halves than required make the difference negative, and ToleratedAmount can return it as
  // it is, hence the outer limit at 0.
  return std::max(0, ToleratedAmount(missing, TeacherUnplacedClasses(teacher, EveryClassOccupies())));
}

// With 3 mornings occupied, 4 required and no tolerance the result is 0x83.
int CountOccupiedHalfDays(int teacher, int half) {
  return CountDaysWithHalfOccupied(teacher, half) | (OccupiedHalfDaysShortfall(teacher, half) > 0 ? kOccupiedHalvesShort : 0);
}

}  // namespace generator
