// The administration codes state travels whole with the timetable file and
// the undo snapshots, and shows in the status line, also right after the
// user shows where a moved code set went.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/status_help.h"
#include "app/undo_dialog.h"
#include "files/admin_codes.h"
#include "files/files.h"
#include "files/settings_file.h"
#include "files/timetable_model.h"
#include "files/timetable_state.h"
#include "files/code_table_layouts.h"
#include "data/data.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Takes the codes state through a saved file and an undo snapshot, and compares the state, the
// courses and the code pools afterwards. The tests work on the global files::TimetableFile(), so
// each TearDown() clears what would reach the next test. SetUp() leaves the state at zero, without
// a code set, and ActivateCodes() turns one on; that choice decides whether the pools survive a
// load. The status line is checked first as built text, then in the real windows of a started
// shell.
class AdminCodesStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The load reads the settings file.
    const std::string settings = (folder_ / files::kSettingsFileName).string();
    // The tests work on a copy, so the default settings file stays as it is.
    fs::copy_file(test_paths::DefaultSettings(), settings);
    ASSERT_EQ(files::OpenSettingsFile(settings), files::SettingsOpen::Opened);
    fixtures::NewSchool(5, 6, 7);
    app::InstallUndoOuterSections();
    services::MakeWorkWindow(platform::kNoWindow, 1);
    ASSERT_EQ(model::AllocateUndoBuffers(), 1);
    files::TimetableFile().adminCodes.fill(0);
    // Two courses and three room codes in the pool.
    files::TimetableFile().courseRecords.assign(200, ' ');
    files::TimetableFile().courseRecords[0] = '1';
    files::TimetableFile().courseRecords[100] = '2';
    // The course count is held in the model header, apart from the records, and must agree with
    // them: 200 bytes are two records of 100.
    services::WriteI32(model::Model().header.data() + model::kCourseCountOffset, 2);
    files::TimetableFile().codeRecords[model::kRooms].clear();
    // Each letter is repeated 16 times to make one code, so the pool holds 48 bytes, or three
    // codes, and index 2 is sixteen letters C.
    for (char c : {'A', 'B', 'C'}) files::TimetableFile().codeRecords[model::kRooms].insert(files::TimetableFile().codeRecords[model::kRooms].end(), 16, static_cast<std::uint8_t>(c));
  }
  void TearDown() override {
    files::TimetableFile().adminCodes.fill(0);
    files::TimetableFile().courseRecords.clear();
    for (auto& pool : files::TimetableFile().codeRecords) pool.clear();
    services::ShellState().currentFilePath.clear();
    // The scratch folder is removed with the fixture's members, after this function, so the
    // settings file inside it is closed first.
    files::CloseSettingsFile();
  }

  void ActivateCodes() {
    files::SetCodeSetNumber(3);
    files::SetAdministrationSystem(files::kSeneca);
    files::SetAcademicYear("2024");
    files::SetRegularTimetableDates("01/09/2024", "30/06/2025");
    // A failed assertion here leaves this helper but not the test that called it.
    ASSERT_TRUE(files::SetCodeFilesBaseName((folder_ / "vako_3").string()));
  }

  // Saves and loads the timetable back; the load's result.
  int SaveAndLoad() {
    const std::string path = (folder_ / "codigos.tod").string();
    // An ASSERT would not compile in a function that returns a value, so a failed write is
    // recorded and the load is still tried.
    EXPECT_EQ(files::WriteDataFile(files::kKindTimetable, path, files::kWriteNoBackup), 1);
    // Emptying the state in memory makes sure that what is compared later came from the file.
    files::ResetTimetableFile();
    platform::driver::ClearShownMessageBoxes();
    return files::LoadDataFile(files::kKindTimetable, path);
  }

  fixtures::ScratchFolder scratch_{"admin_codes"};
  // This reference is bound to the path held by scratch_, so it must stay declared after it.
  const fs::path& folder_ = scratch_.path();
};

TEST_F(AdminCodesStateTest, ActiveCodesKeepTheirStateAndCoursesAndDropThePools) {
  ActivateCodes();
  // These are copies, since saving and loading resets the originals.
  const auto state = files::TimetableFile().adminCodes;
  const std::vector<std::uint8_t> courses = files::TimetableFile().courseRecords;
  ASSERT_EQ(SaveAndLoad(), 1);
  EXPECT_EQ(files::TimetableFile().adminCodes, state);
  EXPECT_EQ(files::AcademicYear(), "2024");
  EXPECT_EQ(files::RegularTimetableStart(), "01/09/2024");
  EXPECT_EQ(files::RegularTimetableEnd(), "30/06/2025");
  EXPECT_EQ(files::CodeFilesBaseName(), (folder_ / "vako_3").string());
  EXPECT_EQ(files::TimetableFile().courseRecords, courses);
  // The room pool held three codes before the save; with a code set active it comes back empty
  // like the others.
  for (int kind = 0; kind < model::kElementKindCount; ++kind) EXPECT_EQ(files::CodePoolCount(kind), 0);

  // An undo brings back the state as it was when the snapshot was taken.
  model::TakeUndoSnapshot(14, 0);
  // The number and the base name are both changed, so the comparison below fails if the undo
  // brings back just one of them.
  files::SetCodeSetNumber(0);
  ASSERT_TRUE(files::SetCodeFilesBaseName("otro"));
  ASSERT_GE(model::RestoreUndoSnapshot(0), 0);
  EXPECT_EQ(files::TimetableFile().adminCodes, state);
  EXPECT_EQ(files::TimetableFile().courseRecords, courses);
}

