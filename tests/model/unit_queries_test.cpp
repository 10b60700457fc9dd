// Selection criteria on one unit, where elements stand in it, its row in the
// units list, large units and the equal-units warning.
#include <gtest/gtest.h>

#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "model/model.h"
#include "model/lists/unit_queries.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Element numbers of the small school. The tests put a and b in the subject place of an entry, g
// and h among the groups, and t1 and t2 in the teacher place.
struct QuerySchool {
  int a, b, g, h, room, t1, t2;
};

QuerySchool MathAndLanguageSchool() { return NewSmallSchoolAs<QuerySchool>("LEN", "Lengua"); }

}  // namespace

// The result is the number of entries that match. Criteria on the whole unit, such as its
// placement, count each entry: 3 for unit 1 and 1 for unit 2.
TEST(UnitCriteria, EntryAndGroupLevels) {
  const QuerySchool s = MathAndLanguageSchool();
  SetUnits({UnitSpec(0x0FE, {{0, s.a, s.t1, {}}, {0, s.b, s.t2, {}}, {s.room, s.a, 0, {s.g}}}),
            UnitSpec(0x0203, {{s.room, s.b, s.t1, {s.h, s.g}}}), UnitSpec(0x0FE, {{0, s.a, s.t1, {}}, {0, s.b, s.t2, {s.g}}})});
  struct Case {
    int unit, code;
    std::uint32_t value;
    int expected;
  };
  // A value with a high word of s.b + 1 matches both subjects. Placement 0x0203 is day 2 and
  // period 3, so with six periods a day its cell is 2 * 6 + 3 = 15. Unit 9 does not exist and
  // gives 0.
  const Case cases[] = {
      {3, 0, static_cast<std::uint32_t>(s.a), 1},
      {3, 0, static_cast<std::uint32_t>(s.a + (s.b + 1) * 65536), 2},
      {1, 0, static_cast<std::uint32_t>(s.a), 2},
      {1, 0, static_cast<std::uint32_t>(s.a + (s.b + 1) * 65536), 3},
      {1, 3, static_cast<std::uint32_t>(s.t2), 1},
      {1, 2, static_cast<std::uint32_t>(s.room), 1},
      {1, 1, static_cast<std::uint32_t>(s.g), 3},  // two entries without groups share G's list
      {1, 1, static_cast<std::uint32_t>(s.h), 0},
      {2, 1, static_cast<std::uint32_t>(s.h), 1},
      {1, 26, 254, 3},           // unplaced: only 254 matches
      {1, 26, 0x000, 0},
      {2, 26, 0x200, 1},         // day 2
      {2, 26, 254, 0},
      {2, 28, 3, 1},             // period 3
      {2, 28, 0x10004, 1},       // period <= 4
      {2, 28, 0x20005, 0},       // period >= 5
      {1, 28, 254, 3},           // unplaced: p = q = 0
      {2, 27, 2 * 6 + 3, 1},     // its cell
      {2, 27, (2 * 6 + 4) << 8 | 0xFF, 1},  // cell + 1 in the second byte
      {1, 8, 1, 3},
      {1, 4, 0, 0},
      {1, 100, 0, 0},
      {1, 30, 0, 3},             // other codes of 6..79 count every entry
      {9, 0, static_cast<std::uint32_t>(s.a), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetUnitFieldByKind(c.unit, c.code, c.value), c.expected) << "unit " << c.unit << " code " << c.code
                                                                       << " value " << c.value;
  }
}

