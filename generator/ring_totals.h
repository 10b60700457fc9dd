#pragma once
// The totals of a ring of teachers whose free mornings, free afternoons and
// complete days are taken together (teacher record word 186 names the next
// teacher of the ring), with the limits the ring's first teacher sets.
namespace generator {

struct RingTotals {
  bool ring = false;  // the teacher belongs to a ring of two or more
  int fullDays = 0;
  int freeMornings = 0;
  int freeAfternoons = 0;
  int maxFullDays = 0;        // byte 190 of the ring's first teacher
  int minFreeMornings = 0;    // byte 188
  int minFreeAfternoons = 0;  // byte 189
};
RingTotals TeacherRingTotals(int teacher);

}  // namespace generator
