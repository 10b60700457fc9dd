// Tutors, rooms of groups, element rings, and the checks of multiple groups
// and multiple rooms.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/model.h"
#include "model/relations/relations.h"
#include "model/relations/relations_multiple.h"
#include "model/relations/relations_ring_checks.h"
#include "model/relations/ring_unlinks.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Counts the recorded boxes whose text begins with the given words. Boxes pile up over several
// checks in one test, so a count covers all calls since the record was last cleared; tests that
// reuse a message clear it first.
int CountStartingWith(const std::string& start) {
  int count = 0;
  for (const auto& box : platform::driver::ShownMessageBoxes()) {
    // Searching backwards from position 0 can match at the very start and nowhere else, which
    // makes this a prefix test.
    if (box.text.rfind(start, 0) == 0) ++count;
  }
  return count;
}

// The count is how many elements are added, not the total afterwards. Teachers and rooms already
// have an element 0, so the new ones start at 1; groups start at 0.
void AddElements(int kind, int count) {
  AddNumbered(kind, count, "E", "Elemento");
}

// Writes a 16-bit link straight into the teacher's record, leaving the other teachers' links
// alone, so a test can build a ring that does not close. Offset 162 holds the next teacher with
// the same timetable and 186 the next accumulated teacher.
void SetTeacherWord(int teacher, int offset, int value) { services::WriteU16(TeacherRecord(teacher) + offset, value); }

}  // namespace

TEST(Tutors, LinksAndTheirNoneValues) {
  NewSchool(5, 6, 7);
  AddElements(kGroups, 3);
  AddElements(kTeachers, 3);  // teachers 1..3 after "Sin profesor"
  // Teacher 0 stands for no teacher, so making it a tutor must change neither its own link nor the
  // group's has-tutor flag.
  SetTutorGroup(0, 1);
  EXPECT_EQ(TeacherTutorGroup(TeacherRecord(0)), kNotATutor);
  EXPECT_FALSE(GroupHasTutor(GroupRecord(1)));

  SetTutorGroup(2, 1);
  EXPECT_TRUE(GroupHasTutor(GroupRecord(1)));
  EXPECT_EQ(TutorLinkOf(2, kTeachers), 1);
  EXPECT_EQ(TutorLinkOf(1, kGroups), 2);
  EXPECT_EQ(NextTutorOfGroup(1, 2), kTutorWithoutTeacher);  // none after teacher 2, flag set
  EXPECT_EQ(CountTutorsOfGroup(1), 1);

  SetTutorGroup(3, kTutorWithoutGroup);
  EXPECT_EQ(TutorLinkOf(3, kTeachers), 4095);
  EXPECT_EQ(TutorLinkOf(1, kTeachers), 4094);  // 254: not a tutor
  // Teacher 9 does not exist and group 0 has no tutor; both give the same none value, so a caller
  // cannot tell a bad index from a missing link here.
  EXPECT_EQ(TutorLinkOf(9, kTeachers), kNoTutor);
  EXPECT_EQ(TutorLinkOf(0, kGroups), kNoTutor);

  GroupRecord(0)[145] |= 0x02;  // has-tutor flag, but no teacher names it
  EXPECT_EQ(NextTutorOfGroup(0, 0), kTutorWithoutTeacher);
}

TEST(Tutors, CoTutors) {
  NewSchool(5, 6, 7);
  AddElements(kGroups, 3);
  AddElements(kTeachers, 2);
  // Co-tutor slots start at byte 202 and store group + 1, which leaves 0 free to mean an empty
  // slot. Slot 1 of teacher 1 stays empty, so the counts and searches must step over a gap.
  TeacherRecord(1)[202] = 3;  // group 2
  TeacherRecord(1)[204] = 1;  // group 0
  TeacherRecord(2)[203] = 3;
  EXPECT_EQ(CountCoTutorGroups(1), 2);
  EXPECT_EQ(CountCoTutorSlotsOfGroup(2), 2);
  // Group 0 is stored as 1 in byte 204, which is slot 204 - 202 = 2. A teacher without that group
  // gives -1, since 0 is a valid slot.
  EXPECT_EQ(CoTutorSlotOf(1, 0), 2);
  EXPECT_EQ(CoTutorSlotOf(2, 0), -1);
  // The walk takes a plain group index but returns group + 1, and goes by group number, not by
  // slot: after -1 comes group 0 from slot 2, then group 2 from slot 0. Subtract 1 from a result
  // before passing it back in.
  EXPECT_EQ(NextCoTutorGroupOf(-1, 1), 1);  // group 0, as group + 1
  EXPECT_EQ(NextCoTutorGroupOf(0, 1), 3);
  EXPECT_EQ(NextCoTutorGroupOf(2, 1), kNoTutor);
  EXPECT_EQ(NextCoTutorOfGroup(2, 1), 2);
  EXPECT_EQ(AnyTutorAlsoCoTutor(), 0);
  // Teacher 1 already has group 0 in a co-tutor slot; becoming its tutor as well creates the
  // double role that both checks look for.
  SetTutorGroup(1, 0);
  EXPECT_EQ(IsTutorAlsoCoTutor(1, 0), 1);
  EXPECT_EQ(AnyTutorAlsoCoTutor(), 1);
}

