// Class totals of an element over units and blocks, room owners and the
// rooms whose classes can never meet.
#include <gtest/gtest.h>

#include "model/records/element_totals.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

struct TotalsSchool {
  int math, guard, g1, g2, room, ana, luis;
};

TotalsSchool GuardSchool() {
  const auto s = NewSmallSchoolAs<TotalsSchool>("GUA", "Guardia");
  SubjectRecord(s.guard)[145] = 0x04;
  SetSubjectFormat(SubjectRecord(s.math), 0, 2);
  SetSubjectFormat(SubjectRecord(s.math), 1, 1);
  return s;
}

}  // namespace

TEST(ElementTotals, TeacherClassesAndGuards) {
  const TotalsSchool s = GuardSchool();
  const EntryWords math = {s.room, s.math, s.ana, {s.g1}};
  SetUnits({UnitSpec(0x0FE, {math}), UnitSpec(0x0FE, {math}), UnitSpec(0x0FE, {math}),
            UnitSpec(0x0FE, {{0, s.guard, s.ana, {}}}), UnitSpec(0x1000 | 0x0FE, {math})});
  ElementTotals totals;
  CountElementTotals(kTeachers, s.ana, &totals, 0, nullptr);
  EXPECT_EQ(totals.values[0], 3);
  EXPECT_EQ(totals.values[1], 1);
  EXPECT_EQ(totals.values[3], 1);  // the unit marked not valid
  EXPECT_EQ(totals.values[4] + totals.values[5] + totals.values[6], 3);

  CountElementTotals(kGroups, s.g1, &totals, 0, nullptr);
  EXPECT_EQ(totals.values[0], 3);
  EXPECT_EQ(totals.values[3], 1);
  EXPECT_EQ(totals.values[4], 3);  // one half per day: all to index 4

  CountElementTotals(kSubjects, s.math, &totals, 0, nullptr);
  EXPECT_EQ(totals.values[0], 3);
}

TEST(ElementTotals, SimpleUnitsAndRoomsReached) {
  const TotalsSchool s = GuardSchool();
  const int multiple = AddElement(kRooms, "GIM", "Gimnasio");
  RoomRecord(multiple)[150] = 2;
  RoomRecord(s.room)[147] = static_cast<std::uint8_t>(multiple);  // associated with the gym
  SetUnits({UnitSpec(0x0FE, {{s.room, s.math, s.ana, {s.g1}}}),
            UnitSpec(0x0FE, {{s.room, s.math, s.ana, {s.g1}}, {0, s.math, s.luis, {s.g2}}})});
  ElementTotals totals;
  CountElementTotals(kTeachers, s.ana, &totals, 1, nullptr);
  EXPECT_EQ(totals.values[7], 1);  // only the first unit is simple
  CountElementTotals(kRooms, multiple, &totals, 0, nullptr);
  EXPECT_EQ(totals.values[0], 2);
}

TEST(ElementTotals, FromTheBlocks) {
  const TotalsSchool s = GuardSchool();
  // One block: MAT (format 2, 1) with Ana for 1A; then GUA with Luis.
  SetSubjectFormat(SubjectRecord(s.guard), 0, 1);
  SetBlocks({{0, {{s.room, s.math, s.ana, {s.g1}}}}, {0, {{0, s.guard, s.luis, {}}}}});
  ElementTotals totals;
  CountElementTotalsInBlocks(kTeachers, s.ana, &totals, 0, nullptr);
  EXPECT_EQ(totals.values[0], 3);
  CountElementTotalsInBlocks(kTeachers, s.luis, &totals, 0, nullptr);
  EXPECT_EQ(totals.values[1], 1);
  CountElementTotalsInBlocks(kGroups, s.g1, &totals, 0, nullptr);
  EXPECT_EQ(totals.values[0], 3);
}

