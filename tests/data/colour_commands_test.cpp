// The data window's colour commands: how the kind's elements are coloured,
// and the colour of the current element's slot in the kind's table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_window.h"
#include "data_fixture.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace datatest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;

constexpr int kElementColours = 1871;
constexpr int kCursorColour = 1732;
constexpr int kColourByte = services::pref::kColourAssociation + model::kGroups;

namespace fs = std::filesystem;

// The colour chooser keeps its custom colours in the settings file.
class ColourCommandsTest : public DataWindowTest {
 protected:
  void SetUp() override {
    DataWindowTest::SetUp();
    folder_ = fs::temp_directory_path() / "vako_colour_commands_test";
    fs::create_directories(folder_);
    const fs::path settings = folder_ / files::kSettingsFileName;
    std::ofstream(settings, std::ios::binary) << std::string(files::kSettingsFileSize, '\0');
    ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
  }
  void TearDown() override {
    DataWindowTest::TearDown();
    files::CloseSettingsFile();
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(ColourCommandsTest, ColorElementosChangesOnlyHowTheElementsAreColoured) {
  services::pref::SetByte(kColourByte, 0x30);  // timetables in table 3; elements not coloured
  ASSERT_TRUE(Open(model::kGroups));
  OnDialog("ElijaColorDatos", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(600));
    d.Click(601);  // "2. Por niveles"
    d.Click(702);
    d.Click(1);
  });
  Command(kElementColours);
  EXPECT_EQ(services::pref::Byte(kColourByte), 0x30 | (2 << 2) | 1);
  OnDialog("ElijaColorDatos", [](DialogDriver& d) {
    d.Click(600);
    d.Click(2);
  });
  Command(kElementColours);
  EXPECT_EQ(services::pref::Byte(kColourByte), 0x30 | (2 << 2) | 1);
}

TEST_F(ColourCommandsTest, EditarColorCursorChangesTheSlotOfTheCurrentElementsLevel) {
  ASSERT_TRUE(Open(model::kGroups));
  EXPECT_TRUE(Greyed(kCursorColour));  // the elements are not coloured
  Close();
  services::pref::SetByte(kColourByte, (2 << 2) | 1);  // by levels, table 2
  const int group = model::ElementAtOrderPosition(model::kGroups, 0);
  model::SetLevel(model::GroupRecord(group), 5);
  ASSERT_TRUE(Open(model::kGroups));
  data::SetListCursor(model::kGroups, 0);
  EXPECT_FALSE(Greyed(kCursorColour));
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerColour(0x123456)});
  Command(kCursorColour);
  const std::size_t entry = (2 * 64 + 5 + 8) * 4;  // level 5 takes slot 13
  EXPECT_EQ(services::ReadU32(&services::ShellState().colourTables[entry]), 0x123456u);
}

}  // namespace
}  // namespace datatest
