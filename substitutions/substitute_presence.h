#pragma once
// Who is away or already covering at a date and period, looked up in every
// substitution record, and the classes that need a substitute.
#include <cstdint>

#include "model/model.h"

namespace substitutions {

// The date (with weekday) of a record; 0 when the number is no record.
std::uint32_t DateOfRecord(int record);
// 1 when an absence record other than `excluded`, of the date, leaves the
// teacher away at the period: he has a class there that its word does not
// give back to him, or, free there, a class at a totally incompatible
// period (period then becomes that one).
int IsAbsentAt(int teacher, std::uint32_t date, int& period, int excluded);
// The record (plus 0x8000 when the word is fixed) of another absent teacher
// whose word at the period, or at a totally incompatible period of it
// (period then becomes that one), names the teacher; 0 when none.
int IsSubstitutingAt(int teacher, std::uint32_t date, int& period, int excluded);
constexpr int kFixedSubstituting = 0x8000;
// The absent teacher's entry at the period when his class needs a
// substitute (not complementary, not of a substitute subject, not away on
// an excursion) and has a group that is not a multiple group; else null.
model::ConstWords NeedingClass(int absent, std::uint32_t date, int period);
// The word of the record's period names a teacher (bits 0-8 not 0).
inline bool NamesTeacher(model::ConstWords r, int period) { return model::SubstituteOf(model::PeriodWord(r, period)) != 0; }
// An absence record of the date with an absent teacher.
bool IsAbsenceOfDate(model::ConstWords r, std::uint32_t date);

// Two periods are equivalent when each is totally incompatible with the
// other and every third period is so with both or neither. The chain of a
// period runs from its first equivalent period up.
int FirstEquivalentPeriod(int period);
int NextEquivalentPeriod(int period);

}  // namespace substitutions
