// The start-up registers the calls the lower layers make upwards, and they
// reach the main window: a loaded timetable shows in the status lines and
// the recent-files menu and brings its list font, the day tables start the
// main timer, and a work window's status line names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "files/files.h"
#include "files/timetable_state.h"
#include "services/shell_state.h"
#include "services/work_status_help.h"
#include "platform/controls.h"
#include "platform/font_record.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/work_window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace {

namespace fs = std::filesystem;

class NotificationsRegistrationTest : public apptest::StartedShellTest {
 protected:
  void TearDown() override {
    std::error_code error;
    fs::remove(school_.string() + ".tod", error);
    apptest::StartedShellTest::TearDown();
  }

  std::string StatusLine() const { return platform::StatusText(services::ShellState().mainStatusBar, 0); }

  fs::path school_ = fs::temp_directory_path() / "vako_avisos";
};

TEST_F(NotificationsRegistrationTest, OpenedTimetableReachesStatusLineMenuAndListFont) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  platform::FontRecord font = services::ShellState().fonts.listFontRecord;
  platform::SetFontHeight(font, platform::FontHeight(font) - 3);
  files::TimetableFile().header.screenFont = font;
  ASSERT_TRUE(fixtures::WriteSchoolFile(school_.string() + ".tod"));
  files::TimetableFile().header.screenFont = {};
  ASSERT_NE(services::ShellState().fonts.listFontRecord, font);

  ASSERT_EQ(files::OpenTimetableFile(school_.string() + ".tod", main_), 1);
  EXPECT_EQ(StatusLine(), "Archivo: " + school_.string());
  const platform::MenuHandle menu = platform::WindowMenu(main_);
  EXPECT_EQ(platform::MenuItemText(menu, platform::MenuItemRef::Id(2200)), "&0) " + school_.string());
  EXPECT_EQ(services::ShellState().fonts.listFontRecord, font);
}

TEST_F(NotificationsRegistrationTest, DayTablesStartTheMainTimer) {
  // The start built the day tables, which set the timer.
  EXPECT_TRUE(platform::StopTimer(main_, 1));
  EXPECT_FALSE(platform::StopTimer(main_, 1));
}

TEST_F(NotificationsRegistrationTest, WorkWindowStatusLineFollowsFileAndWindowKind) {
  services::ShellState().currentFilePath = "/tmp/colegio";
  services::ShellState().workStatusBar = platform::CreateStatusBar(main_, 1);
  services::ResetWorkStatusHelp();
  services::ShowStatusText(services::kStrFileLabel);
  EXPECT_EQ(platform::StatusText(services::ShellState().workStatusBar, 0), "Archivo: /tmp/colegio");

  // The windows of kind 40 show no help for their popups.
  platform::Message popup;
  popup.id = platform::Msg::MenuSelect;
  popup.menu = platform::WindowMenu(main_);
  popup.menuItem = 0;
  popup.menuFlags = platform::menuflag::kPopup;
  services::MakeWorkWindow(platform::kNoWindow, 40);
  services::ShowMenuHelpInStatus(popup);
  EXPECT_EQ(platform::StatusText(services::ShellState().workStatusBar, 0), " ");
  services::MakeWorkWindow(platform::kNoWindow, 0);
  services::ShowMenuHelpInStatus(popup);
  EXPECT_NE(platform::StatusText(services::ShellState().workStatusBar, 0), " ");
}

}  // namespace