TEST(GroupRooms, LinksBothWays) {
  NewSchool(5, 6, 7);
  AddElements(kRooms, 2);  // rooms 1, 2
  AddElements(kGroups, 3);
  // The link is stored in the group alone. Asked from the room's side, the answer comes from
  // searching the groups: room 2 gives group 0 first, then group 2, then 255 for none.
  SetGroupRoom(GroupRecord(0), 2);
  SetGroupRoom(GroupRecord(2), 2);
  EXPECT_EQ(RoomLinkOf(0, kGroups), 2);
  EXPECT_EQ(RoomLinkOf(1, kGroups), 255);
  EXPECT_EQ(RoomLinkOf(2, kRooms), 0);
  EXPECT_EQ(NextGroupWithRoom(2, 0), 2);
  EXPECT_EQ(NextGroupWithRoom(2, 2), 255);
  // Room 0 means no room, so it has no groups even though group 1 is without a room. Room 7 does
  // not exist and gives 255 too.
  EXPECT_EQ(RoomLinkOf(0, kRooms), 255);
  EXPECT_EQ(RoomLinkOf(7, kRooms), 255);
  EXPECT_EQ(CountGroupsWithRoom(2), 2);
  EXPECT_EQ(CountGroupsWithRoom(0), 0);
}

TEST(Rings, WalksAreBounded) {
  NewSchool(5, 6, 7);
  AddElements(kRooms, 3);
  // A next link of 255 ends the walk at once, so the room counts as a ring of one.
  RoomRecord(1)[146] = 255;
  EXPECT_EQ(CountEquivalentRoomRing(1), 1);
  RoomRecord(1)[146] = 2;
  RoomRecord(2)[146] = 1;
  EXPECT_EQ(CountEquivalentRoomRing(1), 2);
  RoomRecord(2)[146] = 3;
  RoomRecord(3)[146] = 2;  // 1 -> 2 -> 3 -> 2 ...: never back to 1
  // A walk that stops only on meeting its start would loop forever between 2 and 3. The bound ends
  // it, and the result 256 is that bound's mark, not a number of rooms.
  EXPECT_EQ(CountEquivalentRoomRing(1), 256);

  AddElements(kGroups, 2);
  GroupRecord(0)[177] = 1;
  GroupRecord(1)[177] = 1;
  EXPECT_EQ(CountComplementaryGroupRing(1), 1);
  // Group 0 leads to group 1, which names itself, so the walk cannot return to 0 and runs to its
  // bound. Started from group 1, the same links form a proper ring of one.
  EXPECT_EQ(CountComplementaryGroupRing(0), 255);

  AddElements(kTeachers, 3);
  SetTeacherWord(1, 186, 2);
  SetTeacherWord(2, 186, 900);  // beyond the teachers: read as 0
  EXPECT_EQ(NextAccumulatedTeacher(2), 0);
  EXPECT_EQ(CountAccumulatedTeacherRing(1), 2);
  SetTeacherWord(2, 186, 3);
  SetTeacherWord(3, 186, 2);
  // Teachers 2 and 3 now name each other and 1 is left outside, so the walk from 1 ends at the
  // bound for teachers, which is larger than those for rooms and groups.
  EXPECT_EQ(CountAccumulatedTeacherRing(1), 513);
}

