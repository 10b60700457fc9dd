// The committed sample school opens as the program opens a timetable, saves
// to the same bytes, and its working timetable and generator tables load
// without a conflict; as in a primary school, its groups never have a gap.
#include <gtest/gtest.h>

#include <set>

#include "generator/generator.h"
#include "model/model.h"
#include "model/working/generator_tables.h"
#include "tests/files/timetable_test_school.h"
#include "tests/fixtures/test_paths.h"

namespace {

class SampleSchool : public school::FilesTest {};

TEST_F(SampleSchool, OpensAndLoadsWithoutConflicts) {
  const std::string path = PathOf("colegio.tod");
  std::filesystem::copy_file(test_paths::SampleSchool(), path);
  ASSERT_EQ(files::OpenTimetableFile(path, platform::kNoWindow), 1);
  EXPECT_TRUE(school::ShownTexts().empty());
  // Saved again unchanged, it gives the same bytes.
  ASSERT_EQ(files::WriteDataFile(files::kKindTimetable, PathOf("copia.tod"), files::kWriteNoBackup), 1);
  EXPECT_EQ(school::ReadBytes(PathOf("copia.tod")), school::ReadBytes(path));
  EXPECT_EQ(model::GroupCourse(model::GroupRecord(0)), -1);
  EXPECT_EQ(model::ElementCountOfKind(model::kGroups), 12);
  EXPECT_GT(model::UnitCount(), 250);
  generator::RegisterEngineServices();
  ASSERT_EQ(model::BuildPlacementTables(2, 0x20), 0);
  EXPECT_EQ(model::Working().load.conflictCount, 0);
  EXPECT_GT(model::PlacementRunCounts().unitsToPlace, 0);
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  for (const std::string& text : school::ShownTexts()) ADD_FAILURE() << text;
}

// Each group has as many cells without a mark as classes: a timetable with
// every class placed leaves no group a free period between two classes.
TEST_F(SampleSchool, EveryGroupHasACellForEachClassAndNoMore) {
  const std::string path = PathOf("colegio.tod");
  std::filesystem::copy_file(test_paths::SampleSchool(), path);
  ASSERT_EQ(files::OpenTimetableFile(path, platform::kNoWindow), 1);
  for (int group = 0; group < model::ElementCountOfKind(model::kGroups); ++group) {
    int open = 0;
    const std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(group));
    for (int day = 0; day < model::DayCount(); ++day) {
      for (int period = 0; period < model::PeriodsPerDay(); ++period) open += model::GetGridMark(grid, day, period) == 0 ? 1 : 0;
    }
    std::set<int> classes;
    for (int unit = 1; unit <= model::UnitCount(); ++unit) {
      model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
          if (g == group) classes.insert(unit);
        });
      });
    }
    EXPECT_EQ(open, static_cast<int>(classes.size())) << "group " << group;
  }
}

}  // namespace
