#pragma once
// What the runs over units without a group share: the units they work on
// and the frame around them (undo snapshot, block elements, run flag, the
// working timetable and its release on every way out).
namespace runs {

// A simple group-less unit: valid, alone in its chain, without relations,
// naming no group and no room and one teacher.
bool IsSimpleGroupLessUnit(int unit);
// Its teacher and subject (the first entry's); 0 and -1 when none.
int TeacherOfUnit(int unit);
int SubjectOfUnit(int unit);

// Takes the undo snapshot with the action, strips the repeated block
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
  bool Build(int kind, int flags);

 private:
  bool built_ = false;
};

}  // namespace runs
