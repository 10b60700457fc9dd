// The menu list of the main window as the user searches, chooses and prints it.
#include "app/menu_list_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_window.h"
#include "platform/menu.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/testing/test_windows.h"
#include "platform/text1252.h"
#include "services/print_service.h"
#include "services/text_search.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using platform::driver::ShownMessageBoxes;

// Runs the modal menu list with scripted answers and checks the rows, the returned command and the
// printed file. Since RunMenuListDialog returns only when the list closes, scripts for it and for
// dialogs opened from it are registered beforehand, and checks on controls sit inside them. RowOf
// ties a command number to its row, so tests need not fix positions in the menu. A run returns the
// chosen command, or 0 when the list is left through button 2.
class MenuListTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    // Scripts left over from an earlier test would otherwise answer this test's dialogs.
    platform::driver::ClearDialogScripts();
  }
  // Answers the search dialog that the list opens at once.
  static void Search(const std::string& text) {
    // The text is captured by copy because the script runs after Search has returned, when the
    // caller's string may be gone. It answers the dialog that button 999 opens.
    OnDialog("BuscarCad", [text](DialogDriver& d) {
      d.Type(101, text);
      d.Click(1);
    });
  }
  int RowOf(int command) {
    const auto rows = app::MenuListRows(platform::WindowMenu(main_));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // A row is one letter, seven columns for the command and then the path. In "A1002   Archivo"
      // the seven characters are "1002" and padding, and stoi stops at the first space.
      if (std::stoi(rows[i].substr(1, 7)) == command) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(MenuListTest, RowsHoldThePathWithoutMarksOrKeys) {
  const auto rows = app::MenuListRows(platform::WindowMenu(main_));
  const int open = RowOf(1002);
  ASSERT_GE(open, 0);
  EXPECT_EQ(rows[open], "A1002   Archivo - Abrir...");
  const int bySubjects = RowOf(5178);
  ASSERT_GE(bySubjects, 0);
  // Rows are in Windows-1252 while the expected text is UTF-8, so an accented letter has different
  // bytes until converted. The row of "Abrir..." is plain ASCII and compares directly.
  EXPECT_EQ(platform::Utf8From1252(rows[bySubjects].substr(8)),
            "Archivo - Impresión de horarios - Por asignaturas de - Aulas...");
}

TEST_F(MenuListTest, TwoWordsAreFoundInAnyOrderAndTheChosenCommandIsReturned) {
  const int target = RowOf(1599);
  Search("18 grabar");
  OnDialog("ListaMenu", [target](DialogDriver& d) {
    d.Click(999);  // "Buscar(f2)"
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{target});
    // Control 201 shows the position counted from one: row 40 reads "41".
    EXPECT_EQ(d.Text(201), std::to_string(target + 1));
    d.Click(1);
  });
  EXPECT_EQ(app::RunMenuListDialog(main_, false), 1599);

  Search("palabra inexistente");
  OnDialog("ListaMenu", [](DialogDriver& d) {
    d.Click(999);
    // A failed search leaves the selection on the first row.
    EXPECT_EQ(d.SelectedRows(200), std::vector<int>{0});
    d.Click(2);
  });
  EXPECT_EQ(app::RunMenuListDialog(main_, false), 0);
  // Exactly one box so far also proves that the earlier successful search showed none. The list
  // keeps growing, so the next failure is entry 1.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "No se encuentra");

  // A window without a menu lists nothing, and a search there finds nothing.
  const platform::WindowHandle bare = platform::driver::CreateTestWindow("SinMenu", {0, 0, 300, 200});
  Search("abrir");
  OnDialog("ListaMenu", [](DialogDriver& d) {
    EXPECT_TRUE(d.Rows(200).empty());
    d.Click(999);
    d.Click(2);
  });
  EXPECT_EQ(app::RunMenuListDialog(bare, false), 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[1].text, "No se encuentra");
  platform::DestroyAppWindow(bare);
}

TEST_F(MenuListTest, GreyCommandsCannotBeChosen) {
  app::UpdateMainMenuState();
  const int grey = RowOf(1003);  // "Grabar" without a file name
  OnDialog("ListaMenu", [grey](DialogDriver& d) {
    d.ClickRow(200, grey);
    EXPECT_FALSE(d.Enabled(1));
    // With button 1 disabled, a double click must not get round it: the dialog stays open and is
    // left through button 2.
    d.DoubleClickRow(200, grey);
    EXPECT_TRUE(d.IsOpen());
    d.Click(2);
  });
  EXPECT_EQ(app::RunMenuListDialog(main_, false), 0);
}

TEST_F(MenuListTest, SizeButtonReopensInTheOtherLayoutWithoutSearching) {
  OnDialog("ListaMenu", [](DialogDriver& d) {
    d.Click(11000);
  });
  OnDialog("ListaMenu1", [](DialogDriver& d) {
    d.Click(2);
  });
  EXPECT_EQ(app::RunMenuListDialog(main_, false), 0);
  // A search dialog opened on the way would have had no script and would be recorded here.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
}

TEST_F(MenuListTest, PrintsEveryRowIntoAPdfFile) {
  // The process number keeps test runs at the same time from sharing the file. Any old copy is
  // removed first, so its existence later proves that this run wrote it.
  const fs::path pdf = fs::temp_directory_path() / ("vako_menu_" + std::to_string(::getpid()) + ".pdf");
  fs::remove(pdf);
  OnDialog("TituloImpresion", [](DialogDriver& d) {
    EXPECT_EQ(d.Text(101), "Impresión de menú");
    d.SetText(101, "Menú del centro");
    // A click toggles the box, so it is clicked only when unchecked.
    if (!d.Checked(120)) d.Click(120);
    d.Click(1);
  });
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPath(pdf), platform::driver::AnswerPrintFont()});
  OnDialog("ListaMenu", [](DialogDriver& d) {
    d.Click(998);
    d.Click(2);
  });
  app::RunMenuListDialog(main_, false);
  ASSERT_TRUE(fs::exists(pdf));
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // file begins with "%PDF".
  EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  // The title typed heads the pages; the document keeps the list's own name.
  EXPECT_EQ(services::PrintEngine().documentName, "Impresión de menú");
  // The print engine outlives the test, so its PDF setting is turned off for whatever prints next.
  services::PrintEngine().toPdf = false;
  fs::remove(pdf);
}

}  // namespace
