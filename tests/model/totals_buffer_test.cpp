// Totals of a whole kind from the units or the blocks, and the element
// occurrence index.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model/fields/classes_text.h"
#include "model/lists/block_sessions.h"
#include "model/fields/fields_state.h"
#include "model/fields/occurrence_index.h"
#include "model/fields/totals_buffer.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

// Totals of every element of the kind through the data window's buffer.
std::vector<ElementTotals> KindTotals(int kind) {
  SetDataWindowKind(kind, true);
  EXPECT_TRUE(AllocateTotalsBuffer());
  FillTotalsFromUnits();
  std::vector<ElementTotals> totals = Fields().totals;
  FreeTotalsBuffer();
  SetDataWindowKind(0, false);
  return totals;
}

std::vector<int> Occurrences(int element) {
  const auto list = OccurrencesOf(element);
  return {list.begin(), list.end()};
}

}  // namespace

TEST(TotalsBuffer, RepeatedElementsOfOneUnit) {
  NewSchool(5, 6, 7);
  const int mat = AddSubject("MAT", {1});
  const int a = AddGroup("1A");
  const int r1 = AddElement(kRooms, "A1", "Aula 1");
  const int gym = AddElement(kRooms, "GIM", "Gimnasio");
  SetRoomMultiple(RoomRecord(gym), 2);
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  SetUnits({
      UnitSpec(kNotPlaced, {{r1, mat, ana, {a}}, {r1, mat, ana, {a}}}),
      UnitSpec(kNotPlaced, {{gym, mat, 0, {a}}, {gym, mat, 0, {a}}}),
      UnitSpec(kNotPlaced | kInvalidUnitBit, {{r1, mat, ana, {a}}}),
  });
  const auto subjects = KindTotals(kSubjects);
  EXPECT_EQ(subjects[mat].values[0], 4);  // once per entry
  EXPECT_EQ(subjects[mat].values[3], 1);
  const auto groups = KindTotals(kGroups);
  EXPECT_EQ(groups[a].values[0], 2);  // once per unit
  EXPECT_EQ(groups[a].values[3], 1);
  EXPECT_EQ(groups[a].values[4], 2);  // one timetable type: every valid unit in counter 4
  const auto rooms = KindTotals(kRooms);
  EXPECT_EQ(rooms[r1].values[0], 1);
  EXPECT_EQ(rooms[gym].values[0], 2);  // a multiple room counts every entry
  const auto teachers = KindTotals(kTeachers);
  EXPECT_EQ(teachers[ana].values[0], 1);
  EXPECT_EQ(teachers[ana].values[3], 1);  // the invalid unit: counter 3 only
  EXPECT_EQ(teachers[ana].values[4], 1);
  EXPECT_EQ(teachers[0].values[0], 2);  // element 0 counts every entry
  // The buffer agrees with the count of one element at a time.
  ElementTotals one;
  CountElementTotals(kTeachers, ana, &one, 1, nullptr);
  EXPECT_EQ(one.values, teachers[ana].values);
}

TEST(TotalsBuffer, RingsOfEquivalentRoomsPoolTheirUnits) {
  NewSchool(5, 6, 7);
  const int mat = AddSubject("MAT", {1});
  const int r1 = AddElement(kRooms, "A1", "Aula 1");
  const int r2 = AddElement(kRooms, "A2", "Aula 2");
  const int r3 = AddElement(kRooms, "A3", "Aula 3");
  SetRoomEquivalentNext(RoomRecord(r1), r2);
  SetRoomEquivalentNext(RoomRecord(r2), r1);
  SetUnits({
      UnitSpec(kNotPlaced, {{r1, mat, 0, {}}}),
      UnitSpec(kNotPlaced, {{r2, mat, 0, {}}, {r2, mat, 0, {}}}),
      UnitSpec(kNotPlaced, {{r3, mat, 0, {}}}),
  });
  const auto rooms = KindTotals(kRooms);
  EXPECT_EQ(rooms[r1].values[0], 2);
  EXPECT_EQ(rooms[r2].values[0], 2);
  EXPECT_EQ(rooms[r3].values[0], 1);
  EXPECT_EQ(BuildElementOccurrenceIndex(kRooms, 6), 3);  // r1: once in unit 1, twice through r2 in unit 2
  EXPECT_EQ(Occurrences(r1), (std::vector<int>{1, 2}));
  EXPECT_EQ(Occurrences(r2), (std::vector<int>{1, 2}));
  EXPECT_EQ(Occurrences(r3), (std::vector<int>{3}));
  FreeElementOccurrenceIndex();
  EXPECT_TRUE(OccurrencesOf(r1).empty());
}

