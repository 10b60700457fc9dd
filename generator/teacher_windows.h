#pragma once
// The teachers' windows of the gap-removal runs: per teacher, day and
// half-day the periods into which one of the teacher's classes may be moved
// (two signed bytes, first and last, at 4 * day + 2 * half of the teacher's
// part of the working timetable's window table; first > last is an empty
// window). A teacher whose two shifts count as one has the same whole-day
// window in both halves. The runs build all windows once per cycle; while a
// routine other than 0 moves classes with placement variant 0, placing and
// removing a class keep its teacher's window current and move the gap
// allowances by the change of the window.
#include "generator/class_counters.h"

namespace generator {

struct HalfDayWindow {
  int first;
  int last;
  bool empty() const { return first > last; }
};

// The window of the teacher's half-day, computed from its classes: 1 when
// the teacher has a class there, else 0 (the window is then the half-day's
// class periods, or empty in an afternoon that follows a morning with
// classes). With twoShifts the half-day is the whole day.
int FindTeacherHalfDayRange(int teacher, int day, int half, bool twoShifts, HalfDayWindow& window);

// Rebuilds the window of every teacher, day and half-day.
void BuildTeacherWindows();

// The stored window; empty when the table holds none.
HalfDayWindow TeacherWindow(int teacher, int day, int half);

// The windows and allowances follow placing (delta +1, after the class is
// written) and removing (delta -1, after it is taken out).
void StepTeacherClassRange(int teacher, const ClassCell& c, int delta);

}  // namespace generator
