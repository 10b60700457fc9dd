/*
 * Gives each window test the same starting point: a freshly built small school, an open settings
 * file filled with zeros, and shared window state back at its defaults. The model, the element
 * lists and the shell state are global, so set-up overwrites whatever the previous test left
 * there. Tear-down also fails a test that opened a dialog it had no script for.
 */
#include "school_fixture.h"

#include <fstream>
#include <string>

#include "files/files.h"
#include "model/model.h"
#include "platform/resources.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "ui/element_chooser.h"
#include "ui/element_list.h"
#include "ui/notifications.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;

// Position p gets element count - 1 - p. With 21 teachers, element 20 comes first and element 0
// last; TeacherPosition uses the same formula to go back.
void ReverseTeachers() {
  const int count = model::ElementCountOfKind(model::kTeachers);
  for (int position = 0; position < count; ++position) model::SetOrderSlotAt(model::kTeachers, position, count - 1 - position);
}

}  // namespace

void SchoolTest::SetUp() {
  ASSERT_EQ(platform::LoadResources(), "");
  fixtures::BuildSchool(fixtures::SmallSchool());
  ReverseTeachers();
  // Cleared after building and reordering, so that a test sees just the flags its own edits set.
  model::Model().modifiedFlags = 0;
  const fs::path settings = folder_ / files::kSettingsFileName;
  // The temporary stream closes at the end of this statement, so the file has its full size before
  // it is opened below.
  std::ofstream(settings, std::ios::binary) << std::string(files::kSettingsFileSize, '\0');
  ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
  ui::Notifications() = ui::UiNotifications{};
  ui::ElementLists() = ui::ElementListState{};
  ui::ElementLists().charWidth = 8;
  ui::ElementLists().textHeight = 16;
  for (int id = 0; id < ui::kListLayoutCount; ++id) ui::SetListLayout(id, 88, 20);
  ui::ElementChooser() = ui::ElementChooserState{};
  services::ShellState().preferences.fill(0);
  services::ShellState().colourTables.fill(0);
  services::ShellState().activeColourSet.fill(0);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ClearDialogScripts();
}

void SchoolTest::TearDown() {
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  platform::driver::ClearDialogScripts();
  ui::Notifications() = ui::UiNotifications{};
  // The scratch folder is a member and outlives this call, so the file is closed while its folder
  // still exists.
  files::CloseSettingsFile();
}

std::vector<std::uint8_t> SchoolTest::SettingsBytes(std::int64_t offset, std::size_t size) const {
  std::vector<std::uint8_t> bytes(size);
  EXPECT_TRUE(files::ReadSettings(offset, bytes));
  return bytes;
}

int SchoolTest::TeacherPosition(int teacher) {
  return model::ElementCountOfKind(model::kTeachers) - 1 - teacher;
}

}  // namespace uitest
