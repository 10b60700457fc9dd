// "Grabar como versión 18..." as the user meets it: the save dialog of
// timetable files, the notes question, and a file of the previous layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/version18_command.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Runs the save command with its dialogs scripted, then inspects the files left in a scratch
// folder. SaveAs18 queues the chosen path and the answer to the notes question before it
// dispatches the command, and keeps the texts the dialog showed for the test to check. FileBytes
// reads a whole file as raw bytes, so that sizes and the first and last bytes can be compared. A
// file that cannot be opened gives an empty vector, so the size is asserted before any byte is
// indexed.
Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Version18CommandTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    fixtures::BuildSchool(fixtures::SmallSchool());
    files::TimetableFile().notesText = "Notas del horario";
    // This bit keeps the gap warning away; the warning's own test sets the byte back to 0.
    files::TimetableFile().header.printOptions[10] |= 1;  // the gap warning has a test of its own
    services::ShellState().currentFilePath = "/tmp/colegio";
    platform::driver::ClearDialogScripts();
  }

  // The command with the file chosen in the save dialog and the notes
  // question answered with button `answer`.
  void SaveAs18(const std::string& name, int answer) {
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(folder_ / name)});
    // The script holds `answer` by reference, which works because the dialog runs inside the
    // dispatch below, while the parameter still exists. Each call registers it anew.
    platform::driver::OnDialog("AvisoNotasEditor", [&](platform::driver::DialogDriver& d) {
      shownNotes_ = d.Text(200);
      firstButton_ = d.Text(1);
      d.Click(answer);
    });
    app::DispatchCommand(app::kCmdSaveAsVersion18);
  }

  // Must stay declared before folder_, which is a reference to the path this object owns.
  fixtures::ScratchFolder scratch_{"v18"};
  const fs::path& folder_ = scratch_.path();
  std::string shownNotes_;
  std::string firstButton_;
};

TEST_F(Version18CommandTest, WritesTheOlderLayoutWithTheNotesWhenAsked) {
  SaveAs18("para_colega", 1);
  EXPECT_EQ(shownNotes_, "Notas del horario");
  EXPECT_EQ(firstButton_, "¿Grabar?");
  const Bytes written = FileBytes(folder_ / "para_colega.tod");
  ASSERT_GT(written.size(), 2u);
  EXPECT_EQ(written[0], 18);
  EXPECT_EQ(written[1], 6);
  // The notes are 17 characters long and are the very last bytes of the file, with nothing after
  // them.
  const std::string tail(written.end() - 17, written.end());
  EXPECT_EQ(tail, "Notas del horario");
  // The open timetable stays the current one.
  EXPECT_EQ(services::ShellState().currentFilePath, "/tmp/colegio");

  SaveAs18("sin_notas", 2);
  const Bytes withoutNotes = FileBytes(folder_ / "sin_notas.tod");
  // Leaving the notes out shortens the file by exactly their 17 bytes; the rest keeps its size.
  EXPECT_EQ(withoutNotes.size() + 17, written.size());
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(Version18CommandTest, CancelledDialogWritesNothing) {
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel()});
  app::DispatchCommand(app::kCmdSaveAsVersion18);
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(Version18CommandTest, TheGapWarningCancelledWritesNothing) {
  const auto [s, a, b] = fixtures::NewMathSchool();
  const int t = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  // Classes in periods 0 and 2 leave period 1 empty between them, the gap that brings up the
  // warning with its single row.
  fixtures::SetUnits({fixtures::UnitSpec(model::MakePlacement(0, 0), {{0, s, t, {a}}}),
                      fixtures::UnitSpec(model::MakePlacement(0, 2), {{0, s, t, {a}}})});
  files::TimetableFile().header.printOptions[10] = 0;
  int warnings = 0;
  platform::driver::OnDialog("MensajeAvisosDatos", [&](platform::driver::DialogDriver& d) {
    ++warnings;
    EXPECT_EQ(d.Rows(2000).size(), 1u);
    d.Click(2);
  });
  SaveAs18("cancelado", 1);
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(fs::is_empty(folder_));
  EXPECT_FALSE(model::IsWorkingTimetableBuilt()) << "the base tables are freed again";

  // Replaces the cancelling script; the gap is still in the data, so the warning returns and
  // button 1 lets the save go on.
  platform::driver::OnDialog("MensajeAvisosDatos", [](platform::driver::DialogDriver& d) { d.Click(1); });
  SaveAs18("seguido", 1);
  EXPECT_TRUE(fs::exists(folder_ / "seguido.tod"));
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

}  // namespace