TEST(Rings, UnlinkingSameTimetableTeachers) {
  NewSchool(5, 6, 7);
  AddElements(kTeachers, 3);
  SetTeacherWord(1, 162, 2);
  SetTeacherWord(2, 162, 1);
  EXPECT_EQ(PrevSameTimetableTeacher(1), 2);
  // Taking one teacher out of a ring of two leaves a single teacher, whose link must become 0 as
  // well and not point to itself.
  UnlinkSameTimetableTeacher(1);
  EXPECT_EQ(NextSameTimetableTeacher(1), 0);
  EXPECT_EQ(NextSameTimetableTeacher(2), 0);

  SetTeacherWord(1, 162, 2);
  SetTeacherWord(2, 162, 3);
  SetTeacherWord(3, 162, 1);
  EXPECT_EQ(CountSameTimetableTeacherRing(2), 3);
  // The predecessor has to be found before the link is cleared: 1 takes over 2's next, giving 1 ->
  // 3 -> 1, and 2 is left with 0.
  UnlinkSameTimetableTeacher(2);
  EXPECT_EQ(NextSameTimetableTeacher(1), 3);
  EXPECT_EQ(NextSameTimetableTeacher(3), 1);
  EXPECT_EQ(NextSameTimetableTeacher(2), 0);
  // A teacher that nobody links to is its own predecessor.
  EXPECT_EQ(PrevSameTimetableTeacher(2), 2);

  SetTeacherWord(1, 162, 2);
  SetTeacherWord(2, 162, 2);  // an open ring: the walk stops at its bound
  EXPECT_EQ(PrevSameTimetableTeacher(1), 1);
}

TEST(Rings, AGroupLeavesItsComplementaryRingEvenWhenTheRingIsBroken) {
  NewSchool(5, 6, 7);
  AddElements(kGroups, 4);
  for (auto [g, next] : {std::pair{0, 1}, {1, 2}, {2, 0}}) SetGroupComplementaryNext(GroupRecord(g), next);
  // A group outside any ring names itself, where a teacher would hold 0, because 0 is a real group
  // index.
  UnlinkComplementaryGroup(1);
  EXPECT_EQ(NextComplementaryGroup(0), 2);
  EXPECT_EQ(NextComplementaryGroup(2), 0);
  EXPECT_EQ(NextComplementaryGroup(1), 1);
  // 0 -> 1 -> 2 -> 1 ...: the walk never comes back to 0 and ends at its
  // bound; 0 still names itself afterwards, the rest is left to the check.
  for (auto [g, next] : {std::pair{0, 1}, {1, 2}, {2, 1}}) SetGroupComplementaryNext(GroupRecord(g), next);
  // With no group leading back to 0, the search gives the group itself. Unlinking then writes to
  // group 0 alone and leaves 1 and 2 linked to each other.
  EXPECT_EQ(PredecessorComplementaryGroup(0), 0);
  UnlinkComplementaryGroup(0);
  EXPECT_EQ(NextComplementaryGroup(0), 0);
  EXPECT_EQ(NextComplementaryGroup(1), 2);
  EXPECT_EQ(NextComplementaryGroup(2), 1);
}

TEST(RingChecks, BrokenRingsAreResetAndReported) {
  NewSchool(5, 6, 7);
  AddElements(kTeachers, 3);
  SetTeacherWord(1, 162, 2);
  SetTeacherWord(2, 162, 1);
  EXPECT_EQ(CheckTeacherRings(), 1);
  SetTeacherWord(2, 162, 3);  // 1 -> 2 -> 3 -> 0
  EXPECT_EQ(CheckTeacherRings(), 0);
  // One broken ring gives one message, yet the links of all the teachers are cleared, not just
  // those of the teacher where the walk failed.
  EXPECT_EQ(CountStartingWith("Error en horarios iguales"), 1);
  for (int t = 0; t < 4; ++t) EXPECT_EQ(NextSameTimetableTeacher(t), 0);

  platform::driver::ClearShownMessageBoxes();
  // The earlier check has emptied the same-timetable links, so this open link from 3 to 1 is the
  // sole reason for the failure.
  SetTeacherWord(3, 186, 1);
  EXPECT_EQ(CheckTeacherRings(), 0);
  EXPECT_EQ(CountStartingWith("Error en el campo Varios prof."), 1);

  AddElements(kRooms, 3);
  RoomRecord(1)[146] = 2;
  RoomRecord(2)[146] = 1;
  // The ring 1 -> 2 -> 1 closes, but equivalent rooms must also agree on byte 147. The
  // disagreement alone brings both messages and resets the links to 0.
  RoomRecord(1)[147] = 3;  // different associated multiple rooms
  EXPECT_EQ(CheckEquivalentRoomRings(), 0);
  EXPECT_EQ(CountStartingWith("Aulas equivalentes deben"), 1);
  EXPECT_EQ(CountStartingWith("Error en aulas equivalentes"), 1);
  EXPECT_EQ(RoomRecord(1)[146], 0);

  AddElements(kGroups, 3);
  // Group 0 names group 1, while 1 holds 255 for no link, so the union does not lead back. The
  // repair writes 255 and not 0, which would name group 0.
  GroupRecord(0)[146] = 1;
  GroupRecord(1)[146] = 255;
  EXPECT_EQ(CheckLinkedGroups(), 0);
  EXPECT_EQ(GroupRecord(0)[146], 255);
  EXPECT_EQ(CountStartingWith("Error en uniones de evaluación"), 1);
}

