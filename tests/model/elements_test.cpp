// Element records, counts, order and the reset to a new timetable.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Checks element records and order words byte by byte, from the state of a new timetable to the
// limits on counts. After NewSchool a room 0 and a teacher 0 already exist and stand for none, so
// added teachers begin at 1, while subjects and groups begin at 0. Record lookups with a wrong
// number give record 0 instead of failing, and the setters of packed fields have to leave the
// neighbouring bits alone. A static object reads the model before main to show that the model is
// built first.
std::string RecordText(ConstRecord r, int offset, int length) {
  return std::string(reinterpret_cast<const char*>(r) + offset, length);
}

// What a static object of another file sees of the model while the program
// starts, before main: the model state must already be built (a new state's
// current list is the units list, 6; storage not yet built reads 0).
const int kListKindAtStartUp = Model().currentListKind;

}  // namespace

TEST(ModelState, IsBuiltBeforeTheStaticObjectsThatUseIt) { EXPECT_EQ(kListKindAtStartUp, 6); }

TEST(NewTimetable, HasOnlyTheNoneRoomAndTeacherWithTheirDefaults) {
  NewSchool(5, 6, 7);
  const int expected[kElementCountSlots] = {0, 0, 1, 1, 0, 4092, 0, 0, 0};
  for (int i = 0; i < kElementCountSlots; ++i) EXPECT_EQ(ElementCount(i), expected[i]) << i;

  ConstRecord room = RoomRecord(0);
  ConstRecord teacher = TeacherRecord(0);
  EXPECT_EQ(RecordText(room, kNameOffset, kNameLength), std::string("Sin asignar o sin aula").append(13, ' '));
  EXPECT_EQ(RecordText(teacher, kNameOffset, kNameLength), std::string("Sin profesor").append(23, ' '));
  for (ConstRecord r : {room, teacher}) {
    EXPECT_EQ(RecordText(r, 0, 5), "     ");
    EXPECT_EQ(RecordText(r, kCodeOffset, kCodeLength), std::string(16, ' '));
    EXPECT_EQ(r[kLevelByteOffset], 63);
    for (int i = 0; i < kAvailabilityGridSize; ++i) EXPECT_EQ(r[kAvailabilityGridOffset + i], 0);
  }
  EXPECT_EQ(std::memcmp(teacher + 145, kDefaultTeacherConditions, 111), 0);
  EXPECT_EQ(GetTeacherCondition(0, 86), 48);           // "Máx. clases prof. seguidas"
  EXPECT_EQ(GetTeacherCondition(0, 81), 252);          // "Huecos profesores semana"
  EXPECT_EQ(GetTeacherCondition(0, 82), 7);            // "Días de clase profesores"
  EXPECT_EQ(services::ReadI32(teacher + 212), 2147483647);       // "Máximas preferencias"
  EXPECT_EQ(teacher[255], 0);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}

TEST(NewTimetable, EmptiesListsAndSmallTablesAndHeader) {
  NewSchool(5, 6, 7);
  AddElement(kSubjects, "MAT", "Matemáticas");
  fixtures::SetUnits({{0x0FE, {{0, 0, 0, {}}}}});
  ResetDataModel(0);
  EXPECT_EQ(ElementCount(kSubjects), 0);
  EXPECT_EQ(UnitCount(), 0);
  for (int slot : {kBlockTable, kUnitTable, kUnitRelationTable, kDistributionPairTable}) {
    // An emptied table begins with the end word 0xFFFF, so a walk over it stops at once.
    EXPECT_EQ(services::ReadU16(TableData(slot)), 0xFFFF) << slot;
  }
  for (int i = 0; i < 1020; ++i) ASSERT_EQ(TableData(kTeacherClassListTable)[i], 0xFF);
  const std::uint8_t* header = Model().header.data();
  EXPECT_EQ(services::ReadI32(header + kCursorsOffset), -1);
  EXPECT_EQ(services::ReadI32(header + kShownPeriodCountOffset), 6);
  EXPECT_EQ(header[kSortKeysOffset], 0);
  EXPECT_EQ(header[kSortKeysOffset + 1], 0xFF);
  EXPECT_EQ(header[kUnitSelectionOffset + 15], 7);
  EXPECT_EQ(header[kUnitSelectionOffset + 40], 0xFF);
  EXPECT_EQ(header[kTrialSettingsOffset], 0xF9);
  EXPECT_EQ(RecordText(header, kTypeLettersOffset + 48, 16), "abcdefghijklmnop");
  EXPECT_EQ(Parameters()[kPeriodLabelOffset + 9], 'A');
  EXPECT_EQ(Parameters()[kPeriodLabelOffset + 47], 'm');
}

