#pragma once
// Taking an element out of the rings and pairs it belongs to, before it is
// deleted (model/relations/relations.cpp).
namespace model {

// Takes a teacher out of its ring of teachers counted together (word 186);
// the walk stops after the number of teachers, so a ring broken in a file
// only loses the teacher's own link.
void UnlinkAccumulatedTeacher(int teacher);
// The member whose word 186 holds the teacher; the teacher itself when it is
// in no ring or the ring does not come back to it.
int PredecessorAccumulatedTeacher(int teacher);
// The group of the complementary ring whose link holds this group (the
// group itself when the ring does not come back to it).
int PredecessorComplementaryGroup(int group);
// Takes a group out of its complementary ring; a group alone is left.
void UnlinkComplementaryGroup(int group);
// Clears the subject's posterior-subject link and its partner's.
void UnlinkPosteriorSubject(int subject);

}  // namespace model
