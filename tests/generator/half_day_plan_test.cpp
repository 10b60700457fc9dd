// The half-day plan of a placing run: a teacher whose pending classes can
// only go into mornings keeps afternoons free, and the plan leaves the
// placements as they were.
#include <gtest/gtest.h>

#include "generator/generator.h"
#include "model/working/generator_tables.h"
#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"

using namespace model;

TEST(HalfDayPlan, MorningOnlyClassesKeepAfternoonsFree) {
  generator::RegisterEngineServices();
  fixtures::NewSchool(5, 8, 6);  // periods 0-4 in the morning, 5-7 in the afternoon
  const int s = fixtures::AddElement(kSubjects, "LEN", "Lengua");
  const int g = fixtures::AddElement(kGroups, "1A", "Primero A");
  GroupRecord(g)[146] = 255;
  const int t = fixtures::AddElement(kTeachers, "ANA", "Ana");
  for (int d = 0; d < 5; ++d) {
    for (int p = 5; p < 8; ++p) SetGridMark(AvailabilityGrid(GroupRecord(g)), d, p, kMarkNo);
  }
  TeacherRecord(t)[147] = 1;     // at least one class a day
  TeacherRecord(t)[148] = 0x07;  // every day a class day
  std::vector<fixtures::UnitSpec> units;
  units.emplace_back(MakePlacement(0, 0), std::vector<fixtures::EntryWords>{{0, s, t, {g}}});
  for (int i = 0; i < 6; ++i) units.emplace_back(kNotPlaced, std::vector<fixtures::EntryWords>{{0, s, t, {g}}});
  fixtures::SetUnits(units);
  ASSERT_EQ(BuildPlacementTables(2, 0), 0);
  const BaseTables& b = Working().base;
  EXPECT_GE(b.teacherHalfDayLimits[0][2 * t + 1], 1);  // afternoons kept free
  EXPECT_EQ(b.teacherHalfDayLimits[0][2 * t + 0], 0);
  EXPECT_EQ(b.unitCellTable[1], 0);
  EXPECT_EQ(GetElementTimetableRow(kTeachers, t)[0], 1);  // the placed unit is back after the plan
  EXPECT_EQ(GetElementTimetableRow(kGroups, g)[0], 1);
  FreePlacementTables();
  FreeBaseTables(true);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty());
}