TEST(TotalsBuffer, TotalsFromTheBlocksWhenAsked) {
  NewSchool(5, 6, 7);
  const int mat = AddSubject("MAT", {1, 1, 2});
  const int a = AddGroup("1A");
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  SetBlocks({BlockSpec{0, {{0, mat, ana, {a}}}}});
  SetUnits({UnitSpec(kNotPlaced, {{0, mat, ana, {a}}})});
  ToggleTotalsFromBlocks(kGroups);
  SetDataWindowKind(kGroups, true);
  EXPECT_FALSE(AreUnitTotalsFromUnits());
  ASSERT_TRUE(AllocateTotalsBuffer());
  BuildElementTotals();
  ElementTotals one;
  CountElementTotalsInBlocks(kGroups, a, &one, 1, nullptr);
  EXPECT_GT(one.values[0], 1);  // what the block's format would generate
  EXPECT_EQ(Fields().totals[a].values, one.values);
  EXPECT_EQ(ElementTotalsOf(kGroups, a).values, one.values);
  FreeTotalsBuffer();
  ToggleTotalsFromBlocks(kGroups);
  EXPECT_EQ(ElementTotalsOf(kGroups, a).values[0], 1);  // counted now, from the units
  SetDataWindowKind(0, false);
}

TEST(TotalsBuffer, UsableDaysOfATeacher) {
  NewSchool(3, 2, 7);
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  const int mat = AddSubject("MAT", {1});
  std::uint8_t* grid = AvailabilityGrid(TeacherRecord(ana));
  for (int d = 0; d < 2; ++d) {
    for (int p = 0; p < 2; ++p) SetGridMark(grid, d, p, kMarkNo);
  }
  EXPECT_EQ(CountTeacherDaysWithFreeCells(ana), 1);
  SetUnits({UnitSpec(0x100 | 1, {{0, mat, ana, {}}})});  // placed on Tuesday
  EXPECT_EQ(TeacherHasUnitOnDay(ana, 1), 1);
  EXPECT_EQ(CountTeacherDaysWithFreeCells(ana), 2);
  SetTeacherCondition(ana, 89, 2);  // two free mornings: at most one day
  EXPECT_EQ(CountTeacherDaysWithFreeCells(ana), 1);
}

TEST(ClassesText, UnitsOfAnElementOneLineEach) {
  NewSchool(5, 6, 7);
  const int mat = AddSubject("MAT", {1});
  const int a = AddGroup("1A");
  const int b = AddGroup("1B");
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  SetUnits({UnitSpec(kNotPlaced, {{0, mat, ana, {a}}}), UnitSpec(kNotPlaced, {{0, mat, ana, {a}}})});
  SetDataWindowKind(kGroups, true);
  ASSERT_EQ(DescribeElementClasses(kGroups, a, 1), 1);
  EXPECT_EQ(ElementClassesText(), "Unidades\n1 MAT   ANA  \n1 MAT   ANA  ");
  EXPECT_EQ(Fields().classLengths[1], 2);  // two clusters of one unit
  ASSERT_EQ(DescribeElementClasses(kGroups, b, 1), 1);
  EXPECT_EQ(ElementClassesText(), "No tiene clases");
  EXPECT_EQ(DescribeElementClasses(kGroups, b, 2), 1);
  EXPECT_EQ(ElementClassesText(), "");
  Fields().hoverInfoVisible = true;
  EXPECT_EQ(DescribeElementClasses(kGroups, a, 1), 0);
  Fields().hoverInfoVisible = false;
  SetDataWindowKind(0, false);
}

