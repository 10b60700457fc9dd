#pragma once
// Questions about the classes of one unit with a group: who teaches it and
// which of their subjects carry a position or separation rule. A class is a
// run of entries of which only the last lists the groups (a second teacher
// or room shares the groups of the entry after it).
namespace generator {

// The teachers of the unit's classes that include the group, when the
// teacher teaches in one of them; 0 otherwise and for an invalid unit.
int CountTeachersSharingGroup(int teacher, int group, int unit);
// The subject of the first entry of position type 7 ("SG") whose class
// includes the group; -1 when none.
int FindSeparatedGroupSubject(int unit, int group);
// The separation value (2 or more) of the first entry whose class includes
// the group; 0 when none and for a multiple group.
int GetGroupSeparationValue(int unit, int group);
// Of the two subjects, the first in the unit's entries whose class includes
// the group; -1 when neither.
int FirstClassSubjectOfPair(int unit, int group, int subjectA, int subjectB);
// 1 when a class of the unit includes the group with a subject whose
// position type is not 6 ("LG"); else 0.
int HasGroupClassNotFree(int unit, int group);

}  // namespace generator