TEST(ElementRecordAt, FallsBackToRecordZeroOutsideTheCount) {
  NewSchool(5, 6, 7);
  EXPECT_EQ(ElementRecordAt(2, 5), RoomRecord(0));
  EXPECT_EQ(ElementRecordAt(2, -1), RoomRecord(0));
  EXPECT_EQ(ElementRecordAt(6, 0), RoomRecord(0));  // kind taken modulo 4
  const int g0 = AddElement(kGroups, "1A", "Primero A");
  AddElement(kGroups, "1B", "Primero B");
  EXPECT_EQ(ElementRecordAt(1, 2), GroupRecord(g0));  // no extra record yet
  // A multiple group with its extra record after the ordinary groups.
  EXPECT_EQ(MakeMultipleGroup(1, 3), 2);
  // The extra record has number 2, right after groups 0 and 1. Group records are 200 bytes long,
  // so it starts at byte 400.
  EXPECT_EQ(ElementRecordAt(1, 2), TableData(kGroupTable) + 2 * 200);
  EXPECT_EQ(ExtraRecordOfMultipleGroup(1, 1), 2);
  EXPECT_EQ(ExtraRecordOfMultipleGroup(1, 0), -1);
  EXPECT_EQ(ExtraRecordOfMultipleGroup(2, 1), -1);
  // A count larger than the table holds never reaches past it.
  SetElementCount(kRooms, 1000000);
  EXPECT_EQ(ElementRecordAt(2, 999999), RoomRecord(0));
}

TEST(ElementRecordAt, ReachesTheLastWholeRecordOfATableAndNoPartOne) {
  NewSchool(5, 6, 7);
  // Three whole room records and part of a fourth, with a count beyond them.
  ASSERT_NE(AllocateTable(kRoomTable, 3 * 180 + 179), nullptr);
  SetElementCount(kRooms, 10);
  const Record first = TableData(kRoomTable);
  const struct {
    int index;
    Record expected;
  } cases[] = {{0, first}, {2, first + 2 * 180}, {3, first}, {4, first}, {9, first}, {10, first}};
  // Room records are 180 bytes long, so the 719 bytes allocated hold records 0 to 2. Record 3
  // would start at byte 540 and end with byte 719, one past the table; although the count says 10,
  // it falls back to record 0.
  for (const auto& c : cases) EXPECT_EQ(ElementRecordAt(kRooms, c.index), c.expected) << c.index;
}

TEST(ElementOrder, PositionsAndSlots) {
  NewSchool(5, 6, 7);
  AddElement(kSubjects, "LEN", "Lengua");
  AddElement(kSubjects, "MAT", "Matemáticas");
  SetOrderSlotAt(kSubjects, 0, 1);
  SetOrderSlotAt(kSubjects, 1, 0);
  EXPECT_EQ(ElementAtOrderPosition(0, 0), 1);
  EXPECT_EQ(OrderPositionOf(0, 1), 0);
  EXPECT_EQ(OrderPositionOf(0, -1), -1);
  EXPECT_EQ(OrderPositionOf(5, 3), 3);
  SetOrderSlotAt(kSubjects, 1, 1);  // now no order word names subject 0
  // A search that finds no order word for the element returns the count, here 2, which is one past
  // the last position.
  EXPECT_EQ(OrderPositionOf(0, 0), 2);
  EXPECT_EQ(ElementAtOrderPosition(3, 7), 0);
  // Teachers have one element, and a position beyond it gives 0, as above. Groups have none, and
  // the position comes back unchanged.
  EXPECT_EQ(ElementAtOrderPosition(1, 7), 7);
  EXPECT_EQ(ElementAtOrderPosition(3, 0), 0);  // groups count 0 = position

  Record r = SubjectRecord(0);
  SetOrderWord(r, 0xA001);
  // 0x1001 and 0xA001 share the low 12 bits 001, so nothing is written and the result is 0. 0x1FFF
  // differs there: its low bits go in, the old top digit A stays and the 1 of the argument is
  // dropped, which gives 0xAFFF.
  EXPECT_EQ(SetOrderSlot(0, r, 0x1001), 0);  // only the low 12 bits compare
  EXPECT_EQ(OrderWord(r), 0xA001);
  EXPECT_EQ(SetOrderSlot(0, r, 0x1FFF), 1);
  EXPECT_EQ(OrderWord(r), 0xAFFF);
}

