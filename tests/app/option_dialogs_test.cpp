// The option dialogs of the main menu, as the user answers them.
#include "app/option_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/command_table.h"
#include "app/main_window.h"
#include "app/tool_bar.h"
#include "files/files.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "services/program_preferences.h"
#include "shell_fixture.h"

namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using platform::driver::ShownMessageBoxes;

// Plays the user in each option dialog: a script registered with `OnDialog` reads and clicks the
// controls by id, and the test then opens the dialog, either through its `Run` function or by
// dispatching its menu command. The script must be registered first, because it runs while the
// dialog is open. What is checked afterwards is the returned value, the stored preference or the
// shared print labels. In these scripts button 1 accepts and button 2 cancels.
class OptionDialogsTest : public apptest::StartedShellTest {
 protected:
  // The scripts are cleared after the base start-up, so none registered up to then can answer a
  // dialog of the test.
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    platform::driver::ClearDialogScripts();
  }
};

TEST_F(OptionDialogsTest, NextCourseNeverReportsBitFour) {
  OnDialog("CursoSiguiente", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(800));
    EXPECT_FALSE(d.Checked(801));
    EXPECT_FALSE(d.Checked(902));
    EXPECT_FALSE(d.Checked(904));
    d.Click(1);
  });
  EXPECT_EQ(app::RunNextCourseDialog(), 0x2ED);  // 0, 2, 3, 5, 6, 7 and 9
  OnDialog("CursoSiguiente", [](DialogDriver& d) {
    for (int id : {801, 902, 904}) d.Click(id);
    d.Click(1);
  });
  // The three extra boxes add bits 1, 8 and 10: 0x2ED + 0x502 = 0x7EF. Bit 4 stays clear even so.
  EXPECT_EQ(app::RunNextCourseDialog(), 0x7EF);
  OnDialog("CursoSiguiente", [](DialogDriver& d) { d.Click(2); });
  // Cancelling gives -1, which cannot be confused with a mask of boxes.
  EXPECT_EQ(app::RunNextCourseDialog(), -1);
}

TEST_F(OptionDialogsTest, WindowPlacementStoresItsBoxEvenWithNothingToReset) {
  services::pref::SetByte(services::pref::kResizeOptions, 0x80);
  OnDialog("PosicTamanVen", [](DialogDriver& d) {
    EXPECT_FALSE(d.Checked(101));
    d.Click(101);
    d.Click(1);
  });
  EXPECT_EQ(app::RunWindowPlacementDialog(), 0);
  // Box 101 is bit 0 of the preference. The 0x80 already there must survive, giving 0x81, and the
  // result above is 0 because no reset was chosen.
  EXPECT_EQ(services::pref::Byte(services::pref::kResizeOptions), 0x81);
  OnDialog("PosicTamanVen", [](DialogDriver& d) {
    d.Click(106);
    d.Click(108);
    d.Click(1);
  });
  // Boxes 106 and 108 give bits 1 and 3, 2 + 8 = 0xA. Box 101 goes to the preference and is not
  // part of this result.
  EXPECT_EQ(app::RunWindowPlacementDialog(), 0xA);
}

TEST_F(OptionDialogsTest, ToolTipsBitsFollowTheBoxes) {
  services::pref::SetByte(app::kToolTipsPreference, 1);
  OnDialog("TooltipsVenPri", [](DialogDriver& d) {
    EXPECT_TRUE(d.Checked(200));
    EXPECT_FALSE(d.Checked(201));
    d.Click(200);
    d.Click(201);
    d.Click(1);
  });
  app::DispatchCommand(1038);
  EXPECT_EQ(services::pref::Byte(app::kToolTipsPreference), 2);
  // With box 200 cleared the tool bar's buttons lose their tips at once, without a restart.
  EXPECT_EQ(platform::ToolButtonTip(app::AppState().toolBar, 1002), "");
}