TEST(RingChecks, ComplementaryRingThatDoesNotCloseResetsEveryGroupSilently) {
  NewSchool(5, 6, 7);
  AddElements(kGroups, 3);
  // Naming oneself is the valid state of an unlinked group, so group 2 passes the first check
  // while 0 and 1 form a pair.
  for (int g = 0; g < 3; ++g) GroupRecord(g)[177] = static_cast<std::uint8_t>(g);
  GroupRecord(0)[177] = 1;
  GroupRecord(1)[177] = 0;
  EXPECT_EQ(CheckComplementaryGroupRings(), 1);
  EXPECT_EQ(NextComplementaryGroup(0), 1);
  GroupRecord(1)[177] = 2;  // 0 -> 1 -> 2 -> 2 never comes back to 0
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(CheckComplementaryGroupRings(), 0);
  for (int g = 0; g < 3; ++g) EXPECT_EQ(NextComplementaryGroup(g), g);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

// The record at position p holds the index of the element shown there, not the position of element
// p. A valid order names each element once. Rooms {1, 0, 2, 3} and teachers {2, 1, 0, 3} are full
// permutations and still fail, because element 0 of those kinds must stay first; subjects {2, 0,
// 1} may move theirs. The other two cases fail on a repeated index and on index 5 among three
// groups.
TEST(RingChecks, BrokenOrdersBecomeTheIdentityWithTheirKindsMessage) {
  struct Case {
    int kind;
    std::vector<int> order;  // element shown at each position
    const char* message;     // nullptr: the order is valid
  };
  const Case cases[] = {
      {kRooms, {1, 0, 2, 3}, "Error en orden de aulas"},
      {kTeachers, {2, 1, 0, 3}, "Error en orden de profesores"},
      {kSubjects, {0, 0, 1}, "Error en orden de asignaturas"},
      {kGroups, {0, 5, 1}, "Error en orden de grupos"},
      {kSubjects, {2, 0, 1}, nullptr},
  };
  for (const Case& c : cases) {
    NewSchool(5, 6, 7);
    const int count = static_cast<int>(c.order.size());
    // Rooms and teachers start with an element 0, so only the difference is added and the total
    // matches the length of the order.
    AddElements(c.kind, count - ElementCountOfKind(c.kind));
    // The low 12 bits hold the element index and the top four are flags; 0x1000 is set to show
    // that a repair rewrites the index alone.
    for (int p = 0; p < count; ++p) SetOrderWord(ElementRecordAt(c.kind, p), 0x1000 | c.order[p]);
    platform::driver::ClearShownMessageBoxes();
    EXPECT_EQ(CheckElementOrders(), c.message == nullptr ? 1 : 0) << c.kind;
    // A valid order is tested against the words common to these messages, so an error of any of
    // the four kinds would be noticed.
    EXPECT_EQ(CountStartingWith(c.message == nullptr ? "Error en orden" : c.message), c.message == nullptr ? 0 : 1);
    for (int p = 0; p < count; ++p) {
      EXPECT_EQ(ElementAtOrderPosition(c.kind, p), c.message == nullptr ? c.order[p] : p) << c.kind << " " << p;
      EXPECT_EQ(OrderWord(ElementRecordAt(c.kind, p)) & 0xF000, 0x1000);  // the flag bits stay
    }
  }
}

TEST(MultipleRooms, TwoRoomsNamingOneLargerRoom) {
  NewSchool(5, 6, 7);
  AddElements(kRooms, 5);  // rooms 1..5
  for (int r : {3, 4, 5}) RoomRecord(r)[150] = 2;
  RoomRecord(3)[151] = 5;
  RoomRecord(4)[151] = 5;
  int flags = 15;
  // Six rooms, counting room 0, plus three multiple rooms of 2 rows each: 6 + 3 x 2 = 12.
  EXPECT_EQ(CheckMultipleRooms(&flags), 6 + 6);
  // A larger room may be named by one smaller room. Room 4 keeps the link and room 3 loses it,
  // with 0 meaning no larger room.
  EXPECT_EQ(RoomNextLarger(RoomRecord(3)), 0);
  EXPECT_EQ(RoomNextLarger(RoomRecord(4)), 5);
  EXPECT_EQ(CountStartingWith("Error en menor que de aulas"), 1);
  EXPECT_TRUE(flags & kFlagChainLink);
}

TEST(MultipleRooms, ChainChecksAndRoomRepairs) {
  NewSchool(5, 6, 7);
  AddElements(kRooms, 4);
  // Room 1 names room 2 as its larger one, so their class limits add up along the chain: 200 + 100
  // = 300 is too many.
  RoomRecord(1)[150] = 200;
  RoomRecord(2)[150] = 100;
  RoomRecord(1)[151] = 2;
  RoomRecord(2)[152] = 1;                  // another sharing mode
  SetGridMark(AvailabilityGrid(RoomRecord(2)), 0, 0, kMarkNo);  // cells differ
  RoomRecord(3)[151] = 4;                  // an ordinary room may not be smaller
  int flags = 0;
  CheckMultipleRooms(&flags);
  EXPECT_EQ(CountStartingWith("La suma de máximas clases"), 1);
  EXPECT_EQ(CountStartingWith("Un aula múltiple y sus mayores deben tener"), 1);
  EXPECT_EQ(CountStartingWith("Un aula múltiple y sus mayores deben compartir"), 1);
  EXPECT_EQ(RoomNextLarger(RoomRecord(3)), 0);
  const auto& boxes = platform::driver::ShownMessageBoxes();
  bool repaired = false;
  // This sentence stands inside a longer text, so the prefix count cannot find it and the whole
  // text is searched.
  for (const auto& box : boxes) repaired = repaired || box.text.find("Se quitará menor y mayor.") != std::string::npos;
  EXPECT_TRUE(repaired);
  // The mask keeps the failure flags: the three chain faults appear, and the repair of room 3 adds
  // none.
  EXPECT_EQ(flags & kRoomCheckFailureFlags, kFlagChainSum | kFlagChainCells | kFlagChainSharing);
}

TEST(MultipleGroups, TooManyRowsStopsTheChecks) {
  NewSchool(5, 6, 7);
  AddElements(kGroups, 254);
  for (int g = 0; g < 254; ++g) {
    MakeMultipleGroup(g, 5);
    GroupRecord(g)[147] = 48;
  }
  GroupRecord(253)[145] = 0x04;  // would warn with 97 if it were checked
  int flags = 0;
  // The total starts at the 254 groups and grows by 5 for each multiple group. After 205 groups it
  // is 254 + 1,025 = 1,279; the next makes 1,284 and ends the count, so the remaining groups are
  // not added.
  EXPECT_EQ(CheckMultipleGroups(&flags), 254 + 206 * 5);
  EXPECT_EQ(CountStartingWith("Demasiados grupos múltiples"), 1);
  EXPECT_EQ(CountStartingWith("Grupos múltiples no tienen horas"), 0);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
}

TEST(MultipleGroups, OneGroupRepairs) {
  NewSchool(5, 6, 7);
  AddElements(kGroups, 2);
  GroupRecord(0)[149] = 3;  // ordinary group with a stale extra record number
  int flags = 0;
  EXPECT_EQ(CheckMultipleGroup(0, &flags), 0);
  EXPECT_EQ(GroupRecord(0)[149], 0);
  GroupRecord(1)[148] = 3;
  GroupRecord(1)[149] = 4;  // names an extra record the array does not hold
  // The result is the 3 read before the repair, although the group's byte is 0 afterwards.
  EXPECT_EQ(CheckMultipleGroup(1, &flags), 3);
  EXPECT_EQ(GroupRecord(1)[148], 0);
  EXPECT_EQ(CountStartingWith("Error en datos de grupos múltiples"), 2);
}

TEST(MultipleGroups, GroupsInAllUnitsOfAGroup) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  AddElements(kGroups, 3);
  SetUnits({UnitSpec(0x0FE, {{0, s, 0, {0, 1}}}), UnitSpec(0x0FE, {{0, s, 0, {0}}, {0, s, 0, {1, 2}}}),
            UnitSpec(0x0FE, {{0, s, 0, {2}}})});
  std::uint8_t counts[3] = {};
  // Group 0 is in units 1 and 2. Group 1 is in both, though in another pair in the second, so what
  // counts is sharing the unit. Group 2 shares one of the two, and its count is put back to 0
  // rather than left at 1. Group 0 has a count of its own but is left out of the result.
  EXPECT_EQ(CountGroupsInAllUnitsOf(0, counts), 1);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(counts[2], 0);
  EXPECT_EQ(CountGroupsInAllUnitsOf(2, counts), 0);  // group 1 shares only one unit of 2
}