TEST(RoomOwners, ByTheClassesThatUseTheRoom) {
  const TotalsSchool s = GuardSchool();
  const int empty = AddElement(kRooms, "A2", "Aula 2");
  const int shared = AddElement(kRooms, "A3", "Aula 3");
  SetUnits({UnitSpec(0x0FE, {{s.room, s.math, s.ana, {s.g1}}}), UnitSpec(0x0FE, {{s.room, s.math, s.luis, {s.g1}}}),
            UnitSpec(0x0FE, {{shared, s.math, s.ana, {s.g1}}}), UnitSpec(0x0FE, {{shared, s.math, s.luis, {s.g2}}})});
  EXPECT_EQ(CheckRoomGroups(6, s.room), s.g1);
  EXPECT_EQ(CheckRoomGroups(6, empty), kRoomUnused);
  EXPECT_EQ(CheckRoomGroups(6, shared), kRoomOwnedByNobody);  // 1A and 1B can meet
  EXPECT_EQ(CheckRoomGroups(6, 0), kRoomOwnedByNobody);
  // 1B never free when 1A is: the room has both as owners.
  for (int d = 0; d < 5; ++d) {
    for (int p = 0; p < 6; ++p) SetGridMark(AvailabilityGrid(GroupRecord(p < 3 ? s.g1 : s.g2)), d, p, kMarkNo);
  }
  EXPECT_EQ(CheckRoomGroups(6, shared), s.g1 | ((s.g2 + 1) << 16));
  std::string text;
  AppendParenthesisedCode(6, 56, 255, shared, text);
  EXPECT_NE(text.find(" - Grupo: "), std::string::npos) << text;
  EXPECT_EQ(text.back(), ')');
  // A room no class uses: its code is negative, and bit 12 of it names the teacher.
  text.clear();
  AppendParenthesisedCode(6, 56, 255, empty, text);
  EXPECT_NE(text.find(" - Profesor: No)"), std::string::npos) << text;
}

TEST(RoomContention, RoomsWhoseClassesNeverMeet) {
  const TotalsSchool s = GuardSchool();
  const int open = AddElement(kRooms, "A2", "Aula 2");
  SetUnits({UnitSpec(0x0FE, {{s.room, s.math, s.ana, {s.g1}}}), UnitSpec(0x0FE, {{s.room, s.math, s.ana, {s.g2}}}),
            UnitSpec(0x0FE, {{open, s.math, s.ana, {s.g1}}}), UnitSpec(0x0FE, {{open, s.math, s.luis, {s.g2}}})});
  const std::uint8_t* table = BuildElementIndexTables(6);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table[s.room], 1);  // the two units share their teacher
  EXPECT_EQ(table[open], 0);
  EXPECT_EQ(RoomContentionTable(), table);
  FreeElementIndexTables();
  EXPECT_EQ(RoomContentionTable(), nullptr);
}

TEST(RoomContention, APartnerOfOneMarkedGroupNeverMeetsItsClasses) {
  const TotalsSchool s = GuardSchool();
  const int g3 = AddGroup("1C");
  GroupRecord(s.g1)[152] = static_cast<std::uint8_t>(g3 + 1);  // 1A names 1C as its partner
  // 1C could meet 1B, but it is 1A's partner: the room is still never shared.
  SetUnits({UnitSpec(0x0FE, {{s.room, s.math, s.ana, {s.g1, s.g2}}}), UnitSpec(0x0FE, {{s.room, s.math, s.luis, {g3}}})});
  const std::uint8_t* table = BuildElementIndexTables(6);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table[s.room], 1);
  FreeElementIndexTables();
}

TEST(ElementTotals, ByCategoryAndByPeriodKind) {
  const TotalsSchool s = GuardSchool();
  SubjectRecord(s.math)[157] = 7;   // "1"
  SubjectRecord(s.guard)[157] = 15;  // read as 14
  Parameters()[kPeriodValuesOffset + 4] = static_cast<std::uint8_t>(-1);
  SetUnits({UnitSpec(MakePlacement(0, 4), {{0, s.math, s.ana, {s.g1}}}), UnitSpec(MakePlacement(0, 1), {{0, s.math, s.ana, {s.g1}}}),
            UnitSpec(MakePlacement(1, 1), {{0, s.guard, s.ana, {}}})});
  ElementTotals totals;
  ElementTotalsByCategory byCategory;
  ElementTotalsOptions().byCategory = true;
  CountElementTotals(kTeachers, s.ana, &totals, 0, &byCategory);
  EXPECT_EQ(byCategory.values[7], 2);
  EXPECT_EQ(byCategory.values[15 + 14], 1);
  ElementTotalsOptions().byCategory = false;
  BuildDayTables();  // sets the period flag: period 4 has a negative value
  CountElementTotals(kTeachers, s.ana, &totals, 0, &byCategory);
  EXPECT_EQ(byCategory.values[4], 1);       // ordinary period
  EXPECT_EQ(byCategory.values[7], 1);       // the period with a negative value
  EXPECT_EQ(byCategory.values[15 + 4], 1);  // the guard
  Parameters()[kPeriodValuesOffset + 4] = 0;
  BuildDayTables();
}