TEST(UnitCriteria, ChainLengthAndSubjectFields) {
  const QuerySchool s = MathAndLanguageSchool();
  SubjectRecord(s.a)[145] = 0x04 | 0x80;  // complementary, flag 7
  // One lesson of two periods and one of a single period, which gives the 3 weekly periods and the
  // two lessons checked below.
  SetSubjectFormat(SubjectRecord(s.a), 0, 2);
  SetSubjectFormat(SubjectRecord(s.a), 1, 1);
  SubjectRecord(s.b)[156] = 3;
  SetSubjectPosterior(SubjectRecord(s.b), 0x8000 | 0x4000 | 1);
  services::WriteU16(SubjectRecord(s.b) + 166, 4);  // course 4
  // The links run 1, 2, 3, 4 and back to 1, so the chain has four units from wherever it is
  // entered.
  SetUnits({UnitSpec(0x0FE, {{0, s.a, s.t1, {s.g}}}, 0, 2), UnitSpec(0x0FE, {{0, s.b, s.t1, {s.g}}}, 0, 3),
            UnitSpec(0x0FE, {{0, s.a, s.t1, {s.g}}}, 0, 4), UnitSpec(0x0FE, {{0, s.b, s.t1, {s.g}}}, 0, 1)});
  // The high word picks the comparison: 1 for at most, 2 for at least, 0 for equal. With four
  // units, "at most 3" fails and "at least 3" holds.
  EXPECT_EQ(GetUnitFieldByKind(1, 8, 0x10003), 0);  // 4 units > 3
  EXPECT_EQ(GetUnitFieldByKind(1, 8, 0x20003), 1);
  EXPECT_EQ(GetUnitFieldByKind(1, 8, 4), 1);
  EXPECT_EQ(GetUnitFieldByKind(1, 6, 3), 1);   // 2 + 1 weekly periods
  EXPECT_EQ(GetUnitFieldByKind(1, 31, 2), 1);  // two lessons
  EXPECT_EQ(GetUnitFieldByKind(1, 24, 1), 1);
  EXPECT_EQ(GetUnitFieldByKind(2, 24, 1), 0);
  // The value 0 asks for subjects without the flag, so it matches where 1 does not.
  EXPECT_EQ(GetUnitFieldByKind(2, 24, 0), 1);
  EXPECT_EQ(GetUnitFieldByKind(1, 42, 1), 1);
  EXPECT_EQ(GetUnitFieldByKind(2, 45, 3), 1);
  EXPECT_EQ(GetUnitFieldByKind(2, 45, 12), 1);  // "Anterior", hora: 8 + 3 + 1
  EXPECT_EQ(GetUnitFieldByKind(2, 48, 4), 1);
  EXPECT_EQ(GetUnitFieldByKind(1, 48, 4), 0);
  // Codes 124 and 125 do not look at the same elements: the level set here on the group is found
  // by 125 only.
  GroupRecord(s.g)[kLevelByteOffset] = 5;
  EXPECT_EQ(GetUnitFieldByKind(1, 125, 5), 1);
  EXPECT_EQ(GetUnitFieldByKind(1, 124, 5), 0);
  EXPECT_EQ(ElementHasLevelOrType(125, 5, 7), 0);  // out of range
}

TEST(UnitCriteria, RoomsOfAMultipleRoom) {
  const QuerySchool s = MathAndLanguageSchool();
  const int small = AddElement(kRooms, "A2", "Aula 2");
  const int big = AddElement(kRooms, "GIM", "Gimnasio");
  const int assoc = AddElement(kRooms, "A3", "Aula 3");
  RoomRecord(small)[150] = 1;
  RoomRecord(big)[150] = 2;
  // The record of A2 names GIM in byte 151 and that of A3 names it in byte 147. The criteria
  // follow these two links in different ways.
  RoomRecord(small)[151] = static_cast<std::uint8_t>(big);
  RoomRecord(assoc)[147] = static_cast<std::uint8_t>(big);
  SetUnits({UnitSpec(0x0FE, {{assoc, s.a, s.t1, {s.g}}}), UnitSpec(0x0FE, {{big, s.a, s.t1, {s.g}}})});
  // Unit 1 uses A3 and not GIM, yet counts for GIM because A3 is tied to it.
  EXPECT_EQ(GetUnitFieldByKind(1, 56, static_cast<std::uint32_t>(big)), 1);  // through the association
  EXPECT_EQ(GetUnitFieldByKind(1, 56, static_cast<std::uint32_t>(small)), 0);
  // With bit 16 set the search goes from A2 to GIM, and so finds both units: unit 1 through A3 and
  // unit 2 directly. The same search without the bit finds nothing.
  EXPECT_EQ(GetUnitFieldByKind(1, 56, 0x10000u | static_cast<std::uint32_t>(small)), 1);
  EXPECT_EQ(GetUnitFieldByKind(2, 56, 0x10000u | static_cast<std::uint32_t>(small)), 1);
  // The school's first room has no link to GIM, so bit 16 alone does not make a match.
  EXPECT_EQ(GetUnitFieldByKind(2, 56, 0x10000u | static_cast<std::uint32_t>(s.room)), 0);
}