TEST(ClassesText, AGroupCountsTheSessionsOfItsBlocksAndATeacherItsOwnEntry) {
  NewSchool(5, 6, 7);
  const int mat = AddSubject("MAT", {1, 1, 2});
  const int len = AddSubject("LEN", {2});
  const int a = AddGroup("1A");
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  const int lui = AddElement(kTeachers, "LUI", "Luis");
  struct Case {
    int commonDays;
    int hours;                    // the block hours of every entry
    std::array<int, 3> lengths;   // slots 1 and 2 for the group, slot 2 for LUI
  };
  // Without common days each segment keeps its lessons; with two, the first
  // two lessons are shared, each as long as its longest segment.
  for (const Case& c : {Case{0, 6, {2, 2, 1}}, Case{2, 5, {1, 2, 1}}}) {
    SetBlocks({BlockSpec{c.commonDays, {{0, mat, ana, {a}}, {0, len, lui, {a}}}}});
    std::array<std::uint8_t, 8> counters{};
    EXPECT_EQ(SumBlockSessionsMatching(1, kEveryBlockEntry, 0, &counters), c.hours) << c.commonDays;
    EXPECT_EQ(SumBlockSessionsMatching(2, kEveryBlockEntry, 0, nullptr), 0);  // no such block
    SetDataWindowKind(kGroups, true);
    ASSERT_EQ(DescribeElementClasses(kGroups, a, 0), 1);
    EXPECT_EQ(Fields().classLengths[1], c.lengths[0]) << c.commonDays;
    EXPECT_EQ(Fields().classLengths[2], c.lengths[1]) << c.commonDays;
    EXPECT_EQ(std::vector<int>(counters.begin(), counters.end()),
              std::vector<int>(Fields().classLengths.begin(), Fields().classLengths.end()));
    SetDataWindowKind(kTeachers, true);
    ASSERT_EQ(DescribeElementClasses(kTeachers, lui, 0), 1);
    EXPECT_EQ(Fields().classLengths[1], 0);
    EXPECT_EQ(Fields().classLengths[2], c.lengths[2]);
    SetDataWindowKind(0, false);
  }
}

// A block's line shows the format of its subject up to the last lesson; a
// group's later class of another format adds its own.
TEST(ClassesText, ABlockLineShowsTheFormatsOfTheGroupsClasses) {
  NewSchool(5, 6, 7);
  const int mat = AddSubject("MAT", {1, 1, 2});
  const int len = AddSubject("LEN", {2});
  const int rel = AddSubject("REL", {1, 1, 2});
  const int a = AddGroup("1A");
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  const int lui = AddElement(kTeachers, "LUI", "Luis");
  SetBlocks({BlockSpec{0, {{0, mat, ana, {a}}, {0, len, lui, {a}}, {0, rel, ana, {a}}}}});
  SetDataWindowKind(kGroups, true);  // no units: the blocks are described
  ASSERT_EQ(DescribeElementClasses(kGroups, a, 1), 1);
  EXPECT_EQ(ElementClassesText(), "Bloques\n 112 MAT   ANA   2 LEN   LUI   112 REL   ANA  ");
  SetDataWindowKind(0, false);
}

TEST(ClassesText, ATeachersClassListSubjectsWithoutABlockFollowTheBlocks) {
  NewSchool(5, 6, 7);
  const int mat = AddSubject("MAT", {1, 1, 2});
  const int len = AddSubject("LEN", {2});
  const int tut = AddSubject("TUT", {1});
  SubjectRecord(tut)[145] |= 0x04;  // complementary
  const int a = AddGroup("1A");
  const int ana = AddElement(kTeachers, "ANA", "Ana");
  SetBlocks({BlockSpec{0, {{0, mat, ana, {a}}}}});
  std::vector<std::vector<std::pair<int, int>>> lists(static_cast<std::size_t>(ana) + 1);
  // The first MAT is the block's; the second, LEN and TUT have none.
  lists[ana] = {{mat, 0x8001}, {mat, 0x8000}, {len, 0x8000}, {tut, 0x8000}};
  SetTeacherClassLists(lists);
  SetDataWindowKind(kTeachers, true);  // no units: the blocks are described
  ASSERT_EQ(DescribeElementClasses(kTeachers, ana, 1), 1);
  const std::string text = ElementClassesText();
  const std::size_t heading = text.find("\n\nClases profesores");
  ASSERT_NE(heading, std::string::npos) << text;
  EXPECT_EQ(text.substr(heading), "\n\nClases profesores\n 11200 MAT  \n 20000 LEN  \nC 10000 TUT  ");
  // One pass (the non-complementary subjects): the block's 1, 1, 2, then the
  // second MAT's and LEN's lengths; TUT is not counted.
  ASSERT_EQ(DescribeElementClasses(kTeachers, ana, 0), 1);
  EXPECT_EQ(Fields().classLengths[1], 4);
  EXPECT_EQ(Fields().classLengths[2], 3);
  SetDataWindowKind(0, false);
}
