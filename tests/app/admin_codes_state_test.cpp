// The administration codes state travels whole with the timetable file and
// the undo snapshots, and shows in the status line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/status_help.h"
#include "app/undo_dialog.h"
#include "files/admin_codes.h"
#include "files/files.h"
#include "files/settings_file.h"
#include "files/timetable_model.h"
#include "files/timetable_state.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/testing/message_boxes.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/test_paths.h"

namespace {

namespace fs = std::filesystem;

class AdminCodesStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The load reads the settings file.
    const std::string settings = (folder_ / files::kSettingsFileName).string();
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
    services::WriteI32(model::Model().header.data() + model::kCourseCountOffset, 2);
    files::TimetableFile().codeRecords[model::kRooms].clear();
    for (char c : {'A', 'B', 'C'}) files::TimetableFile().codeRecords[model::kRooms].insert(files::TimetableFile().codeRecords[model::kRooms].end(), 16, static_cast<std::uint8_t>(c));
  }
  void TearDown() override {
    files::TimetableFile().adminCodes.fill(0);
    for (auto& pool : files::TimetableFile().codeRecords) pool.clear();
    services::ShellState().currentFilePath.clear();
    files::CloseSettingsFile();
  }

  void ActivateCodes() {
    files::SetCodeSetNumber(3);
    files::SetAdministrationSystem(files::kSeneca);
    files::SetAcademicYear("2024");
    files::SetRegularTimetableDates("01/09/2024", "30/06/2025");
    ASSERT_TRUE(files::SetCodeFilesBaseName((folder_ / "vako_3").string()));
  }

  // Saves and loads the timetable back; the load's result.
  int SaveAndLoad() {
    const std::string path = (folder_ / "codigos.tod").string();
    EXPECT_EQ(files::WriteDataFile(files::kKindTimetable, path, files::kWriteNoBackup), 1);
    files::ResetTimetableFile();
    platform::driver::ClearShownMessageBoxes();
    return files::LoadDataFile(files::kKindTimetable, path);
  }

  fixtures::ScratchFolder scratch_{"admin_codes"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(AdminCodesStateTest, ActiveCodesKeepTheirStateAndCoursesAndDropThePools) {
  ActivateCodes();
  const auto state = files::TimetableFile().adminCodes;
  const std::vector<std::uint8_t> courses = files::TimetableFile().courseRecords;
  ASSERT_EQ(SaveAndLoad(), 1);
  EXPECT_EQ(files::TimetableFile().adminCodes, state);
  EXPECT_EQ(files::AcademicYear(), "2024");
  EXPECT_EQ(files::RegularTimetableStart(), "01/09/2024");
  EXPECT_EQ(files::RegularTimetableEnd(), "30/06/2025");
  EXPECT_EQ(files::CodeFilesBaseName(), (folder_ / "vako_3").string());
  EXPECT_EQ(files::TimetableFile().courseRecords, courses);
  for (int kind = 0; kind < model::kElementKindCount; ++kind) EXPECT_EQ(files::CodePoolCount(kind), 0);

  // An undo brings back the state as it was when the snapshot was taken.
  model::TakeUndoSnapshot(14, 0);
  files::SetCodeSetNumber(0);
  ASSERT_TRUE(files::SetCodeFilesBaseName("otro"));
  ASSERT_GE(model::RestoreUndoSnapshot(0), 0);
  EXPECT_EQ(files::TimetableFile().adminCodes, state);
  EXPECT_EQ(files::TimetableFile().courseRecords, courses);
}

TEST_F(AdminCodesStateTest, WithoutCodesThePoolsSurviveAndTooManyCodesAreADataError) {
  ASSERT_EQ(SaveAndLoad(), 1);
  EXPECT_EQ(files::CodePoolCount(model::kRooms), 3);
  EXPECT_EQ(files::CodePoolCode(model::kRooms, 2), std::string(16, 'C'));
  model::TakeUndoSnapshot(14, 0);
  files::ClearCodePool(model::kRooms);
  ASSERT_GE(model::RestoreUndoSnapshot(0), 0);
  EXPECT_EQ(files::CodePoolCount(model::kRooms), 3);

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
  ASSERT_TRUE(files::SetCodeFilesBaseName("/Escuela/VAKO_3"));
  EXPECT_EQ(app::BuildFileStatusText(), "Archivo: /escuela/colegio - Códigos Séneca: /escuela/vako_3");
}

}  // namespace