TEST(RoomsWithoutRoom, ChosenRoomsOrTheDefaults) {
  const TotalsSchool s = GuardSchool();
  const int gym = AddElement(kRooms, "GIM", "Gimnasio");
  RoomRecord(gym)[150] = 2;
  EXPECT_EQ(IsInSelectedCodeList(0), 1);
  EXPECT_EQ(IsInSelectedCodeList(gym), 1);
  EXPECT_EQ(IsInSelectedCodeList(s.room), 0);
  Model().header[639] = 1;
  Model().header[648] = static_cast<std::uint8_t>(s.room);
  EXPECT_EQ(IsInSelectedCodeList(s.room), 1);
  EXPECT_EQ(IsInSelectedCodeList(0), 0);
  Model().header[639] = 0;
}

TEST(ElementTotals, TeacherCommonToTheUnitsOfAGroup) {
  const TotalsSchool s = GuardSchool();
  SetUnits({UnitSpec(0x0FE, {{0, s.math, s.ana, {s.g1}}}),
            UnitSpec(0x0FE, {{0, s.math, s.luis, {}}, {0, s.math, s.ana, {s.g1}}}),
            UnitSpec(0x0FE, {{0, s.math, s.luis, {s.g2}}})});
  EXPECT_EQ(TeacherCommonToCountedUnits(s.g1), 1);  // Ana in both units of 1A
  SetUnits({UnitSpec(0x0FE, {{0, s.math, s.ana, {s.g1}}}), UnitSpec(0x0FE, {{0, s.math, s.luis, {s.g1}}})});
  EXPECT_EQ(TeacherCommonToCountedUnits(s.g1), 0);
}

TEST(ElementTotals, ClassListHoursNotCoveredByBlocks) {
  const TotalsSchool s = GuardSchool();
  SetSubjectFormat(SubjectRecord(s.guard), 0, 1);
  // Block: MAT (3 periods) with Ana. Ana's class list: MAT, MAT, GUA.
  SetBlocks({{0, {{s.room, s.math, s.ana, {s.g1}}}}});
  SetTeacherClassLists({{}, {{s.math, 0}, {s.math, 0}, {s.guard, 0}}});
  ElementTotals totals;
  CountElementTotalsInBlocks(kTeachers, s.ana, &totals, 1, nullptr);
  // The first MAT is covered by the block's 3 periods; the second MAT adds its
  // 3 hours to indexes 3 and 0; the guard its hour to 7 and 1.
  EXPECT_EQ(totals.values[0], 3 + 3);
  EXPECT_EQ(totals.values[3], 3);
  EXPECT_EQ(totals.values[1], 1);
  EXPECT_EQ(totals.values[7], 1);
  CountElementTotalsInBlocks(kTeachers, s.ana, &totals, 0, nullptr);
  EXPECT_EQ(totals.values[0], 3);
}

TEST(ElementTotals, DamagedUnitsAreCountedWithoutReadingOutside) {
  const TotalsSchool s = GuardSchool();
  SetUnits({UnitSpec(0x0FE, {{200, 4000, 400, {300, s.g1}}}), UnitSpec(0x0FE, {{s.room, s.math, s.ana, {s.g1}}})});
  ElementTotals totals;
  ElementTotalsByCategory byCategory;
  CountElementTotals(kTeachers, s.ana, &totals, 1, &byCategory);
  EXPECT_EQ(totals.values[0], 1);
  CountElementTotals(kGroups, s.g1, &totals, 1, nullptr);
  EXPECT_EQ(totals.values[0], 2);
  EXPECT_EQ(CheckRoomGroups(6, s.room), s.g1);
  ASSERT_NE(BuildElementIndexTables(6), nullptr);
  FreeElementIndexTables();
}

// Each category weighs its classes on its own, in whole hundredths; category
// 0 weighs nothing.
TEST(ElementTotals, WeightedSessionSum) {
  std::int16_t counts[15] = {};
  counts[7] = 3;   // "1"
  counts[4] = 2;   // "1/2"
  EXPECT_EQ(WeightedSessionSum(counts), 400);
  std::int16_t thirds[15] = {};
  thirds[0] = 9;
  thirds[3] = 2;    // 2 x 1/3: 66
  thirds[14] = 1;   // "2": 200
  thirds[8] = 1;    // "6/5": 120
  EXPECT_EQ(WeightedSessionSum(thirds), 386);
}