// ActivateCodes() is not called here, so the state stays at zero and the timetable file itself has
// to carry the codes.
TEST_F(AdminCodesStateTest, WithoutCodesThePoolsSurviveAndTooManyCodesAreADataError) {
  ASSERT_EQ(SaveAndLoad(), 1);
  EXPECT_EQ(files::CodePoolCount(model::kRooms), 3);
  EXPECT_EQ(files::CodePoolCode(model::kRooms, 2), std::string(16, 'C'));
  model::TakeUndoSnapshot(14, 0);
  files::ClearCodePool(model::kRooms);
  ASSERT_GE(model::RestoreUndoSnapshot(0), 0);
  EXPECT_EQ(files::CodePoolCount(model::kRooms), 3);

  // These are 1021 codes of 16 bytes, 16336 bytes in all. The write is still expected to succeed;
  // it is the load that returns 0.
  files::TimetableFile().codeRecords[model::kGroups].assign(16 * 1021, 'G');
  EXPECT_EQ(SaveAndLoad(), 0);
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text, "Error de datos\n" + (folder_ / "codigos.tod").string());
}

TEST_F(AdminCodesStateTest, TheStatusLineNamesTheCodeSet) {
  interchange::RegisterInterchangeNotifications();
  services::ShellState().currentFilePath = "/escuela/colegio";
  EXPECT_EQ(app::BuildFileStatusText(), "Archivo: /escuela/colegio");
  ActivateCodes();
  // This replaces the base name set by ActivateCodes() with one in mixed case, to show that the
  // status line gives it in lower case.
  ASSERT_TRUE(files::SetCodeFilesBaseName("/Escuela/VAKO_3"));
  EXPECT_EQ(app::BuildFileStatusText(), "Archivo: /escuela/colegio - Códigos Séneca: /escuela/vako_3");
}


class MovedCodeSetTest : public apptest::StartedShellTest {
 protected:
  void TearDown() override {
    files::TimetableFile().adminCodes.fill(0);
    services::ShellState().currentFilePath.clear();
    // A test that stops at a failed assertion can leave the data window open, so it is destroyed
    // here, before the shell is taken down.
    if (services::ShellState().workWindow != platform::kNoWindow) platform::DestroyAppWindow(services::ShellState().workWindow);
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  fixtures::ScratchFolder scratch_{"moved_codes"};
};

// The rooms window's code button on a code set that moved: the table picked
// in the new folder, the status lines name that folder while the code
// dialog is open, not only after their next refresh.
TEST_F(MovedCodeSetTest, TheStatusLineNamesTheNewFolderAtOnce) {
  fixtures::BuildSchool(fixtures::SmallSchool(true));
  const fs::path moved = scratch_.path() / "ahora";
  fs::create_directories(moved);
  // The record is blank to its full width. The five letters replace five blanks and the line end
  // takes the last byte, so the length does not change.
  std::string record(files::seneca::kRoomRecord, ' ');
  record.replace(0, 5, "AULA1");
  record.back() = '\n';
  // The temporary stream closes at the end of this statement, so the table is complete on disk
  // before the window looks for it.
  std::ofstream(moved / "vako_3de.txt", std::ios::binary) << record;
  services::ShellState().currentFilePath = (scratch_.path() / "colegio").string();
  files::SetCodeSetNumber(3);
  files::SetAdministrationSystem(files::kSeneca);
  // The folder "antes" is never created, so the tables cannot be found where the state says they
  // are.
  ASSERT_TRUE(files::SetCodeFilesBaseName((scratch_.path() / "antes" / "vako_3").string()));
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, 1103));  // "Aulas..."
  platform::DispatchPending();
  const platform::WindowHandle window = services::ShellState().workWindow;
  data::SetCurrentElement(2);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerOk});
  // The chosen file does not exist. Its folder is what counts: the lines are expected to name
  // vako_3 in that folder, not the file picked.
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(moved / "cualquiera.txt")});
  std::vector<std::string> lines;
  platform::driver::OnDialog("CodigoAulSeneca", [&lines](platform::driver::DialogDriver& d) {
    // Both lines are read while the dialog is still open; after it closes, a later refresh could
    // hide a line that was late.
    lines = {platform::StatusText(services::ShellState().mainStatusBar, 0),
             platform::StatusText(services::ShellState().workStatusBar, 0)};
    d.Click(2);
  });
  const platform::WindowHandle button = platform::ChildById(window, 129);
  platform::SendMsg(window, platform::CommandMessage(129, platform::notify::kClicked, button));
  platform::DispatchPending();
  // If the dialog never opened, the list would be empty and the loop below would pass without
  // checking anything.
  ASSERT_EQ(lines.size(), 2u) << "the code dialog opened";
  std::string shown = (moved / "vako_3").string();
  // The status line shows the code path in lower case, so the expected path is lowered too. The
  // unsigned char parameter keeps negative values away from std::tolower, which does not accept
  // them.
  std::transform(shown.begin(), shown.end(), shown.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const std::string& line : lines) EXPECT_NE(line.find(shown), std::string::npos) << line;
}

}  // namespace
