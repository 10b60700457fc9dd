// "Totales de..." as the user meets it: the menu command asks for blocks or
// units and opens the work window named after its kinds, the arrows and the
// order keys move over the grid, and printing asks about adjacent pages only
// when the columns do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "cross_totals_commands.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/centre_name.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"

namespace apptest {
namespace {

constexpr int kTeachersByGroups = 54437;
constexpr int kSelectionList = 200;

class CrossTotalsWindow : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    fixtures::BuildSchool(fixtures::SmallSchool());
    // Sort order and level view are stored preferences. Both start from 0, so that a choice made
    // in another test does not decide the row order or the checked menu items here.
    services::pref::SetByte(reports::kPrefCrossSort, 0);
    services::pref::SetByte(reports::kPrefLevelView, 0);
  }
  void TearDown() override {
    // A test may have closed its window already; one still open has to go before the shell is
    // taken down.
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // Opens a cross-totals window through its menu command, counting units rather than blocks. The
  // school was built after the shell started, so the menu state is brought up to date first. The
  // dialog's answer is registered before the command is chosen, because the dialog comes up while
  // the command runs. The function returns void because ASSERT requires it.
  void Open(int command) {
    app::UpdateMainMenuState();
    platform::driver::OnDialog("TomarDatosBloUni", [](platform::driver::DialogDriver& d) { d.Click(kUnitsButton); });
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
    platform::RepaintNow(Work());
    platform::RepaintNow(platform::ChildById(Work(), reports::kGridPaneId));
  }
  // Asked anew on each call, since a key or a command can close the window in between.
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  static std::string Field(int id) { return platform::WindowTitle(platform::ChildById(Work(), id)); }
  static std::string MenuText(platform::MenuItemRef item) { return platform::MenuItemText(platform::WindowMenu(Work()), item); }
  static bool Checked(int id) {
    return (platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(id)) & platform::menuflag::kChecked) != 0;
  }
  static void Key(int key, unsigned modifiers = 0) {
    PressWorkWindowKey(key, modifiers);
    // A key such as Alt+F4 closes the window, which leaves nothing to repaint.
    if (Work() == platform::kNoWindow) return;
    platform::RepaintNow(Work());
    platform::RepaintNow(platform::ChildById(Work(), reports::kGridPaneId));
  }
};

// Subjects are the rows and groups the columns. The first order menu and fields 301 and 96
// therefore speak of subjects, the second order menu and fields 300 and 95 of groups.
TEST_F(CrossTotalsWindow, TheCaptionAndTheMenusCarryTheKindsAndClosingFreesTheCounts) {
  Open(kSubjectsByGroups);
  EXPECT_EQ(platform::WindowTitle(Work()), "Totales de asignaturas (Unidades)");
  EXPECT_EQ(MenuText(platform::MenuItemRef::Position(1)), "&Orden Asignaturas");
  EXPECT_EQ(MenuText(platform::MenuItemRef::Position(2)), "O&rden Grupos");
  EXPECT_EQ(MenuText(platform::MenuItemRef::Id(1537)), "Buscar nombre Asignaturas...\tF2");
  EXPECT_EQ(MenuText(platform::MenuItemRef::Id(1621)), "S&eleccionar Grupos...\tMay+F9");
  EXPECT_EQ(MenuText(platform::MenuItemRef::Id(1518)), "&Inicio Asignaturas\tCtr+Inicio");
  EXPECT_EQ(Field(300), std::to_string(model::ElementCountOfKind(model::kGroups)));
  EXPECT_EQ(Field(301), std::to_string(model::ElementCountOfKind(model::kSubjects)));
  EXPECT_EQ(Field(95), "Grup: ") << "the columns' line first";
  EXPECT_EQ(Field(96), "Asig: ");
  EXPECT_EQ(Field(500), "Total grupos:");
  // There must be counts before closing, or the empty table checked at the end would prove
  // nothing.
  EXPECT_GT(reports::CrossTables().grandTotal, 0);
  Key(platform::key::kF4, platform::mod::kAlt);
  EXPECT_EQ(Work(), platform::kNoWindow);
  EXPECT_TRUE(reports::CrossTables().table.empty()) << "the counts go with the window";
}

TEST_F(CrossTotalsWindow, ByLevelsTheWindowNamesTheLevelsAndCountsEveryTeacher) {
  Open(kTeachersByLevelsOfGroups);
  EXPECT_EQ(platform::WindowTitle(Work()), "Totales de profesores por niveles de Grupos (Unidades)");
  EXPECT_EQ(MenuText(platform::MenuItemRef::Position(2)), "O&rden Niveles");
  EXPECT_EQ(Field(95), "Niv:");
  // The columns are levels here, so their number does not come from the groups of the school.
  EXPECT_EQ(Field(300), "63");
  EXPECT_FALSE(Checked(1000));
  // Command 1000 switches to the view of first levels, and its menu item carries the check mark.
  platform::SendMsg(Work(), platform::CommandMessage(1000));
  EXPECT_TRUE(Checked(1000));
  EXPECT_EQ(reports::CrossLevelView(), reports::kLevelViewFirst);
}

