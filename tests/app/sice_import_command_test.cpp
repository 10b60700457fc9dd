// "Importación > Archivos txt de SICE..." through the main window: the
// subjects file and the code set's folder chosen in their dialogs, the rest
// of the set found beside the first file, then the imported teachers with
// their codes in their data window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "data/data.h"
#include "files/admin_codes.h"
#include "files/timetable_model.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSiceImportCommand = 1134;
constexpr int kSiceCursorText = 201;  // the data window's "current/count" label
constexpr int kSiceCodeField = 6;

std::string SicePadded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A file of the set: its header line, its data lines, the end line.
std::string SiceCommandFile(const std::string& name, const std::vector<std::string>& lines) {
  std::string text = "0" + SicePadded(name, 50) + "20240901 \r\n";
  for (const std::string& line : lines) text += "1" + line + "\r\n";
  return text + "9\r\n";
}

class SiceImportCommandTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    // An empty timetable: the import takes it whole without asking.
    model::ResetDataModel(0);
    files::ResetTimetableFile();
    const auto write = [this](const std::string& name, const std::vector<std::string>& lines) {
      std::ofstream(folder_ / name, std::ios::binary) << SiceCommandFile(name, lines);
    };
    write("SICE_ASIGNAT.TXT", {SicePadded("MAT", 20) + "Matematicas"});
    write("SICE_GRUPO.TXT", {"1A"});
    write("SICE_PROF.TXT", {"P001Ruiz Perez, Ana", "P002Gil Sanz, Luis"});
    write("SICE_AULAS.TXT", {"A01"});
    write("SICE_ACTIVIDADES.TXT", {"LEC Lectivas"});
    write("SICE_SESIONES.TXT", {"M010001L09001000"});
  }
  // The imported school and its code set do not outlive the test.
  void TearDown() override {
    model::ResetDataModel(0);
    files::ResetTimetableFile();
    apptest::StartedShellTest::TearDown();
  }
  fixtures::ScratchFolder scratch_{"sice_command"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(SiceImportCommandTest, TheImportedTeachersShowWithTheirCodes) {
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptChooserAnswers(
      {platform::driver::AnswerPath(folder_ / "SICE_ASIGNAT.TXT"), platform::driver::AnswerPath(folder_ / "vako_.txt")});
  ASSERT_TRUE(app::CommandAvailable(kSiceImportCommand));
  app::DispatchCommand(kSiceImportCommand);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().text,
            "Importación terminada.\nDeberá revisar la primera hora de tarde,\nrecreos y completar los datos importados.");
  EXPECT_EQ(files::CodeSetNumber(), 1);
  EXPECT_EQ(files::AdministrationSystemCode(), files::kSice);

  app::DispatchCommand(data::kFirstDataCommand + model::kTeachers);
  const platform::WindowHandle window = services::ShellState().workWindow;
  ASSERT_NE(window, platform::kNoWindow);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  EXPECT_EQ(platform::WindowTitle(platform::ChildById(window, kSiceCursorText)), "1/" + std::to_string(teachers));
  for (int t = teachers - 2; t < teachers; ++t) {
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(model::TeacherRecord(t) + model::kCodeOffset), 16),
              "P00" + std::to_string(t - teachers + 3) + std::string(12, ' '));
  }
  data::SetCurrentElement(teachers - 2);
  EXPECT_EQ(platform::WindowTitle(platform::ChildById(window, kSiceCodeField)).substr(0, 4), "P001");
}

}  // namespace