// Groups met only in units of g: a half group always with its whole group
// is counted, one that has a unit without g is not; a g in no unit counts
// nothing and leaves 1 for the groups in no unit.
TEST(MultipleGroups, GroupsOnlyInUnitsOfAGroup) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  AddElements(kGroups, 5);  // 0 whole, 1 half always with 0, 2 also alone, 3 in no unit, 4 alone
  SetUnits({UnitSpec(0x0FE, {{0, s, 0, {0, 1}}}), UnitSpec(0x0FE, {{0, s, 0, {0}}, {0, s, 0, {1, 2}}}),
            UnitSpec(0x0FE, {{0, s, 0, {2}}}), UnitSpec(0x0FE, {{0, s, 0, {4}}})});
  std::uint8_t counts[5] = {};
  EXPECT_EQ(CountGroupsOnlyWith(0, counts), 1);
  EXPECT_EQ(std::vector<int>(counts, counts + 5), (std::vector<int>{2, 2, 0, 0, 0}));
  // The same array is passed again still holding the 2s of the first call, so the method must
  // reset it before counting.
  EXPECT_EQ(CountGroupsOnlyWith(3, counts), 0);
  EXPECT_EQ(std::vector<int>(counts, counts + 5), (std::vector<int>{0, 0, 0, 1, 0}));
}