TEST(ElementRecord, LevelsMarksAndTeacherConditionsKeepOtherBits) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  SubjectRecord(s)[157] = 0xF;
  SubjectRecord(s)[162] = 0x85;
  // The stored 15 is read as 14. The department likewise is not the whole byte: 0x85 gives 5,
  // without bit 7.
  EXPECT_EQ(GetSubjectCategory(s), 14);
  EXPECT_EQ(GetSubjectDepartment(s), 5);
  EXPECT_EQ(GetSubjectLevel(s), 63);
  EXPECT_EQ(GetSubjectLevel(7), 0);
  SetElementMarkBit(9, s, 0, 1);  // bit outside 0..4 means bit 0
  EXPECT_NE(TestElementMarkBit(0, s, 0), 0);
  SetElementMarkBit(3, s, 0, 1);
  SetElementMarkBit(0, s, 0, 0);
  EXPECT_EQ(MarkByte(SubjectRecord(s)), 8);

  const int t = AddElement(kTeachers, "ANA", "Ana");
  SetTeacherCondition(t, 89, 5);  // "Mañanas libres", bits 5-7 of byte 148
  EXPECT_EQ(GetTeacherCondition(t, 89), 5);
  EXPECT_EQ(GetTeacherCondition(t, 82), 7);  // bits 0-2 of the same byte unchanged
  // This condition lies in two bytes. The low part, 3, goes into byte 147 beside the bits 0xE0,
  // and bit 7 goes into bit 7 of byte 156; reading joins them to 0x83 again.
  SetTeacherCondition(t, 84, 0x80 | 3);
  EXPECT_EQ(TeacherRecord(t)[147], 0xE3);
  EXPECT_EQ(TeacherRecord(t)[156] & 0x80, 0x80);
  EXPECT_EQ(GetTeacherCondition(t, 84), 0x83);
  EXPECT_EQ(GetTeacherCondition(t, 113), 0);  // a code without a field
}

TEST(GrowTable, SpareRoomFollowsTheGrowthUnit) {
  NewSchool(5, 6, 7);
  for (int i = 0; i < 10; ++i) AddElement(kSubjects, "S", "S");
  const std::uint8_t* before = TableData(kSubjectTable);
  EXPECT_EQ(GrowTable(kSubjectTable, 200, 1), before);
  EXPECT_EQ(TableCapacity(kSubjectTable), 40001);
  SetElementCount(kSubjects, 200);
  GrowTable(kSubjectTable, 200, 1);
  // 200 subjects of 200 bytes and the 200 bytes asked for make 40200, more than the 40001 there
  // were. The table grows to that plus 8000 bytes of spare room, so small additions after this
  // need no new growth.
  EXPECT_EQ(TableCapacity(kSubjectTable), 40200 + 8000);
  GrowTable(kTeacherClassListTable, 5000, 0);
  // With 0 as the last argument no spare room is added: the capacity is exactly the 5000 asked
  // for.
  EXPECT_EQ(TableCapacity(kTeacherClassListTable), 5000);
  GrowTable(kTeacherClassListTable, 100, 0);  // never shrinks
  EXPECT_EQ(TableCapacity(kTeacherClassListTable), 5000);
  std::uint8_t bytes[2];
  services::WriteU16(bytes, -1);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFF);
  const std::uint8_t odd[3] = {0, 0x34, 0x12};
  EXPECT_EQ(services::ReadU16(odd + 1), 0x1234);
}

TEST(ElementMaxima, RefuseWithTooManyElements) {
  NewSchool(5, 6, 7);
  SetElementCount(kGroups, 250);
  // 250 + 4 = 254 groups are still accepted, 255 are refused with a message. The check goes by the
  // count alone, since no group records were added here.
  EXPECT_EQ(CanAddElements(kGroups, 4), 1);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(CanAddElements(kGroups, 5), 0);
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Demasiados elementos");
}