TEST(UnitEntries, PositionsOfTeachersSubjectsAndGroups) {
  const QuerySchool s = MathAndLanguageSchool();
  SetUnits({UnitSpec(0x0FE, {{s.room, s.a, s.t1, {s.g}}, {0, s.b, s.t2, {s.h, s.g}}, {s.room, s.a, s.t1, {s.g}}})});
  ConstWords entry = nullptr;
  // Leaves entry at the second entry, the one with teacher t2. The room check below compares with
  // it, so the order of these calls matters.
  EXPECT_EQ(FindUnitEntryByTeacher(1, s.t2, &entry), 0);
  EXPECT_EQ(EntrySubject(entry), s.b);
  EXPECT_EQ(FindUnitEntryByTeacher(1, 0, nullptr), -1);
  EXPECT_EQ(FindEntryByRoom(1, 0), entry);  // the second entry, without room
  EXPECT_EQ(FindEntryByRoom(1, s.room), EntriesOfUnitOrBlock(1, 6));  // the first of the two in the room
  EXPECT_EQ(FindEntryByRoom(1, s.room + 1), nullptr);
  EXPECT_EQ(FindEntryByRoom(2, s.room), nullptr);  // no such unit
  // The index counts only entries with this subject and teacher, from 0, so 1 is the third entry
  // of the unit. From here on entry points there and no longer to the second entry.
  EXPECT_EQ(FindUnitEntryRoom(1, s.a, s.t1, 1, &entry), s.room);
  // There are only two such entries, so index 2 gives -1.
  EXPECT_EQ(FindUnitEntryRoom(1, s.a, s.t1, 2, nullptr), -1);
  EXPECT_EQ(IndexOfUnitEntry(1, s.a, s.t1, entry), 1);
  EXPECT_EQ(IndexOfUnitEntry(1, s.a, s.t1, entry + 2), 1);  // none after it: the last one
  EXPECT_EQ(IndexOfUnitEntry(1, s.a, s.t1, EntriesOfUnitOrBlock(1, 6)), 0);
  // Both the subject and the teacher stand in the unit, but not in the same entry.
  EXPECT_EQ(IndexOfUnitEntry(1, s.b, s.t1, entry), -1);
  EXPECT_EQ(IndexOfGroupOccurrence(1, s.g, EntriesOfUnitOrBlock(1, 6)), 0);
  // G stands once in each of the three entries, so its occurrence in the third has index 2; H is
  // passed over.
  EXPECT_EQ(IndexOfGroupOccurrence(1, s.g, entry), 2);
  int groups = 0, teachers = 0, rooms = 0;
  // The unit has three entries and two different groups, G and H.
  EXPECT_EQ(CountUnitElements(1, &groups, &teachers, &rooms, 0), 3 - 2);
  EXPECT_EQ(rooms, 2);
}

