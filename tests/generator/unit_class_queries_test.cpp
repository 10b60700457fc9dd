// Questions about the classes of one unit with a group.
#include "generator/unit_class_queries.h"
#include "generator/unit_entry_queries.h"
#include "tests/generator/condition_week.h"

using namespace model;
using namespace generator;

class UnitClassQueries : public condition_test::ConditionWeek {};

TEST_F(UnitClassQueries, TeachersSharingAGroup) {
  NewWeek(5, 6, 7);
  const int t2 = fixtures::AddElement(kTeachers, "LUI", "Luis");
  const int t3 = fixtures::AddElement(kTeachers, "EVA", "Eva");
  const int g2 = fixtures::AddElement(kGroups, "1B", "Primero B");
  // Unit 1: one class of two teachers with group g; unit 2: t3 teaches g2
  // only, t with g.
  fixtures::SetUnits({fixtures::UnitSpec(kNotPlaced, {{0, s, t, {}}, {0, s, t2, {g}}}),
                        fixtures::UnitSpec(kNotPlaced, {{0, s, t3, {g2}}, {0, s, t, {g}}})});
  EXPECT_EQ(CountTeachersSharingGroup(t, g, 1), 2);
  EXPECT_EQ(CountTeachersSharingGroup(t2, g, 1), 2);
  EXPECT_EQ(CountTeachersSharingGroup(t3, g, 1), 0);
  EXPECT_EQ(CountTeachersSharingGroup(t, g, 2), 1);
  EXPECT_EQ(CountTeachersSharingGroup(t3, g, 2), 0);  // teaches, but not in a class with g
  EXPECT_EQ(CountTeachersSharingGroup(t, g, 99), 0);  // no such unit
}

TEST_F(UnitClassQueries, SubjectRulesOfTheClassesWithAGroup) {
  NewWeek(5, 6, 7);
  const int sg = fixtures::AddElement(kSubjects, "SEP", "Separada");  // position 7, separation 3
  const int lg = fixtures::AddElement(kSubjects, "LIB", "Libre");     // position 6
  SubjectRecord(sg)[156] = 0x37;
  SubjectRecord(lg)[156] = 0x06;
  const int g2 = fixtures::AddElement(kGroups, "1B", "Primero B");
  fixtures::SetUnits({fixtures::UnitSpec(kNotPlaced, {{0, sg, t, {}}, {0, lg, t, {g2}}, {0, lg, t, {g}}}),
                        fixtures::UnitSpec(kNotPlaced, {{0, s, t, {g}}})});
  // The "SG" subject's class holds g2 only.
  EXPECT_EQ(FindSeparatedGroupSubject(1, g2), sg);
  EXPECT_EQ(FindSeparatedGroupSubject(1, g), -1);
  EXPECT_EQ(GetGroupSeparationValue(1, g2), 3);
  EXPECT_EQ(GetGroupSeparationValue(1, g), 0);
  EXPECT_EQ(HasGroupClassNotFree(1, g2), 1);  // the "SG" entry of its class
  EXPECT_EQ(HasGroupClassNotFree(1, g), 0);   // only an "LG" class
  EXPECT_EQ(HasGroupClassNotFree(2, g), 1);
  // Subject 0 is a subject like any other: a miss is -1, not 0.
  SubjectRecord(s)[156] = 0x07;
  EXPECT_EQ(FindSeparatedGroupSubject(2, g), s);
}

TEST_F(UnitClassQueries, RowsOfAGroupAndRoomsOfARing) {
  NewWeek(5, 6, 7);
  const int m = fixtures::AddElement(kGroups, "M", "Múltiple");
  fixtures::MakeMultipleGroup(m, 2);
  const int r = fixtures::AddElement(kRooms, "R", "Aula R");
  const int q = fixtures::AddElement(kRooms, "Q", "Aula Q");
  const int alone = fixtures::AddElement(kRooms, "A", "Aula A");
  RoomRecord(r)[146] = static_cast<std::uint8_t>(q);  // R and Q replace one another
  RoomRecord(q)[146] = static_cast<std::uint8_t>(r);
  const int t2 = fixtures::AddElement(kTeachers, "LUI", "Luis");
  fixtures::SetUnits({fixtures::UnitSpec(kNotPlaced, {{r, s, t, {g, m}}, {q, s, t2, {g, m}}, {alone, s, 0, {}}})});
  ASSERT_EQ(BuildPlacementTables(2, 0), 0);
  EXPECT_EQ(CountGroupUseInUnit(m, 1), 2);  // a row of the multiple group per class
  EXPECT_EQ(CountGroupUseInUnit(g, 1), 1);
  EXPECT_EQ(CountGroupInUnit(m, 1), 2);  // the multiple group listed twice
  EXPECT_EQ(CountGroupInUnit(g, 1), 0);  // an ordinary group counts nothing
  EXPECT_EQ(CountUnitRoomsInRing(r, 1), 2);
  EXPECT_EQ(CountUnitRoomsInRing(q, 1), 2);
  EXPECT_EQ(CountUnitRoomsInRing(alone, 1), 1);  // alone in its ring: its own entries only
}
