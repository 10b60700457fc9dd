// The colour model lives in the settings file: read at start, written back.
#include <gtest/gtest.h>

#include "ui/colour_schemes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "app/startup.h"
#include "files/settings_file.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/element_record.h"
#include "platform/canvas.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Built on ShellTest, not on the started fixture, because the test calls StartUp itself and checks
// what it loaded.
class ColourSettingsTest : public apptest::ShellTest {};

TEST_F(ColourSettingsTest, TablesAndTheActiveSetComeFromTheSettingsFileAndGoBack) {
  ASSERT_TRUE(app::StartUp(""));
  const auto file = SettingsBytes();
  // The mask keeps the set within 0 to 3. Sets lie 64 bytes apart and 48 bytes of each are
  // compared: set 2 starts at 6451 + 128 = 6579.
  const int set = services::pref::Byte(services::pref::kActiveColourSet) & 3;
  for (int i = 0; i < 48; ++i) EXPECT_EQ(services::ShellState().activeColourSet[i], file[6451 + 64 * set + i]) << i;
  for (int i = 0; i < 1024; ++i) ASSERT_EQ(services::ShellState().colourTables[i], file[6771 + i]) << i;

  // A subject of level 60, coloured by level from table 1, takes entry 12.
  services::pref::SetByte(services::pref::kColourAssociation, 1 | (1 << 2));
  const int subject = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  model::SetLevel(model::ElementRecordAt(model::kSubjects, subject), 60);
  // A reference to the live tables, so the bytes written below are the ones the colour lookup
  // reads.
  auto& tables = services::ShellState().colourTables;
  // Entry 12 of table 1, with 64 entries of 4 bytes to a table: (64 + 12) * 4 = 304.
  const std::size_t at = (64 + 12) * 4;
  tables[at] = 0x12;
  tables[at + 1] = 0x34;
  tables[at + 2] = 0x56;
  tables[at + 3] = 0;
  platform::Canvas canvas = platform::QueryCanvas();
  EXPECT_EQ(ui::LevelColourSlot(0, 0, 0), 12);
  // The entry's bytes 12 34 56 00 read with the lowest byte first give 0x563412.
  EXPECT_EQ(ui::SetElementColours(canvas, 0, 0, 0), 0x563412);

  ASSERT_TRUE(files::SaveColourValues());
  EXPECT_EQ(SettingsBytes()[6771 + at], 0x12);
  // Spoils the copy in memory after the save, so the colour can come back only through
  // LoadColourValues; otherwise the last check would pass without any loading.
  tables[at] = 0;
  ASSERT_TRUE(files::LoadColourValues());
  EXPECT_EQ(ui::SetElementColours(canvas, 0, 0, 0), 0x563412);
  // Empties the subject list again, so that the subject added here does not stay in the model.
  model::SetElementCount(model::kCountSubjects, 0);
}

}  // namespace
