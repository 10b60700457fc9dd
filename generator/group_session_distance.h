#pragma once
// The distance between a teacher's classes with one group in a shift
// ("Dist.Cl.Gr.Ses."): two classes of the teacher with the same group stand
// at least the teacher's limit apart, the low limit when the teacher alone
// teaches the group in both, the high limit otherwise.
namespace generator {

// CheckTeacherGroupDistanceAtSlot: 1 when another class of the teacher
// with one of the groups of its class at the cell stands closer than the
// limit allows; afterOnly looks only at the later periods.
int CheckTeacherGroupDistanceAtSlot(int teacher, int cell, bool afterOnly);

}  // namespace generator
