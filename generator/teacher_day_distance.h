#pragma once
// "DistDía": the periods a teacher asks between its last class of a day and
// its first class of the next day (teacher record byte 173, bits 0-5;
// ParameterBlock word 25 bit 1 makes the first day follow the last).
namespace generator {

struct Evaluation;

// The days whose first class of the teacher stands fewer periods after its
// last class of the day before than the teacher asks; 0 when the teacher
// asks nothing or the condition is not considered.
int CountDayDistanceBreaks(int teacher);
// TeacherDayDistanceCodes: ORs 2 into the cells where the evaluated chain
// would stand too close to the teacher's classes of the day before or after.
// Nothing when the condition is switched off, the teacher asks nothing or
// the evaluation level is not below word 58.
void TeacherDayDistanceCodes(Evaluation& e, int teacher);
// FindDayDistanceBlocker: the unit of the teacher's last class of the day
// before, or of its first class of the day after, that stands closer than
// the teacher asks to the cell; 0 when none or when the condition is
// switched off.
int FindDayDistanceBlocker(int teacher, int cell);
// EvalDistClassesTeacher: over each day and the day after it (the first
// day after the last when the week wraps), both with classes, the periods
// between the teacher's last class and its next day's first class, counted
// once per group of simultaneous periods; the sum of what these distances
// fall short of the teacher's asked distance. `smallest` gets the smallest
// distance found, 48 when none.
int EvalDistClassesTeacher(int teacher, int& smallest);

}  // namespace generator
