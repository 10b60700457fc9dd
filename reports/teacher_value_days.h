#pragma once
// The day-shaped figures of the teachers' values: the least classes of a
// day with classes ("MnCD "), the longest run ("MxCS ") and the most changes
// of period type of a shift ("MCTH "), the least classes of a half day with
// classes ("MnCM ", "MnCT ") and the use of the search cells. Each figure
// carries kValueMark when the teacher's condition is broken.
#include <array>
#include <cstdint>

namespace reports {

struct DailyClassFigures {
  std::uint16_t minimumPerDay = 0;  // "MnCD "
  std::uint16_t longestRun = 0;     // "MxCS "
  std::uint16_t typeChanges = 0;    // "MCTH "
};
DailyClassFigures EvalTeacherDailyClassLimits(int teacher);

// Half 0 the mornings, 1 the afternoons; 0 with one shift.
std::uint16_t EvalTeacherHalfDayMinimum(int teacher, int half);

// Over the cells of search set 1 (set 0 here) or 2 where the teacher has a
// class: the days, the distinct periods and the cells.
std::array<std::uint16_t, 3> CountTeacherSearchCells(int teacher, int set);

}  // namespace reports
