/*
 * Answers and changes the links that element records hold to one another. Tutor, co-tutor and room
 * queries search the records of one kind for those naming a given element, and the "next" queries
 * do so in display order, so a caller can pass each result back to reach the following one. Rings
 * are chains of "next" links stored in the members themselves; finding a predecessor means walking
 * the ring round. An unlink therefore looks up both neighbours before it joins them.
 */
#include "model/relations/relations.h"

#include "model/model.h"
#include "model/relations/ring_unlinks.h"

namespace model {
namespace {

bool IsElementIndex(int index, int kind) { return index >= 0 && index < ElementCountOfKind(kind); }

bool IsTeacherIndex(int teacher) { return teacher >= 1 && teacher < ElementCountOfKind(kTeachers); }

// Walks the elements of a kind in display order from the position after
// `after` (from the start when `after` is negative) and returns the first one
// the test accepts, or -1.
template <typename Test>
int NextInOrder(int kind, int after, Test accepts) {
  const int count = ElementCountOfKind(kind);
  // The search resumes by display position and not by index, so changing the display order between
  // two calls can skip or repeat elements.
  const int start = after < 0 ? 0 : OrderPositionOf(kind, after) + 1;
  for (int position = start; position < count; ++position) {
    const int element = ElementAtOrderPosition(kind, position);
    if (accepts(element)) return element;
  }
  return -1;
}

// A teacher ring link: a value at or beyond the teacher count reads as none.
int RingLink(int next) { return next < ElementCountOfKind(kTeachers) ? next : 0; }

// Steps 1..bound from the start; stops on return to the start or, when
// zeroEnds, on a 0 link. bound + 1 when neither happens.
template <typename Next>
int CountRingSteps(int start, int bound, bool zeroEnds, Next next) {
  // A ring 3, 7, 3 gives 2 steps. With zeroEnds, an element without a link gives 1, the same as
  // one that links to itself. A walk caught in a loop that misses the start runs to the bound.
  int current = start;
  for (int step = 1; step <= bound; ++step) {
    current = next(current);
    if (current == start || (zeroEnds && current == 0)) return step;
  }
  return bound + 1;
}

// The teacher of a ring whose link holds this one; the teacher itself when
// it has no link or the ring does not close within the step bound.
int PreviousInTeacherRing(int teacher, int (*next)(int)) {
  int current = next(teacher);
  if (current == 0) return teacher;
  for (int step = 0; step < kTeacherRingSteps && current != 0; ++step) {
    const int following = next(current);
    if (following == teacher) return current;
    current = following;
  }
  return teacher;
}

// Takes a teacher out of a ring: its predecessor takes its successor (0 when
// that is the predecessor itself, the ring of two ending), its own link 0.
void UnlinkTeacherRingMember(int teacher, int (*next)(int), void (*setNext)(Record, int)) {
  const int successor = next(teacher);
  if (successor == 0) return;
  // The predecessor must be found while the teacher's own link still stands, because the search
  // follows that link.
  const int predecessor = PreviousInTeacherRing(teacher, next);
  // In a ring of two the remaining teacher would otherwise link to itself. When no predecessor is
  // found, only the teacher's own link is cleared.
  if (predecessor != teacher) setNext(TeacherRecord(predecessor), predecessor == successor ? 0 : successor);
  setNext(TeacherRecord(teacher), 0);
}

bool NamesCoTutorGroup(int teacher, int group) { return CoTutorSlotOf(teacher, group) >= 0; }

}  // namespace

void SetTutorGroup(int teacher, int group) {
  if (!IsTeacherIndex(teacher)) return;
  SetTeacherTutorGroup(TeacherRecord(teacher), group);
  // A value that is no group index is still stored with the teacher but sets no flag.
  if (IsElementIndex(group, kGroups)) SetGroupHasTutor(GroupRecord(group));
}

int TutorLinkOf(int index, int kind) {
  if (!IsElementIndex(index, kind)) return kNoTutor;
  if (kind == kTeachers) {
    const int group = TeacherTutorGroup(TeacherRecord(index));
    // The shift moves the special byte values into the range of the tutor codes: 254 becomes 4094,
    // kNoTutor, and 255 becomes 4095.
    return group < kNotATutor ? group : group + 3840;
  }
  if (kind == kGroups) return NextTutorOfGroup(index, 0);
  return kNoTutor;
}

int NextTutorOfGroup(int group, int afterTeacher) {
  const int teacher = NextInOrder(kTeachers, afterTeacher, [group](int t) {
    return t != 0 && TeacherTutorGroup(TeacherRecord(t)) == group;
  });
  if (teacher >= 0) return teacher;
  // The flag is looked at only once no further teacher is found. A walk over the tutors of a
  // flagged group thus ends with kTutorWithoutTeacher even after real tutors were returned, so a
  // loop must stop at either code.
  if (IsElementIndex(group, kGroups) && GroupHasTutor(GroupRecord(group))) return kTutorWithoutTeacher;
  return kNoTutor;
}

int CountTutorsOfGroup(int group) {
  int count = 0;
  for (int t = 1; t < ElementCountOfKind(kTeachers); ++t) {
    if (TeacherTutorGroup(TeacherRecord(t)) == group) ++count;
  }
  return count;
}

int CountCoTutorSlotsOfGroup(int group) {
  int count = 0;
  for (int t = 1; t < ElementCountOfKind(kTeachers); ++t) {
    for (int slot = 0; slot < kCoTutorSlots; ++slot) {
      // A slot holds the group index plus one, with 0 for an empty slot. Slots are counted, not
      // teachers, so a teacher who names the group twice counts twice.
      if (TeacherCoTutorPlusOne(TeacherRecord(t), slot) == group + 1) ++count;
    }
  }
  return count;
}

int CountCoTutorGroups(int teacher) {
  int count = 0;
  for (int slot = 0; slot < kCoTutorSlots; ++slot) {
    if (TeacherCoTutorPlusOne(TeacherRecord(teacher), slot) != 0) ++count;
  }
  return count;
}

int NextCoTutorOfGroup(int group, int afterTeacher) {
  const int teacher = NextInOrder(kTeachers, afterTeacher,
                                  [group](int t) { return t != 0 && NamesCoTutorGroup(t, group); });
  return teacher >= 0 ? teacher : kNoTutor;
}

int NextCoTutorGroupOf(int afterGroup, int teacher) {
  const int group = NextInOrder(kGroups, afterGroup, [teacher](int g) { return NamesCoTutorGroup(teacher, g); });
  // The result is one higher than the index, while afterGroup takes the plain index; subtract 1
  // before passing a result back in.
  return group >= 0 ? group + 1 : kNoTutor;
}

int CoTutorSlotOf(int teacher, int group) {
  for (int slot = 0; slot < kCoTutorSlots; ++slot) {
    if (TeacherCoTutorPlusOne(TeacherRecord(teacher), slot) == group + 1) return slot;
  }
  return -1;
}

int IsTutorAlsoCoTutor(int teacher, int group) {
  // Special tutor values that are no group index end here, which lets AnyTutorAlsoCoTutor pass
  // each teacher's stored value on without a test of its own.
  if (!IsElementIndex(group, kGroups)) return 0;
  return TeacherTutorGroup(TeacherRecord(teacher)) == group && NamesCoTutorGroup(teacher, group) ? 1 : 0;
}

int AnyTutorAlsoCoTutor() {
  for (int t = 1; t < ElementCountOfKind(kTeachers); ++t) {
    if (IsTutorAlsoCoTutor(t, TeacherTutorGroup(TeacherRecord(t)))) return 1;
  }
  return 0;
}

int RoomLinkOf(int index, int kind) {
  if (!IsElementIndex(index, kind)) return kNoRoomLink;
  if (kind == kGroups) return GroupRoom(GroupRecord(index));
  if (kind == kRooms) return index == 0 ? kNoRoomLink : NextGroupWithRoom(index, -1);
  return kNoRoomLink;
}

int NextGroupWithRoom(int room, int afterGroup) {
  // Room 0 stands for no room; without this test, groups that have no room would match it.
  if (room <= 0) return kNoRoomLink;
  const int group = NextInOrder(kGroups, afterGroup, [room](int g) { return GroupRoom(GroupRecord(g)) == room; });
  return group >= 0 ? group : kNoRoomLink;
}

int CountGroupsWithRoom(int room) {
  if (room == 0) return 0;
  int count = 0;
  for (int g = 0; g < ElementCountOfKind(kGroups); ++g) {
    if (GroupRoom(GroupRecord(g)) == room) ++count;
  }
  return count;
}

int NextEquivalentRoom(int room) {
  const int next = RoomEquivalentNext(RoomRecord(room));
  // Both 0 and 255 mean no link; mapping them to 0 lets the ring walks test for one value only.
  return next == 255 ? 0 : next;
}

int CountEquivalentRoomRing(int room) {
  return CountRingSteps(room, kEquivalentRoomSteps, true, NextEquivalentRoom);
}

int PreviousEquivalentRoom(int room) {
  int current = NextEquivalentRoom(room);
  if (current == 0) return room;
  for (int step = 0; step < ElementCountOfKind(kRooms) && current != 0; ++step) {
    const int next = NextEquivalentRoom(current);
    if (next == room) return current;
    current = next;
  }
  return room;
}

void UnlinkEquivalentRoom(int room) {
  const int next = NextEquivalentRoom(room);
  if (next == 0) return;
  const int previous = PreviousEquivalentRoom(room);
  // Same rule as in the teacher rings: the last room left over gets link 0 and not a link to
  // itself. This must come before the room's own link is cleared.
  if (previous != room) SetRoomEquivalentNext(RoomRecord(previous), previous == next ? 0 : next);
  SetRoomEquivalentNext(RoomRecord(room), 0);
}

int NextComplementaryGroup(int group) { return GroupComplementaryNext(GroupRecord(group)); }

// Here a 0 link does not end the walk, because group 0 is a valid member. A group that stands
// alone links to itself and gives 1.
int CountComplementaryGroupRing(int group) {
  return CountRingSteps(group, kComplementaryGroupSteps, false, NextComplementaryGroup);
}

// The stored link passes through RingLink, so a link beyond the teacher count ends the ring like 0
// does.
int NextSameTimetableTeacher(int teacher) { return RingLink(TeacherSameTimetableNext(TeacherRecord(teacher))); }

int CountSameTimetableTeacherRing(int teacher) {
  return CountRingSteps(teacher, kTeacherRingSteps, true, NextSameTimetableTeacher);
}

int PrevSameTimetableTeacher(int teacher) { return PreviousInTeacherRing(teacher, NextSameTimetableTeacher); }

void UnlinkSameTimetableTeacher(int teacher) {
  UnlinkTeacherRingMember(teacher, NextSameTimetableTeacher, SetTeacherSameTimetableNext);
}

int NextAccumulatedTeacher(int teacher) { return RingLink(TeacherSeveralNext(TeacherRecord(teacher))); }

int CountAccumulatedTeacherRing(int teacher) {
  return CountRingSteps(teacher, kTeacherRingSteps, true, NextAccumulatedTeacher);
}

int PredecessorAccumulatedTeacher(int teacher) { return PreviousInTeacherRing(teacher, NextAccumulatedTeacher); }

void UnlinkAccumulatedTeacher(int teacher) {
  UnlinkTeacherRingMember(teacher, NextAccumulatedTeacher, SetTeacherSeveralNext);
}

// Starts at the group itself, so a group standing alone is found as its own predecessor in the
// first step. A link outside the groups ends the search with the group itself.
int PredecessorComplementaryGroup(int group) {
  int current = group;
  for (int step = 0; step < kComplementaryGroupSteps; ++step) {
    const int next = NextComplementaryGroup(current);
    if (next == group) return current;
    if (!IsElementIndex(next, kGroups)) return group;
    current = next;
  }
  return group;
}

void UnlinkComplementaryGroup(int group) {
  if (!IsElementIndex(group, kGroups)) return;
  const int successor = NextComplementaryGroup(group);
  if (successor == group) return;
  const int predecessor = PredecessorComplementaryGroup(group);
  // A group leaves its ring by linking to itself, not by a 0 link.
  SetGroupComplementaryNext(GroupRecord(group), group);
  // A ring of two needs no special case: there the successor is the predecessor itself, which thus
  // ends up linked to itself, alone.
  if (predecessor != group) SetGroupComplementaryNext(GroupRecord(predecessor), successor);
}

void UnlinkPosteriorSubject(int subject) {
  if (!IsElementIndex(subject, kSubjects)) return;
  const Record r = SubjectRecord(subject);
  const int word = SubjectPosterior(r);
  // The word was read beforehand because it names the partner, whose link is cleared too, even if
  // that link points to another subject.
  SetSubjectPosterior(r, 0);
  const int partner = (word - 1) & 0xFFF;
  if (word != 0 && IsElementIndex(partner, kSubjects)) SetSubjectPosterior(SubjectRecord(partner), 0);
}

}  // namespace model
