#pragma once
// A teacher's days against the conditions on their shape that the engine's
// warnings, the runs and the reports measure: the sessions that must hold a
// class ("SeOcu"), the minimum of classes per day ("MnCD"), the longest run
// of consecutive classes ("MxCS") and the changes of period type ("MCTH").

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
DailyShortfalls TeacherDailyShortfalls(int teacher);
// The MnCD part alone: the classes missing below the minimum per day (days
// without classes forgiven up to the days the teacher may have free), less
// the tolerance.
int MinimumPerDayShortfall(int teacher);
// SumTeacherDailyShortfall: the amount of one of the conditions (code 84, 86
// or 80) of TeacherDailyShortfalls; 0 for another code.
int SumTeacherDailyShortfall(int teacher, int code);

}  // namespace generator