TEST(UnitsListRow, ItemsColumnByColumn) {
  const QuerySchool s = MathAndLanguageSchool();
  // Unit 1 links to unit 2 and has it as split partner, so its row shows both a link and a split
  // item before the entries.
  SetUnits({UnitSpec(0x0FE, {{s.room, s.a, s.t1, {s.g, s.h}}, {0, s.b, s.t2, {s.g}}}, 0, 2, {0x8002}),
            UnitSpec(0x0FE, {{0, s.b, s.t2, {}}}, 0, 1)});
  UnitListOptions() = UnitListViewOptions{};
  ConstWords at = nullptr;
  int value = 0;
  const int expected[] = {kItemHeader, kItemChainLink, kItemSplit,   kItemSubject, kItemTeacher, kItemRoom,
                          kItemGroup,  kItemGroup,     kItemSubject, kItemTeacher, kItemRoom,    kItemGroup};
  // Three leading items, then subject, teacher, room and groups of each entry: 3 + (3 + 2) + (3 +
  // 1) = 12 columns, numbered 0 to 11.
  for (int column = 0; column < 12; ++column) EXPECT_EQ(GetUnitListItem(1, column, &at, &value), expected[column]);
  EXPECT_EQ(ComputeUnitListLength(1), 12);
  EXPECT_EQ(GetUnitListItem(1, 12, &at, &value), kItemPastEnd);
  EXPECT_EQ(value, 0xFFFF);
  EXPECT_EQ(GetUnitListItem(1, 1, &at, &value), kItemChainLink);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(GetUnitListItem(1, 2, &at, &value), kItemSplit);
  // The split item gives the partner's number without the top bit of 0x8002.
  EXPECT_EQ(value, 2);
  EXPECT_EQ(GetUnitListItem(3, 0, &at, &value), kItemInvalidUnit);

  // With the three options on, the link, split and room items go and the groups move behind the
  // entries. G is listed for each entry it stands in, so the row has 1 + 2 + 2 + 3 = 8 items.
  UnitListOptions() = UnitListViewOptions{true, true, true};
  const int after[] = {kItemHeader, kItemSubject, kItemTeacher, kItemSubject, kItemTeacher,
                       kItemGroup,  kItemGroup,   kItemGroup,   kItemPastEnd};
  for (int column = 0; column < 9; ++column) EXPECT_EQ(GetUnitListItem(1, column, &at, &value), after[column]);
  EXPECT_EQ(value, 0xFFFF);
  EXPECT_EQ(ComputeUnitListLength(1), 8);
  // The options are shared by the whole program, so the defaults are put back for later tests.
  UnitListOptions() = UnitListViewOptions{};
}

// Asks about the same unit under three settings of one parameter word. The result here is 1 or 0,
// according to whether the unit counts as large, and not a number of groups.
TEST(LargeUnits, ChoiceOfPlacingFirst) {
  const QuerySchool s = MathAndLanguageSchool();
  SetUnits({UnitSpec(0x0FE, {{s.room, s.a, s.t1, {s.g}}})});
  SetParameterWord(47 * 2, 0);  // "Todas"
  EXPECT_EQ(CountUnitGroups(1), 1);
  SetParameterWord(47 * 2, 10);  // "Ninguna"
  EXPECT_EQ(CountUnitGroups(1), 0);
  SetParameterWord(47 * 2, 2);  // count 3 is not above 3
  EXPECT_EQ(CountUnitGroups(1), 0);
}

