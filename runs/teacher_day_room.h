#pragma once
// How far a teacher's free cells on the start state let the teacher's
// daily minimum and maximum of classes be met: the classes the days still
// lack to reach the minimum, and the classes the days can still take
// before they reach the maximum.

namespace runs {

struct TeacherDayRoom {
  // The classes missing below the daily minimum, over the days the teacher
  // has to work.
  int shortfall = 0;
  // Per day the classes that still fit under the daily maximum, at most the
  // day's free cells, summed over the week.
  int underMaximum = 0;
};

// Read from the working timetable: a class that is a meeting of the
// teacher takes a cell but counts toward neither limit.
TeacherDayRoom TeacherDayRoomOf(int teacher);

}  // namespace runs
