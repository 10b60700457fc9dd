// The substitution types: their names edited in "Tipos de sustituciones"
// (Ctrl+E), the choice of a type and the page of the names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "services/print_service.h"
#include "substitutions/substitution_types.h"
#include "substitutions_window_fixture.h"

namespace substitutiontest {
namespace {

using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using substitutions::SubstitutionTypeName;

// Scripts the dialog of type names, the type chooser and the print of the names, then checks what
// each leaves behind: stored names, change flags, the returned choice or the printed lines. Types
// count from 0 in the code and from 1 on screen. Dialog scripts and message answers must be queued
// before the call that opens the dialog.
constexpr int kCmdEditTypes = 3354;
constexpr int kFirstNameEdit = 256;
constexpr int kTypeList = 200;
constexpr int kChooseButton = 110;

class SubstitutionTypesTest : public SubstitutionsWindowTest {};

TEST_F(SubstitutionTypesTest, CancellingARenameAsksWhetherToAbandonIt) {
  ASSERT_TRUE(Open());
  const std::string before = SubstitutionTypeName(2);
  const auto renameType3 = [](DialogDriver& d) {
    // Each type's edit is the first id plus the type's index, so index 2, shown as type 3, is 256
    // + 2 = 258.
    d.SetText(kFirstNameEdit + 2, "Baja larga");
    d.Click(2);
  };
  OnDialog("TiposSustituciones", renameType3);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  // Cleared right before the command, so the 0 checked afterwards shows that an abandoned rename
  // marks no change.
  model::Model().modifiedFlags = 0;
  Command(kCmdEditTypes);
  EXPECT_EQ(Texts(), std::vector<std::string>{"¿Abandonar los cambios?"});
  ASSERT_FALSE(platform::driver::ShownMessageBoxes().empty());
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(platform::driver::ShownMessageBoxes().back().defaultButton, 2) << "No by default";
  EXPECT_EQ(SubstitutionTypeName(2), before);
  EXPECT_EQ(model::Model().modifiedFlags, 0);

  // Answering No keeps the rename: the name is stored and a change is flagged. The mask 0x3FB is
  // the low ten bits without bit 2, so bit 2 alone would not pass.
  OnDialog("TiposSustituciones", renameType3);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(kCmdEditTypes);
  EXPECT_EQ(SubstitutionTypeName(2), "Baja larga");
  EXPECT_NE(model::Model().modifiedFlags & 0x3FB, 0);
}

TEST_F(SubstitutionTypesTest, ANameStopsAtFiftyCharactersAndAceptarStoresIt) {
  ASSERT_TRUE(Open());
  OnDialog("TiposSustituciones", [](DialogDriver& d) {
    // Emptied first, so that the 60 characters typed meet the limit of 50 on their own.
    d.SetText(kFirstNameEdit, "");
    d.Type(kFirstNameEdit, std::string(60, 'x'));
    EXPECT_EQ(d.Text(kFirstNameEdit), std::string(50, 'x'));
    d.Click(101);
  });
  Command(kCmdEditTypes);
  EXPECT_EQ(SubstitutionTypeName(0), std::string(50, 'x'));
  EXPECT_EQ(substitutions::SubstitutionTypeLine(0), "  1 - " + std::string(50, 'x'));
}

TEST_F(SubstitutionTypesTest, TheChoiceStartsAtTheTypeGiven) {
  struct Case {
    int type;
    bool withExcursion;
    std::vector<int> preselected;
    std::size_t lines;
    int result;
  };
  // The type given is the row preselected: 0 to 19 are the names and 20 the excursion line,
  // present only when asked for. No row matches 127, so choosing returns -1.
  const std::vector<Case> cases = {
      {20, true, {20}, 21, 20},  // "Grupo de excursión"
      {127, true, {}, 21, -1},   // nothing chosen
      {4, false, {4}, 20, 4},
  };
  for (const Case& c : cases) {
    OnDialog("ElijaTipoSust", [&c](DialogDriver& d) {
      EXPECT_EQ(d.SelectedRows(kTypeList), c.preselected) << c.type;
      EXPECT_EQ(d.Rows(kTypeList).size(), c.lines) << c.type;
      if (c.withExcursion) {
        EXPECT_EQ(d.Rows(kTypeList).back(), "Grupo de excursión");
      }
      d.Click(kChooseButton);
    });
    EXPECT_EQ(substitutions::ChooseSubstitutionType(platform::kNoWindow, c.type, c.withExcursion), c.result) << c.type;
  }
}

TEST_F(SubstitutionTypesTest, ThePrintRefusesAFontThatLeavesFewerThan55Characters) {
  platform::driver::InstallTestPrinter(::testing::TempDir() + "vako_tipos.pdf");
  platform::driver::ClearShownChoosers();
  services::PrintEngine().toPdf = false;
  OnDialog("TituloImpresion", [](DialogDriver& d) { d.Click(1); });
  const auto printer = [] { return platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false); };
  // The refused 40-point font leads back to the printer choice, so one printed page takes four
  // answers.
  platform::driver::ScriptChooserAnswers(
      {printer(), platform::driver::AnswerPrintFont(40), printer(), platform::driver::AnswerPrintFont(9)});
  // This count picks out the page added by the call, whatever was printed earlier.
  const std::size_t before = platform::driver::PrintedPages().size();
  substitutions::PrintSubstitutionTypes(platform::kNoWindow);
  EXPECT_EQ(Texts(), std::vector<std::string>{"La fuente elegida es demasiado grande"});
  EXPECT_EQ(platform::driver::ShownChoosers().size(), 4u);
  ASSERT_EQ(platform::driver::PrintedPages().size() - before, 1u);
  std::vector<std::string> printed;
  for (const auto& t : platform::driver::PrintedPages()[before].texts) printed.push_back(t.text);
  // The first and last types must both be on the single page, so a list cut short at either end
  // fails.
  for (int type : {0, 19}) {
    EXPECT_NE(std::find(printed.begin(), printed.end(), substitutions::SubstitutionTypeLine(type)), printed.end()) << type;
  }
  platform::driver::ClearDialogScripts();
  platform::driver::RemoveTestPrinter();
}

}  // namespace
}  // namespace substitutiontest
