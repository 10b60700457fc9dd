#pragma once
// A teacher's days against the conditions on their shape that the engine's
// warnings, the runs and the reports measure: the sessions that must hold a
// class ("SeOcu"), the minimum of classes per day ("MnCD"), the longest run
// of consecutive classes ("MxCS"), the changes of period type ("MCTH"), the
// minimum of classes of a shift ("MnCM", "MnCT") and the least number of
// occupied mornings and afternoons ("MnMTo").

namespace generator {

constexpr int kOccupiedMissMark = 0x8000;  // CountTeacherDayMisses: the byte 178 bit 7 mark

// The amount less the teacher's unplaced classes when the run lets them still
// cover a shortfall (ParameterBlock word 16 bit 0); not below 0.
int ToleratedAmount(int amount, int unplaced);
// The unplaced classes of the teacher: all of them, or those of subjects that
// are not complementary.
int TeacherUnplacedClasses(int teacher, bool all);

// CountTeacherDayMisses: the required occupied half days (bytes 176 and 177,
// bit d per day) and whole days (byte 178, two shifts only) left without a
// class, less the tolerance; with bit 15 set when byte 178 bit 7 marks the
// condition. `required` (when given) becomes 1 when the teacher asks for any.
int CountTeacherDayMisses(int teacher, int* required);

struct DailyShortfalls {
  int minimumPerDay = 0;   // MnCD: classes missing below the minimum
  int consecutive = 0;     // MxCS: run lengths above the maximum
  int typeChanges = 0;     // MCTH: changes above the maximum, per shift
};
// The MnCD part alone: the classes missing below the minimum per day (days
// without classes forgiven up to the days the teacher may have free), less
// the tolerance.
int MinimumPerDayShortfall(int teacher);
constexpr int kAllDailyConditions = -1;
// SumTeacherDailyShortfall: the amount of one of the conditions (code 84, 86
// or 80) of DailyShortfalls; 0 for another code. With kAllDailyConditions
// `amounts` gets all three and the result is 0.
int SumTeacherDailyShortfall(int teacher, int code, DailyShortfalls* amounts = nullptr);

// MinHalfDayClassesShortfall: the classes missing below the teacher's
// minimum of the shift (0 morning, 1 afternoon), less the tolerance; 0 with
// one shift.
int MinHalfDayClassesShortfall(int teacher, int half);
// The days whose half (0 morning, 1 afternoon) holds a class of the teacher:
// any class when ParameterBlock word 155 bit 8 lets every class count, else
// the classes of subjects that are not complementary.
int CountDaysWithHalfOccupied(int teacher, int half);
// OccupiedHalfDaysShortfall ("MnMTo"): the occupied halves missing below
// the teacher's least number (byte 208: bits 0-2 mornings, 4-6 afternoons;
// no afternoons with one shift), less the tolerance with the unplaced
// classes that would count.
int OccupiedHalfDaysShortfall(int teacher, int half);
constexpr int kOccupiedHalvesShort = 0x80;
// CountOccupiedHalfDays: CountDaysWithHalfOccupied with bit 7 set when
// OccupiedHalfDaysShortfall finds halves missing.
int CountOccupiedHalfDays(int teacher, int half);

}  // namespace generator
