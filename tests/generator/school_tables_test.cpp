// The generator tables of the sample school: a clean load, the run order and
// the half-day plan with the engine's services, and the file the sample
// writer produces read back by the program's own reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/timetable_model.h"
#include "files/timetable_reader.h"
#include "generator/generator.h"
#include "model/working/generator_tables.h"
#include "model/model.h"
#include "platform/testing/message_boxes.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/built_tables.h"

using namespace model;

namespace {

int PlacedUnits() {
  int placed = 0;
  for (int u = 1; u <= UnitCount(); ++u) placed += IsPlacedHeader(GetUnitPlacementWord(u)) ? 1 : 0;
  return placed;
}

}  // namespace

TEST(SchoolTables, SmallSchoolLoadsCleanAndOrdersItsUnits) {
  const int units = fixtures::BuildSchool(fixtures::SmallSchool());
  EXPECT_EQ(ElementCountOfKind(kGroups), 12);
  EXPECT_EQ(ElementCountOfKind(kTeachers) - 1, 20);
  EXPECT_EQ(ElementCountOfKind(kSubjects), 15);
  EXPECT_EQ(ElementCountOfKind(kRooms) - 1, 14);
  const int placed = PlacedUnits();
  EXPECT_GT(placed, 0);
  EXPECT_LT(placed, units);
  platform::driver::ClearShownMessageBoxes();
  generator::RegisterEngineServices();
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  for (const auto& box : platform::driver::ShownMessageBoxes()) ADD_FAILURE() << box.text;
  const WorkingTimetable& w = Working();
  EXPECT_EQ(w.load.conflictCount, 0);
  const RunCounts& counts = PlacementRunCounts();
  EXPECT_EQ(counts.unitsToPlace, units - placed);
  // The units to place come last, the hardest first.
  for (int pos = counts.firstUnplaced; pos < units; ++pos) {
    const int a = w.base.unitPlacementOrder[pos];
    const int b = w.base.unitPlacementOrder[pos + 1];
    EXPECT_GE(w.placement.unitDifficulty[a], w.placement.unitDifficulty[b]);
  }
  // The half-day plan leaves the placements as the model holds them.
  for (int u = 1; u <= units; ++u) {
    EXPECT_EQ(w.base.unitCellTable[u] != kNoCell, IsPlacedHeader(GetUnitPlacementWord(u))) << u;
  }
}

TEST(SchoolTables, SampleFileReadsBack) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  const int units = UnitCount();
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "vako_colegio_test.tod";
  ASSERT_TRUE(fixtures::WriteSchoolFile(path.string()));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::filesystem::remove(path);
  const int placed = PlacedUnits();
  files::TimetableImage image;
  const files::TimetableReadResult read =
      files::ReadTimetableImage(bytes, [](std::span<std::uint8_t>) { return 1; }, files::ReaderTexts{}, image);
  ASSERT_EQ(read.fault, 0);
  EXPECT_EQ(read.notesMessage, 0);  // nothing left over after the last table
  EXPECT_TRUE(image.file.notesText.empty());
  fixtures::BuildSchool(fixtures::SchoolSize{1, 0});  // something else in the model
  files::ApplyTimetableImage(std::move(image));
  EXPECT_EQ(UnitCount(), units);
  EXPECT_EQ(PlacedUnits(), placed);
  EXPECT_EQ(ElementCountOfKind(kGroups), 12);
  fixtures::Loaded loaded(true, 1, 0);
  EXPECT_EQ(loaded.result, 0);
}
