#pragma once
// Runs of a teacher's classes in a row around a period of a shift: classes of
// one subject (the subject's maximum repetition) and classes of
// complementary subjects (the teacher's "MxCoS").
#include <cstdint>

namespace generator {

// 1 when the run of the teacher's classes of `subject` around the period
// (this class included) is longer than `maximum`; no test when the maximum is
// 0 or not below the periods of the shift.
int CheckSubjectRepetition(int subject, int maximum, int teacher, const std::int16_t* dayRow, int period, int shift);
// 1 when the run of the teacher's complementary classes around the period is
// longer than the teacher's maximum of consecutive complementary classes.
int CheckComplementaryRun(int teacher, const std::int16_t* dayRow, int period, int shift);

}  // namespace generator