// The selected cell's row and column show in the header fields; F8 sorts
// the rows by total and checks its item.
TEST_F(CrossTotalsWindow, TheArrowsMoveTheSelectedCellAndF8SortsTheRowsByTotal) {
  Open(kSubjectsByGroups);
  EXPECT_EQ(Field(101), "1");
  EXPECT_EQ(Field(100), "1");
  // The fields count positions from 1, so one step down and one to the right turn both into 2.
  Key(platform::key::kDown);
  Key(platform::key::kRight);
  EXPECT_EQ(Field(101), "2");
  EXPECT_EQ(Field(100), "2");
  EXPECT_FALSE(Field(201).empty());
  EXPECT_TRUE(Checked(1613));
  Key(platform::key::kF8);
  EXPECT_TRUE(Checked(1614));
  const std::vector<std::int16_t>& rows = reports::CurrentReportGrid().rowKeys;
  // Neighbours may be equal, since rows with the same total stand next to each other in the
  // ascending order.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_LE(reports::CrossKeyTotal(reports::kSortRows, rows[i - 1]), reports::CrossKeyTotal(reports::kSortRows, rows[i]));
  }
}

// F9 offers every teacher shown, chosen; three chosen become the rows and
// the totals count only them.
TEST_F(CrossTotalsWindow, ChoosingRowsKeepsTheChosenOnesAndTotalsOnlyThem) {
  Open(kTeachersByGroups);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  std::string caption;
  std::size_t preselected = 0;
  // The script runs while F9 is being handled, so the locals it captures by reference are still
  // alive. It reads the selection before the first click. As the list comes up fully chosen, the
  // loop clicks the rows that are to go and leaves 1, 2 and 5.
  platform::driver::OnDialog("HazSelImpresion", [&](platform::driver::DialogDriver& d) {
    caption = d.Caption();
    preselected = d.SelectedRows(kSelectionList).size();
    for (int row = 0; row < teachers; ++row) {
      if (row != 1 && row != 2 && row != 5) d.ClickRow(kSelectionList, row);  // a click takes a row out
    }
    d.Click(1);
  });
  Key(platform::key::kF9);
  EXPECT_EQ(caption, "Elija Profesores");
  EXPECT_EQ(preselected, static_cast<std::size_t>(teachers));
  std::vector<std::int16_t> chosen;
  // List rows are positions in display order while the grid holds element keys, so each position
  // is translated before the comparison.
  for (const int position : {1, 2, 5}) chosen.push_back(static_cast<std::int16_t>(model::ElementAtOrderPosition(model::kTeachers, position)));
  EXPECT_EQ(reports::CurrentReportGrid().rowKeys, chosen) << "in display order";
  EXPECT_EQ(Field(301), "3");
  const reports::CrossTotalsTables& t = reports::CrossTables();
  int sum = 0;
  for (const int teacher : chosen) sum += t.rowTotals[static_cast<std::size_t>(teacher)];
  EXPECT_EQ(t.grandTotal, sum);
}

struct PrintCase {
  std::string what;
  int cellChars;   // the saved cell width in screen character widths
  int points;      // the print font
  bool asks;       // question 73
};

TEST_F(CrossTotalsWindow, PrintingAsksAboutAdjacentPagesOnlyWhenTheColumnsDoNotFit) {
  const std::vector<PrintCase> cases = {
      {"narrow cells in a small font fit", 2, 8, false},
      {"wide cells in a large font do not", 7, 14, true},
  };
  const std::string pdf = ::testing::TempDir() + "vako_totales.pdf";
  platform::driver::InstallTestPrinter(pdf);
  services::PrintEngine().toPdf = false;
  services::SetCentreName("CEIP Prueba");
  for (const PrintCase& c : cases) {
    // The width is saved as a number of characters times the width of a bold one: 2 characters of
    // width 8 would be stored as 16. It is stored before the window opens, so that the window
    // starts with it.
    services::pref::SetInt16(reports::kPrefCrossCellWidth, c.cellChars * services::ShellState().fonts.boldCharWidth);
    Open(kSubjectsByGroups);
    platform::driver::ClearShownMessageBoxes();
    // Printed pages pile up over the cases, so each case counts from where it began.
    const std::size_t pagesBefore = platform::driver::PrintedPages().size();
    // The same answers are scripted for both cases, though the narrow one should bring up no box.
    // The choosers are answered in turn, first the printer and then the font, whose size decides
    // together with the cell width whether the columns fit.
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(c.points)});
    std::string title;
    platform::driver::OnDialog("TituloImpresion", [&](platform::driver::DialogDriver& d) {
      title = d.Text(101);
      d.Click(1);
    });
    Key(platform::key::kF7, platform::mod::kShift);
    // The title offered for printing lacks the "(Unidades)" of the window caption.
    EXPECT_EQ(title, "Totales de asignaturas") << c.what;
    std::vector<std::string> boxes;
    for (const auto& b : platform::driver::ShownMessageBoxes()) boxes.push_back(b.text);
    const std::vector<std::string> question = {
        "El cuadro es más ancho que la superficie a imprimir.\nSe imprimirán páginas adyacentes. ¿Continuar?"};
    // Comparing the whole list also catches a box that should not have come up.
    EXPECT_EQ(boxes, c.asks ? question : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(platform::driver::PrintedPages().size() - pagesBefore > 1, c.asks) << c.what << ": the columns go on further pages";
    // The next case needs a new window that opens with its own cell width.
    platform::DestroyAppWindow(Work());
  }
  platform::driver::RemoveTestPrinter();
}

}  // namespace
}  // namespace apptest
