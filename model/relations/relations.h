#pragma once
// Links between elements: tutors and co-tutors of groups, the room of each
// group, and the rings of equivalent rooms, complementary groups and linked
// teachers. Every query answers out-of-range input with its "none" value and
// every ring walk is bounded.
namespace model {

constexpr int kNoTutor = 4094;           // no tutor relation
constexpr int kTutorWithoutTeacher = 4095;  // has-tutor flag, but no teacher names the group
constexpr int kNoRoomLink = 255;
constexpr int kTutorWithoutGroup = 255;  // teacher byte 146

constexpr int kEquivalentRoomSteps = 255;
constexpr int kComplementaryGroupSteps = 254;
constexpr int kTeacherRingSteps = 512;

// Tutors.
void SetTutorGroup(int teacher, int group);
int TutorLinkOf(int index, int kind);
int NextTutorOfGroup(int group, int afterTeacher);
int CountTutorsOfGroup(int group);
int CountCoTutorSlotsOfGroup(int group);
int CountCoTutorGroups(int teacher);
int NextCoTutorOfGroup(int group, int afterTeacher);
// The next co-tutor group of the teacher after afterGroup (negative: from the
// start), as group + 1; kNoTutor when none.
int NextCoTutorGroupOf(int afterGroup, int teacher);
int CoTutorSlotOf(int teacher, int group);
int IsTutorAlsoCoTutor(int teacher, int group);
int AnyTutorAlsoCoTutor();

// Rooms of groups.
int RoomLinkOf(int index, int kind);
int NextGroupWithRoom(int room, int afterGroup);
int CountGroupsWithRoom(int room);

// Rings. The counters return the number of steps back to the start (or to a
// 0 link where that ends a ring), and the step bound + 1 when the ring does
// not close.
int NextEquivalentRoom(int room);
int CountEquivalentRoomRing(int room);
// The room whose next equivalent room is this one; the room itself when it
// is in no ring, or when the ring does not come back within the number of
// rooms (the ring check reports such a ring).
int PreviousEquivalentRoom(int room);
// Takes the room out of its ring of equivalent rooms; a ring of two ends.
void UnlinkEquivalentRoom(int room);
int NextComplementaryGroup(int group);
int CountComplementaryGroupRing(int group);
int NextSameTimetableTeacher(int teacher);
int CountSameTimetableTeacherRing(int teacher);
// The teacher whose link points to this one; the teacher itself when it has
// no link or the ring does not close within the step bound.
int PrevSameTimetableTeacher(int teacher);
void UnlinkSameTimetableTeacher(int teacher);
int NextAccumulatedTeacher(int teacher);
int CountAccumulatedTeacherRing(int teacher);

}  // namespace model