TEST_F(OptionDialogsTest, ContextMenusMaskFollowsTheRows) {
  // Each bit is a row of the list: 0x0805 has bits 0, 2 and 11. Turning row 2 off and row 4 on
  // leaves 0, 4 and 11, which is 0x0811.
  services::pref::SetInt16(app::kContextMenuMaskPreference, 0x0805);
  OnDialog("MenusContexto", [](DialogDriver& d) {
    EXPECT_EQ(d.Rows(200).size(), 12u);
    EXPECT_EQ(d.Rows(200)[11], "Reparto de asignaturas por departamentos");
    EXPECT_EQ(d.SelectedRows(200), (std::vector<int>{0, 2, 11}));
    d.ClickRow(200, 2);   // off
    d.ClickRow(200, 4);   // on
    d.Click(1);
  });
  EXPECT_EQ(app::RunContextMenusDialog(), 1);
  EXPECT_EQ(services::pref::Int16(app::kContextMenuMaskPreference), 0x0811);
  OnDialog("MenusContexto", [](DialogDriver& d) {
    d.Click(150);  // "&Todos"
    EXPECT_EQ(d.SelectedRows(200).size(), 12u);
    d.Click(2);
  });
  EXPECT_EQ(app::RunContextMenusDialog(), -1);
  // Selecting all the rows and then cancelling must leave the stored mask alone.
  EXPECT_EQ(services::pref::Int16(app::kContextMenuMaskPreference), 0x0811);
}

// Shift+click extends from the last row selected when the dialog opened, each
// time it opens.
TEST_F(OptionDialogsTest, ContextMenusShiftClickExtendsFromTheLastSelectedRow) {
  for (int time = 0; time < 2; ++time) {
    // Set again on each pass, because the first pass stores 0x01E1, whose last row is 8 and no
    // longer 5.
    services::pref::SetInt16(app::kContextMenuMaskPreference, 0x0021);  // rows 0 and 5
    OnDialog("MenusContexto", [](DialogDriver& d) {
      d.ClickRow(200, 8, false, true);
      d.Click(1);
    });
    EXPECT_EQ(app::RunContextMenusDialog(), 1);
    // The click on row 8 adds rows 5 to 8 (0x1E0) and keeps row 0, so the mask is 0x1E1.
    EXPECT_EQ(services::pref::Int16(app::kContextMenuMaskPreference), 0x01E1) << time;
  }
}

TEST_F(OptionDialogsTest, CancelledPrintStringsAskBeforeAbandoningChanges) {
  const auto original = files::PrintLabels();
  OnDialog("CadenasImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(200), "Asignatura");
    EXPECT_EQ(d.Text(211), "Miérc.");
    d.Click(102);
  });
  app::DispatchCommand(1018);
  EXPECT_TRUE(ShownMessageBoxes().empty());  // nothing changed: nothing asked

  for (int answer : {platform::kAnswerNo, platform::kAnswerYes}) {
    // The labels are shared by the process and the "No" pass leaves "Docente" in them, so every
    // pass starts from the saved copy.
    files::PrintLabels() = original;
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({answer});
    OnDialog("CadenasImpresion", [](DialogDriver& d) {
      platform::ActivateWindow(d.Handle());
      d.Focus(203);
      d.SetText(203, "Docente");
      d.Focus(204);  // leaving the field stores it
      d.Click(102);
    });
    app::DispatchCommand(1018);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, "¿Abandonar los cambios?");
    const std::string slot3(reinterpret_cast<const char*>(files::PrintLabels().data()) + 3 * files::kPrintLabelSize);
    // The edit reaches the shared table as soon as the field is left. "Yes" therefore has to put
    // the old text back, while "No" leaves the new one.
    EXPECT_EQ(slot3, answer == platform::kAnswerYes ? "Profesor" : "Docente");
  }
  files::PrintLabels() = original;
}

TEST_F(OptionDialogsTest, AboutShowsTheProgramAndItsVersion) {
  OnDialog("About", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(99), "VAKO");
    EXPECT_EQ(d.Text(103), "VAKO versión 1.0");
    // The figure varies from one machine to another, so only its unit is checked.
    EXPECT_NE(d.Text(111).find(" KB"), std::string::npos);
    d.Click(1);
  });
  app::DispatchCommand(1165);
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

}  // namespace
