#pragma once
// One shift of a teacher's day as the conditions on runs and period types
// see it.
#include <cstdint>

namespace model {

// Over periods first..last of the day row: the changes of period type between
// classes in the option's scope, and the runs of consecutive classes of
// subjects without flag 0x80 (a double period counts twice; a free class
// period not covered by its non-simultaneous set ends a run): the longest
// run and the sum of the run lengths above maxRun.
struct ShiftWalk {
  int changes = 0;
  int longest = 0;
  int runExcess = 0;
};
ShiftWalk WalkTeacherShift(int teacher, const std::int16_t* dayRow, int first, int last, int maxRun);

}  // namespace model
