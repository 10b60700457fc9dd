#pragma once
// The counters of the working timetable that one class of a placed unit
// raises and that taking it out lowers again. Placing and removing a unit
// step every counter through these functions, the placing with +1 and the
// removing with -1, so that both touch the same list; what they do besides
// (the condition tests of placing, the credits of removing) they read from
// what each step reports.
#include <cstdint>

namespace generator {

// Where a class stands: its cell, day, period and shift, the first cell of
// its day, and how often it counts (2 in a period with the double flag).
struct ClassCell {
  int cell;
  int day;
  int period;
  int shift;
  int dayStart;
  int repeats;
};
ClassCell ClassCellOf(int cell);

// A teacher's classes still to place, and its classes of non-complementary
// subjects per day and shift.
void StepTeacherPending(int teacher, int subject, const ClassCell& c, int delta);

// One repetition of a class of a subject without flag 0x80 in the shift:
// `shift` the classes of the shift, `day` those of both shifts, after a
// placing step and before a removing one.
struct ShiftCount {
  int shift;
  int day;
};
ShiftCount StepTeacherShiftClasses(int teacher, const ClassCell& c, int delta);
// The days whose shift holds exactly MxCM (morning) or MxCT (afternoon)
// classes, and the days with exactly MxCD.
int TeacherDaysAtShiftMaximum(int teacher, int shift);
int TeacherDaysAtDayMaximum(int teacher);

// One repetition of a module: the day's modules after (before) the step, or
// -1 when the class is not a module of the teacher.
int StepTeacherModules(int teacher, int subject, const ClassCell& c, int delta);
// One repetition in the partial bands (MxP1..MxP4): the bands counted (bit k).
int StepTeacherPartialBands(int teacher, int subject, const ClassCell& c, int delta);
// The global bands of the cell: the maxima counted (bits 0-3); the minima
// are stepped too.
int StepTeacherGlobalBands(int teacher, int subject, const ClassCell& c, int delta);

// A half-day or zone counter: whether the half (zone) changed between empty
// and used, whether the other half (zone) of the day has classes, and the
// counts of free halves (zones) and of full days (double extremes) after.
struct HalfStep {
  bool changed = false;
  bool otherUsed = false;
  int freeDays = 0;
  int fullDays = 0;
  int zone = -1;  // zones only: 0 first periods, 1 last periods
};
HalfStep StepTeacherHalfDay(int teacher, const ClassCell& c, int delta);
HalfStep StepTeacherZone(int teacher, const ClassCell& c, int delta);

// The same-timetable set of the teacher at the cell: the set (-1 none) and
// the teachers of the set there after the step.
struct SetStep {
  int set = -1;
  int count = 0;
};
SetStep StepSameTimetableSet(int teacher, const ClassCell& c, int delta);
// The set's free-cell budget (after the step, for the caller to adjust).
std::int16_t& SameTimetableBudget(int set);

// A group's classes still to place.
void StepGroupPending(int group, int delta);
// A group's classes of difficult subjects on the day, after the step.
int StepGroupDifficult(int group, int day, int delta);

// The meeting load and the multiple-room loads of the unit at the cell.
void StepCellLoads(int unit, int cell, int delta);

}  // namespace generator
