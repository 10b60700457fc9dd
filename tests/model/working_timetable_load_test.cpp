// Loading the working timetable: the consistency checks of the stored
// placements, entering classes into rows, and the cell questions.
#include <gtest/gtest.h>

#include <string>

#include "model/working/enter_class.h"
#include "model/working/generator_tables.h"
#include "model/model.h"
#include "model/working/occupancy.h"
#include "model/working/working_timetable_load.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

using namespace model;
using namespace fixtures;

namespace {

std::string AllShown() {
  std::string text;
  for (const auto& box : platform::driver::ShownMessageBoxes()) text += box.text + "|";
  return text;
}

// Ten units of one subject for groups 0 and 1, units 5 and 9 incompatible,
// and one unit of the teacher alone.
void TenUnits(int day9) {
  const int s = NewMathSchool().subject;
  const int t = AddElement(kTeachers, "ANA", "Ana");
  std::vector<UnitSpec> units;
  for (int u = 1; u <= 10; ++u) {
    int placement = kNotPlaced;
    if (u == 5) placement = MakePlacement(0, 1);
    if (u == 9) placement = MakePlacement(day9, 3);
    std::vector<int> relations;
    if (u == 5) relations = {9};
    if (u == 9) relations = {5};
    units.emplace_back(placement, std::vector<EntryWords>{{0, s, u == 5 || u == 9 ? t : 0, {u % 2}}}, 0, -1, relations);
  }
  units.emplace_back(kNotPlaced, std::vector<EntryWords>{{0, s, t, {}}});  // a unit without groups
  SetUnits(units);
  SetParameterWord(96, 0);  // word 48: a teacher-only unit with a teacher is beyond the lone limit
}

}  // namespace

class WorkingTimetableLoad : public fixtures::KeptModelTest {};

TEST_F(WorkingTimetableLoad, IncompatibleUnitsOnOneDayStopTheLoad) {
  TenUnits(0);
  {
    Loaded loaded;
    EXPECT_EQ(loaded.result, -1);
    EXPECT_FALSE(IsWorkingTimetableBuilt());
    EXPECT_TRUE(Working().placement.unitDifficulty.empty());
    ASSERT_EQ(platform::driver::ShownMessageBoxes().size(), 1u) << AllShown();
    EXPECT_EQ(platform::driver::ShownMessageBoxes()[0].text,
              "Error en unidad número  5.\nIncompatible: 9\nCorríjalo en Unidades.");
  }
  // The load itself gives its conflict count; the build that called it fails.
  TenUnits(0);
  EXPECT_EQ(BuildBaseTables(true, 0), 1);
  EXPECT_EQ(Working().load.conflictUnits, (std::array<int, 2>{5, 9}));
  EXPECT_FALSE(IsWorkingTimetableBuilt());
  TenUnits(1);
  Loaded loaded;
  EXPECT_EQ(loaded.result, 0) << AllShown();
  EXPECT_EQ(Working().load.conflictCount, 0);
  EXPECT_TRUE(platform::driver::ShownMessageBoxes().empty()) << AllShown();
  EXPECT_EQ(GetElementTimetableRow(kGroups, 1)[1], 5);
  EXPECT_EQ(GetElementTimetableRow(kTeachers, 1)[6 + 3], 9);
  EXPECT_EQ(Working().base.elementUnplacedCounts[kSubjects][0], 9);  // every unplaced unit's class
  // Unplaced with an ordinary group in the run, left out; unplaced in the
  // run, left out; placed without fix code; invalid.
  EXPECT_EQ(Working().load.counters, (std::array<std::int32_t, 6>{8, 0, 9, 0, 2, 0}));
}
