#pragma once
// The condition columns of one teacher's row of the grid of unmet
// preferences, from the teacher's record and the working timetable's
// per-teacher tables (built with it for the editor and the engine alike).
namespace reports {

// Adds the teacher's amounts to its row of the current report grid.
void AddTeacherColumns(int teacher);

}  // namespace reports
