// Menu items whose ids name other commands in other windows ("Siguiente"
// of the editor is "Orden actual" of the totals, "Nuevo..." of the main menu
// is "Ver 2º nivel") explain themselves in the status line with the help of
// their own window's menu, as the user moves onto them. A report window
// without a status bar of its own shows it in the main window's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/controls.h"
#include "platform/testing/menus.h"
#include "reports/reports.h"

namespace apptest {
namespace {

constexpr int kNewTimetable = 1001;
constexpr int kTeacherData = 1104;
constexpr int kLevelTotalsCommand = 6698;
constexpr int kFromUnitsButton = 101;
constexpr char kSecondLevelHelp[] = "Muestra en las casillas los valores del 2º nivel (con el 1º, uno junto a otro)";

class MenuHelpTest : public EditorTest {
 protected:
  std::vector<UnitSpec> Units() const {
    return {UnitSpec(At(0, 1), {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}),
            UnitSpec(At(1, 0), {EntryWords{w_.room, w_.len, w_.lui, {w_.groupB}}})};
  }
  // The text of the status bar after the mouse moved onto the item of the
  // window's menu.
  static std::string HelpOf(WindowHandle window, int item, WindowHandle bar) {
    EXPECT_TRUE(platform::driver::HoverMenuItem(window, item)) << item;
    return platform::StatusText(bar, 0);
  }
  static WindowHandle MainBar() { return services::ShellState().mainStatusBar; }
  void OpenTotalsByLevels() {
    platform::driver::OnDialog("TomarDatosBloUni", [](platform::driver::DialogDriver& d) { d.Click(kFromUnitsButton); });
    OpenWith(Units(), kLevelTotalsCommand);
  }
};

TEST_F(MenuHelpTest, EachWindowShowsTheHelpOfItsOwnItem) {
  struct Case {
    const char* window;
    int open;
    int item;
    bool ownBar;
    std::string help;
  };
  const Case cases[] = {
      {"editor", views::kEditorCommand, 1613, true, "Repite la última búsqueda hacia delante"},
      {"horizontal editor", views::kHorizontalEditorCommand, 1621, true,
       "Busca un profesor libre junto a una de sus clases en la casilla del cursor"},
      {"teachers' data", kTeacherData, 1234, true, "Mueve el elemento del cursor a otro lugar de la lista"},
      {"teacher values", reports::kTeacherValuesCommand, 1862, true, "Va a la primera columna"},
      {"totals by levels", kLevelTotalsCommand, 1620, false, "Elige los profesores de las filas"},
      {"totals by levels, as by pairs", kLevelTotalsCommand, 1518, false, "Va a la primera columna"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    if (c.open == kLevelTotalsCommand) {
      OpenTotalsByLevels();
    } else {
      OpenWith(Units(), c.open);
    }
    const WindowHandle bar = c.ownBar ? services::ShellState().workStatusBar : MainBar();
    ASSERT_NE(bar, platform::kNoWindow);
    EXPECT_EQ(HelpOf(Editor(), c.item, bar), c.help);
    CloseEditor();
    platform::DispatchPending();
  }
}

// The totals window has no status bar: its "Ver 2º nivel" and the main
// menu's "Nuevo...", the same id, take turns in the main status line, each
// with its own help however often the user goes from one to the other.
TEST_F(MenuHelpTest, AReportWithoutABarAndTheMainMenuShareTheMainStatusLine) {
  OpenTotalsByLevels();
  ASSERT_EQ(services::ShellState().workStatusBar, platform::kNoWindow);
  for (int turn = 0; turn < 2; ++turn) {
    EXPECT_EQ(HelpOf(Editor(), kNewTimetable, MainBar()), kSecondLevelHelp) << turn;
    EXPECT_EQ(HelpOf(main_, kNewTimetable, MainBar()), "Empieza un horario nuevo, sin datos") << turn;
  }
  EXPECT_EQ(HelpOf(main_, 1862, MainBar()), "Revisa las preferencias de los profesores en los periodos de recreo");
}

}  // namespace
}  // namespace apptest
