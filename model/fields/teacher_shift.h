#pragma once
// Whether a teacher works in the mornings, the afternoons or both.
namespace model {

constexpr int kMorningTeacher = 0;
constexpr int kAfternoonTeacher = 1;
constexpr int kUndeterminedTeacher = 2;
constexpr int kMorningAndAfternoonTeacher = 3;

// From the teacher's units of each timetable type (the totals buffer and
// the per-teacher type table, when the data window keeps them) and, when
// they do not decide, from its free cells in each half of the day. A school
// day of one shift, or no such teacher, gives kMorningTeacher.
int TeacherShiftKind(int teacher);

}  // namespace model
