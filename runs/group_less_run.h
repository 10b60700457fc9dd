#pragma once
// What the runs over units without a group share: the units they work on
// and the frame around them (undo snapshot, block elements, run flag, the
// working timetable and its release on every way out).
#include <cstdint>

namespace runs {

// A simple group-less unit: valid, alone in its chain, without relations,
// naming no group and no room and one teacher.
bool IsSimpleGroupLessUnit(int unit);
// Its teacher and subject (the first entry's); 0 and -1 when none.
int TeacherOfUnit(int unit);
int SubjectOfUnit(int unit);

// The periods of the day the teacher's block of classes around the period
// is counted in: the period's shift, or the whole day for a teacher who
// works both shifts as one.
struct PeriodRange {
  int first, last;
};
PeriodRange TeacherShiftRange(int teacher, int period);

// The per-cell class counts of a multiple group's extra record in the
// working timetable (a row of CellsPerWeek bytes); null when it has none.
std::uint8_t* GroupExtraCellRow(int group);

// Whether the unit (taken as unplaced) may stand in the cell.
bool MayStandAt(int unit, int cell);

// Lets the user choose one of the elements of the kind marked in the
// element mark array, starting at `first`; below 0 when cancelled.
int ChooseMarkedElement(int kind, int first);

// Takes the undo snapshot with the action (none below 0), strips the repeated block
// elements and sets the run flag; the destructor frees the working
// timetable when it was built, clears the run flag and the current command
// and puts the block elements back.
class GroupLessRun {
 public:
  GroupLessRun(int undoAction, int command);
  ~GroupLessRun();
  GroupLessRun(const GroupLessRun&) = delete;
  GroupLessRun& operator=(const GroupLessRun&) = delete;
  // Builds the working timetable (kind and flags of BuildPlacementTables),
  // clears the gap mode when its condition is off, shows the warning about
  // groups with gaps when the data warnings are on, and resets the step
  // counters at level 2. False when the run must end.
  bool Build(int kind, int flags, bool warn = true);

 private:
  bool built_ = false;
};

}  // namespace runs