TEST(MultipleGroups, CellsAndHoursOfAPairOfGroups) {
  NewSchool(5, 6, 7);
  AddElements(kGroups, 2);
  EXPECT_EQ(CountCellsFreeForEither(0, 1), 30);
  EXPECT_EQ(CompareGroupPairHours(0, 2), 0);  // an index equal to the group count
  EXPECT_EQ(CompareGroupPairHours(-1, 0), 0);
  // The low 16 bits of the result hold the cells free for either group, so the test masks off the
  // upper half.
  EXPECT_EQ(CompareGroupPairHours(0, 1) & 0xFFFF, 30);
}

TEST(MultipleGroups, HoursOfTheGroupsOfAMultipleGroup) {
  NewSchool(5, 6, 7);  // 30 cells, all free
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  AddElements(kGroups, 3);  // g 0, h 1 always with g, p 2 the partner named by h
  // The partner is stored as group + 1, so 3 names group 2.
  GroupRecord(1)[152] = 3;
  SetUnits({UnitSpec(0x0FE, {{0, s, 0, {0, 1}}}), UnitSpec(0x0FE, {{0, s, 0, {0, 1}}})});
  const std::int16_t totals[3] = {2, 2, 28};
  EXPECT_EQ(MultipleGroupHoursMismatch(0, 5, 2, totals, 6), 0);  // 2 + 28 = 30 free cells
  EXPECT_EQ(MultipleGroupHoursMismatch(0, 5, 1, totals, 6), 1);
  EXPECT_EQ(MultipleGroupHoursMismatch(0, 2, 2, totals, 6), 0);  // nothing left to assign
  EXPECT_EQ(MultipleGroupHoursMismatch(2, 5, 1, totals, 6), 1);  // p is in no unit
  EXPECT_EQ(MultipleGroupHoursMismatch(7, 5, 1, totals, 6), 0);
  // A nonzero word here turns the mismatch off: the same arguments gave 1 above.
  services::WriteU16(GroupRecord(0) + 178, 1);
  EXPECT_EQ(MultipleGroupHoursMismatch(0, 5, 1, totals, 6), 0);
}

TEST(MultipleRooms, TooManyRoomRows) {
  NewSchool(5, 6, 7);
  AddElements(kRooms, 254);  // 255 rooms with room 0
  for (int r = 1; r < 255; ++r) RoomRecord(r)[150] = 5;
  int flags = 0;
  // 255 + 206 x 5 = 1,285 passes 1,280 at room 206; later rooms are not added.
  EXPECT_EQ(CheckMultipleRooms(&flags), 255 + 206 * 5);
  // The limit itself is allowed: 205 multiple rooms make 255 + 1,025 = 1,280 exactly, and the
  // error comes with the next one.
  EXPECT_EQ(CountStartingWith("Demasiadas aulas múltiples"), 1);
  EXPECT_TRUE(flags & kFlagTooManyRooms);
}
