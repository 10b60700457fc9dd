#pragma once
// "DistDía": the periods a teacher asks between its last class of a day and
// its first class of the next day (teacher record byte 173, bits 0-5).
namespace generator {

// The days whose first class of the teacher stands fewer periods after its
// last class of the day before than the teacher asks (the first day follows
// the last when word 25 has bit 1); 0 when the teacher asks nothing or the
// condition is not considered.
int CountDayDistanceBreaks(int teacher);

}  // namespace generator
