#pragma once
// Taking an element out of the rings and pairs it belongs to, before it is
// deleted (model/relations/relations.cpp).
namespace model {

void UnlinkAccumulatedTeacher(int teacher);
// The group of the complementary ring whose link holds this group (the
// group itself when the ring does not come back to it).
int PredecessorComplementaryGroup(int group);
// Takes a group out of its complementary ring; a group alone is left.
void UnlinkComplementaryGroup(int group);
// Clears the subject's posterior-subject link and its partner's.
void UnlinkPosteriorSubject(int subject);

}  // namespace model
