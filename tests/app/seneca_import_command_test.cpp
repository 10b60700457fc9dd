// "Importación > Archivo xml de Séneca..." through the main window: the
// export and the code set's folder chosen in their dialogs, then the
// imported subjects in their data window and their courses in "Cursos".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/command_table.h"
#include "data/data.h"
#include "files/admin_codes.h"
#include "files/course_records.h"
#include "files/timetable_model.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/message.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;

constexpr int kSenecaImportCommand = 1068;
constexpr int kCursorText = 201;  // the data window's "current/count" label
constexpr int kNameField = 3;

std::string Dato(const std::string& name, const std::string& value) {
  return "<dato nombre_dato=\"" + name + "\">" + value + "</dato>\n";
}

// Two courses and a subject in each, as the administration exports them.
std::string SenecaExport() {
  std::string text = "<SERVICIO modulo=\"SENECA\">\n<grupo_datos seq=\"ANNO_ACADEMICO\">\n" + Dato("C_ANNO", "2024") +
                     Dato("F_INIHORREG", "09/09/2024") + Dato("F_FINHORREG", "20/06/2025") + "</grupo_datos>\n";
  text += "<grupo_datos seq=\"CURSOS_DEL_CENTRO\" registros=\"2\">\n";
  for (int c = 1; c <= 2; ++c) {
    text += "<grupo_datos seq=\"CURSO_" + std::to_string(c) + "\">\n" + Dato("X_OFERTAMATRIG", "C" + std::to_string(c)) +
            Dato("D_OFERTAMATRIG", std::to_string(c) + " Primaria") + "</grupo_datos>\n";
  }
  text += "</grupo_datos>\n<grupo_datos seq=\"MATERIAS\" registros=\"2\">\n";
  for (int c = 1; c <= 2; ++c) {
    text += "<grupo_datos seq=\"MATERIA_" + std::to_string(c) + "\">\n" + Dato("X_OFERTAMATRIG", "C" + std::to_string(c)) +
            Dato("X_MATERIAOMG", "M" + std::to_string(c)) + Dato("D_MATERIAC", c == 1 ? "Lengua" : "Música") + "</grupo_datos>\n";
  }
  return text + "</grupo_datos>\n</SERVICIO>\n";
}

class SenecaImportCommandTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    // The import starts from an empty timetable: a school left by an earlier
    // test would make it ask whether to add to it.
    model::ResetDataModel(0);
    files::ResetTimetableFile();
  }
  // The imported school and its code set do not outlive the test.
  void TearDown() override {
    model::ResetDataModel(0);
    files::ResetTimetableFile();
    apptest::StartedShellTest::TearDown();
  }
  fixtures::ScratchFolder scratch_{"seneca_command"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(SenecaImportCommandTest, TheImportedSubjectsAndCoursesShowInTheirWindows) {
  std::ofstream(folder_ / "exportacion.xml", std::ios::binary) << platform::Cp1252FromUtf8(SenecaExport());
  platform::driver::ScriptChooserAnswers(
      {platform::driver::AnswerPath(folder_ / "exportacion.xml"), platform::driver::AnswerPath(folder_ / "vako_.txt")});
  ASSERT_TRUE(app::CommandAvailable(kSenecaImportCommand));
  app::DispatchCommand(kSenecaImportCommand);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(files::CodeSetNumber(), 1);
  EXPECT_TRUE(fs::exists(folder_ / "vako_1ma.txt"));

  app::DispatchCommand(data::kFirstDataCommand + model::kSubjects);
  const platform::WindowHandle window = services::ShellState().workWindow;
  ASSERT_NE(window, platform::kNoWindow);
  EXPECT_EQ(platform::WindowTitle(platform::ChildById(window, kCursorText)), "1/2");
  EXPECT_EQ(platform::WindowTitle(platform::ChildById(window, kNameField)), "Lengua");

  bool opened = false;
  platform::driver::OnDialog("CursosDatos", [&opened](DialogDriver& d) {
    opened = true;
    EXPECT_EQ(d.Text(512), "1 Primar");
    EXPECT_EQ(d.Text(768 + 1), "2 Primaria");
    EXPECT_EQ(d.Text(1024 + 1), "C2");
    EXPECT_EQ(d.Text(256 + 2), "");
    EXPECT_TRUE(d.Enabled(1280));  // the codes of the "cu" table are offered
    d.Click(101);
  });
  apptest::PressWorkWindowKey(platform::key::kF8, platform::mod::kControl | platform::mod::kShift);
  EXPECT_TRUE(opened);
}

}  // namespace
