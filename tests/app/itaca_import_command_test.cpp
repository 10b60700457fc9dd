// "Importación > Archivo xml de ITACA..." through the main window: the export
// and the code set's folder chosen in their dialogs, the codes named in the
// status line, then the sessions of a group from its data window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/command_table.h"
#include "data/data.h"
#include "files/admin_codes.h"
#include "files/session_map.h"
#include "files/timetable_model.h"
#include "itaca_export_file.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/recording_canvas.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;

constexpr int kItacaImportCommand = 1832;
constexpr int kItacaSessionsCommand = 2453;
constexpr int kSessionDescription = 206;

class ItacaImportCommandTest : public apptest::StartedShellTest {
 protected:
  void TearDown() override {
    model::ResetDataModel(0);
    files::ResetTimetableFile();
    apptest::StartedShellTest::TearDown();
  }
  static void Command(int id) {
    platform::Message c;
    c.id = platform::Msg::Command;
    c.commandId = id;
    platform::SendMsg(services::ShellState().workWindow, c);
    platform::DispatchPending();
  }
  fixtures::ScratchFolder scratch_{"itaca_command"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(ItacaImportCommandTest, TheImportedSessionsShowForTheCurrentGroup) {
  std::ofstream(folder_ / "itaca.xml", std::ios::binary) << apptest::ItacaExport();
  platform::driver::ScriptChooserAnswers(
      {platform::driver::AnswerPath(folder_ / "itaca.xml"), platform::driver::AnswerPath(folder_ / "vako_.txt")});
  ASSERT_TRUE(app::CommandAvailable(kItacaImportCommand));
  app::DispatchCommand(kItacaImportCommand);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  ASSERT_EQ(files::CodeSetNumber(), 1);
  EXPECT_NE(platform::StatusText(services::ShellState().mainStatusBar, 0).find("Códigos ITACA: "), std::string::npos);
  ASSERT_EQ(model::ElementCountOfKind(model::kGroups), 3);  // two groups and the plantilla's
  ASSERT_EQ(model::PeriodsPerDay(), 2);
  files::SetSessionMapCell(1, 0, 1, 2);  // G1B, Monday, 10:00: PL1's second session

  app::DispatchCommand(data::kFirstDataCommand + model::kGroups);
  ASSERT_NE(services::ShellState().workWindow, platform::kNoWindow);
  data::SetCurrentElement(1);  // G1B
  bool shown = false;
  platform::driver::OnDialog("ElijaSesionHoraria", [&shown](DialogDriver& d) {
    shown = true;
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{1});
    d.Focus(621);
    d.PressKey(platform::key::kDown);  // the cursor to 10:00
    EXPECT_EQ(d.Text(kSessionDescription), "Matí");
    platform::driver::RecordingCanvas canvas(600, 400);
    d.DrawRow(621, 0, {0, 0, 600, 400}, canvas.canvas());
    EXPECT_EQ(canvas.Containing("10:00-11:00").size(), 1u);  // the session of the cell
    EXPECT_EQ(canvas.Containing("Primero B").size(), 0u);
    EXPECT_EQ(canvas.Containing("G1B").size(), 1u);          // the group's name above the grid
    d.Click(2);
  });
  Command(kItacaSessionsCommand);
  EXPECT_TRUE(shown);
  EXPECT_EQ(files::SessionMapCell(1, 0, 1), 2);
}

}  // namespace