TEST(EqualUnits, AskedOnceForTheFirstPair) {
  const QuerySchool s = MathAndLanguageSchool();
  const std::vector<EntryWords> same = {{s.room, s.a, s.t1, {s.g}}};
  // Units 1, 3 and 4 are equal and unit 2 differs only in the subject. Three equal pairs exist,
  // but one question is expected.
  SetUnits({UnitSpec(0x0FE, same), UnitSpec(0x0FE, {{s.room, s.b, s.t1, {s.g}}}), UnitSpec(0x0FE, same),
            UnitSpec(0x0FE, same)});
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  // The answer No gives -1, and Yes below gives 0, the same as when nothing is equal.
  EXPECT_EQ(WarnEqualUnits(), -1);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_NE(platform::driver::ShownMessageBoxes()[0].text.find("Existen unidades iguales"), std::string::npos);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_EQ(WarnEqualUnits(), 0);

  // Removes the boxes of the earlier questions, so that the last check sees only new ones.
  platform::driver::ClearShownMessageBoxes();
  SubjectRecord(s.a)[145] = 0x04;  // complementary: no warning
  EXPECT_EQ(WarnEqualUnits(), 0);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

TEST(FieldTexts, TrailingBlanksOfRoomsAndTeachers) {
  std::string written;
  // Keeps the bytes it is handed and reports success, so written shows what WriteFieldText passed
  // on after any trimming.
  const CheckedWriter write = [&](std::span<const std::uint8_t> bytes) {
    written.assign(bytes.begin(), bytes.end());
    return 1;
  };
  EXPECT_EQ(WriteFieldText("AB   ", kRooms, 5, write), 1);
  EXPECT_EQ(written, "AB");
  // The blanks are cut for rooms but kept for subjects, so the kind of element decides.
  EXPECT_EQ(WriteFieldText("AB   ", kSubjects, 5, write), 1);
  EXPECT_EQ(written, "AB   ");
  // Emptied first; otherwise the text of the last write would still be there if the writer is not
  // called.
  written.clear();
  // A name of blanks only has nothing left after trimming, which gives 0 and no text.
  EXPECT_EQ(WriteFieldText("     ", kTeachers, 5, write), 0);
  EXPECT_TRUE(written.empty());
}

TEST(IncompatibleSets, StatusOfTheUnitsWithATeacher) {
  const QuerySchool s = MathAndLanguageSchool();
  const int other = AddElement(kRooms, "A2", "Aula 2");
  // The last list of each unit names the units incompatible with it. Units 1 and 2 share teacher
  // t1 but not the room; unit 3 has the other teacher.
  SetUnits({UnitSpec(MakePlacement(1, 3), {{s.room, s.a, s.t1, {s.g}}}, 0, -1, {2, 3}),
            UnitSpec(0x0FE, {{other, s.a, s.t1, {s.g}}}, 0, -1, {1, 3}),
            UnitSpec(MakePlacement(0, 5), {{s.room, s.b, s.t2, {s.g}}}, 0, -1, {1, 2})});
  EXPECT_EQ(GetIncompatibleSetStatus(1, s.a, 0), kNotPlaced);
  EXPECT_EQ(GetIncompatibleSetStatus(0, s.a, s.t1), kNotPlaced);
  // Unit 2 has the teacher, is not placed (254, below the placement word) and
  // uses another room; unit 3 has not the teacher.
  EXPECT_EQ(GetIncompatibleSetStatus(1, s.a, s.t1), kNotPlaced | (1 << 16) | (1 << 17));
  // Neither unit 1 nor unit 2 has teacher t2, so unit 3 gets its own placement back with no extra
  // bits.
  EXPECT_EQ(GetIncompatibleSetStatus(3, s.b, s.t2), MakePlacement(0, 5));
  EXPECT_EQ(GetUnitEntryStatus(1, 3, s.t1), kNotPlaced | (1 << 16) | (1 << 17));
  // Seen from unit 2 only bit 17 is set: unit 1 has the teacher and another room, but its
  // placement is not below 254.
  EXPECT_EQ(GetIncompatibleSetStatus(2, s.a, s.t1), kNotPlaced | (1 << 17));
  EXPECT_EQ(GetUnitEntryStatus(1, 3, s.t2), kNotPlaced);  // no entry considered
  EXPECT_EQ(FindTeacherEntryRoom(2, s.b, s.t1), other);  // without mark R the subject is not compared
}

TEST(DamagedUnits, ElementsOutOfRangeReadNothingOutside) {
  const QuerySchool s = MathAndLanguageSchool();
  // Room, subject, teacher and the first group lie outside the small school, and the relation
  // names a unit that does not exist. G stays valid, so each list mixes good and bad numbers.
  SetUnits({UnitSpec(0x0FE, {{200, 4000, 400, {300, s.g}}}, 0, -1, {0x7FFF}), UnitSpec(0x0FE, {{0, s.a, s.t1, {s.g}}})});
  // The results are not compared. The calls only have to return without using the bad numbers as
  // an index outside the tables.
  for (int code : {0, 1, 2, 3, 6, 8, 24, 45, 48, 56, 81, 125, 129}) GetUnitFieldByKind(1, code, 5);
  int groups = 0;
  CountUnitElements(1, &groups, nullptr, nullptr, 0);
  EXPECT_EQ(CountUnitElements(1, &groups, nullptr, nullptr, 1), 1 - 1);  // group 300 is not a group of the school
  // The bad numbers still take their columns: 3 for subject, teacher and room, and 2 for the
  // groups.
  EXPECT_EQ(ComputeUnitListLength(1), 1 + 2 + 3 + 2);
  // The teacher is in no other unit, so the result is only the unit's own state, not placed.
  EXPECT_EQ(GetIncompatibleSetStatus(1, 4000, 400), kNotPlaced);
  CountUnitGroups(1);
  WarnEqualUnits();
}
