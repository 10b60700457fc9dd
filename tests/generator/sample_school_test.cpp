// The committed sample school opens as the program opens a timetable, saves
// to the same bytes, and its working timetable and generator tables load
// without a conflict.
#include <gtest/gtest.h>

#include "generator/generator.h"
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

}  // namespace
