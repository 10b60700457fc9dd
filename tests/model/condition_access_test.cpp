// Condition accessors of subjects, groups and teachers, and the file-name
// character check.
#include <gtest/gtest.h>

#include "model/records/condition_access.h"
#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

TEST(ConditionAccess, GapModesOfGroupsAndTeachers) {
  NewSchool(5, 6, 7);
  const int g = AddElement(kGroups, "1A", "Primero A");
  const int t = AddElement(kTeachers, "ANA", "Ana");
  GroupRecord(g)[145] = 0x0C;  // sets 1 and 2
  // The mode is held in bits 2 to 4. Here they are binary 101, which gives 5, and the 0xE0 above
  // them must not get into the result.
  TeacherRecord(t)[145] = 0x14 | 0xE0;
  // Word 62 limits the modes of groups and word 63 those of teachers: 3 & 2 leaves 2 for the
  // group, and 5 & 7 leaves 5 for the teacher.
  SetParameterWord(62 * 2, 0x02);
  SetParameterWord(63 * 2, 0x07);
  EXPECT_EQ(GetGroupGapModeBits(g), 3);
  EXPECT_EQ(GetGroupGapModeMasked(g), 2);
  EXPECT_EQ(GetTeacherGapModeMasked(t), 5);
  GroupRecord(g)[148] = 2;  // a multiple group has no incompatible-hours sets
  EXPECT_EQ(GetGroupGapModeBits(g), 0);
  EXPECT_EQ(GetGroupGapModeMasked(g), 0);
}

TEST(ConditionAccess, TwoShiftsNeedAnAfternoon) {
  NewSchool(5, 6, 7);  // no afternoon
  const int t = AddElement(kTeachers, "ANA", "Ana");
  TeacherRecord(t)[145] = 0x03;
  EXPECT_EQ(HasTeacherTwoShiftsFlag(t), 0);
  EXPECT_EQ(HasTeacherSecondShiftFlag(t), 0);
  // The new school has 8 periods and a third argument of 5, which lies inside the day; the 7 used
  // above lay past its 6 periods. The teacher has to be added again, and the same bits now count.
  NewSchool(5, 8, 5);
  const int u = AddElement(kTeachers, "ANA", "Ana");
  TeacherRecord(u)[145] = 0x03;
  EXPECT_EQ(HasTeacherTwoShiftsFlag(u), 0x02);
  EXPECT_EQ(HasTeacherSecondShiftFlag(u), 0x01);
}

TEST(ConditionAccess, SubjectOptionsAtPeriodsTreatedApart) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  SubjectRecord(s)[165] = 0x01;
  Parameters()[kPeriodLabel2Offset + 2] = '-';
  // Option 0x04 comes back wherever the period is not marked, as 0x04 & 0x05. Mask 0x01 shares no
  // bit with it and gives 0 even at the marked period 2.
  Model().header[kUnitQueryOptionsOffset] = 0x04;
  EXPECT_EQ(SubjectPeriodMaskTest(s, 0x05, 2), 1);
  EXPECT_EQ(SubjectPeriodMaskTest(s, 0x05, -1), 0x04);  // no period: the marks are not read
  EXPECT_EQ(SubjectPeriodMaskTest(s, 0x05, 1), 0x04);
  EXPECT_EQ(SubjectPeriodMaskTest(s, 0x01, 2), 0);
  SubjectRecord(s)[163] = 0x0F;
  // The complement is taken on the whole int, so the result is -16 and not the byte 0xF0.
  EXPECT_EQ(SubjectByte163Inverted(s), ~0x0F);
}

TEST(ConditionAccess, PlaceableEntriesAndTeacherEntries) {
  NewSchool(5, 6, 7);
  const int s = AddElement(kSubjects, "MAT", "Matemáticas");
  const int guard = AddElement(kSubjects, "GUA", "Guardia");
  // The two bits separate the teachers in unit 1: the guard entry of FIC is found by the test for
  // 0x04 and passed over by the test for a missing 0x80, and the entry of ANA the other way round.
  SubjectRecord(guard)[145] = 0x04 | 0x80;
  const int g = AddElement(kGroups, "1A", "Primero A");
  const int multiple = AddElement(kGroups, "MUL", "Múltiple");
  GroupRecord(multiple)[148] = 2;
  const int t = AddElement(kTeachers, "ANA", "Ana");
  const int fictitious = AddElement(kTeachers, "FIC", "Ficticio");
  TeacherRecord(fictitious)[kLevelByteOffset] = kFictitiousLevel;
  // Unit 2 repeats the subject and teacher of the first entry but has a multiple group, which
  // makes it unplaceable.
  SetUnits({UnitSpec(0x0FE, {{0, s, t, {}}, {0, guard, fictitious, {g}}}), UnitSpec(0x0FE, {{0, s, t, {multiple}}})});
  const ConstWords first = EntriesOfUnitOrBlock(1, 6);
  EXPECT_EQ(IsEntryPlaceable(first), 1);  // shares the groups of the next entry
  EXPECT_EQ(IsEntryPlaceable(NextEntry(first)), 0);
  EXPECT_EQ(IsEntryPlaceable(EntriesOfUnitOrBlock(2, 6)), 0);
  EXPECT_EQ(TeacherEntryWithFlag04(fictitious, 1), 1);
  EXPECT_EQ(TeacherEntryWithFlag04(t, 1), 0);
  EXPECT_EQ(TeacherEntryWithoutFlag80(t, 1), 1);
  EXPECT_EQ(TeacherEntryWithoutFlag80(fictitious, 1), 0);
  EXPECT_EQ(TeacherEntryWithFlag04(99, 1), 0);
  EXPECT_EQ(UnitHasGroupWord(g, 1), 1);
  EXPECT_EQ(UnitHasGroupWord(g, 2), 0);
  EXPECT_EQ(IsFictitiousElement(kTeachers, fictitious), 1);
  // A number past the last teacher is answered with 0, as teacher 99 is above.
  EXPECT_EQ(IsFictitiousElement(kTeachers, fictitious + 1), 0);
}

TEST(ConditionAccess, FileNameCharacters) {
  platform::driver::ClearShownMessageBoxes();
  EXPECT_EQ(ValidateFileNameCharacter('a'), 'a');
  EXPECT_EQ(ValidateFileNameCharacter(0xF1), 0xF1);  // ñ
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
  // The list type is spelled out because character and int literals together give no common type
  // to deduce. Each of the ten values is replaced and shows a box of its own, hence the 10 below.
  for (int c : std::initializer_list<int>{'?', '*', '.', '/', ':', '<', '>', '\\', 0, 31}) EXPECT_EQ(ValidateFileNameCharacter(c), '_') << c;
  ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 10u);
  EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text, "Carácter no válido");
}
