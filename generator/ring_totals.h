#pragma once
// The totals of a ring of teachers whose free mornings, free afternoons and
// complete days are taken together (teacher record word 186 names the next
// teacher of the ring, the walk ending after as many steps as there are
// teachers), with the limits the ring's first teacher sets.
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

// The ring's present free mornings (which 0) or free afternoons (which 1),
// summed over its teachers; the teacher's own without a ring.
int SumTeacherRingDayCount(int teacher, int which);
// The ring's present complete days.
int SumTeacherRingValue(int teacher);
// The teacher's limits of its ring: the least free mornings or afternoons
// (bytes 188, 189) and the most complete days (byte 190).
int GetTeacherRingMinimum(int teacher, int which);
int GetTeacherRingMaximum(int teacher);

}  // namespace generator
