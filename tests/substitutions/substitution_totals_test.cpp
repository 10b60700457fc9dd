// The totals window of the substitutions, opened with Ctrl+T from the
// substitutions window: what it counts, its sorts, its colours without a
// colour table, its cell size bounds, closing back to the list as it was,
// and its print over adjacent pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/print_script.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/secondary_window.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_totals.h"
#include "substitutions/substitution_totals_window.h"
#include "substitutions/substitutions.h"
#include "substitutions_window_fixture.h"

namespace substitutiontest {
namespace {

using substitutions::SubstitutionTotals;
using substitutions::SubstitutionTotalsWindow;

constexpr const char* kTitle = "Totales de sustituciones";

class SubstitutionTotalsTest : public SubstitutionsWindowTest {
 protected:
  void TearDown() override {
    if (SubstitutionTotalsWindow() != platform::kNoWindow) TotalsCommand(1511);
    SubstitutionsWindowTest::TearDown();
  }
  // Ctrl+T through the substitutions window's keys.
  bool OpenTotals() {
    platform::Message down;
    down.id = platform::Msg::KeyDown;
    down.window = substitutions::SubstitutionsWindow().pane;
    down.key = 'T';
    down.modifiers = platform::mod::kControl;
    platform::ApplyAccelerator(substitutions::SubstitutionsWindowHandle(), services::ShellState().workAccelerators, down);
    platform::DispatchPending();
    return SubstitutionTotalsWindow() != platform::kNoWindow;
  }
  static void TotalsCommand(int id) {
    platform::SendMsg(SubstitutionTotalsWindow(), platform::CommandMessage(id));
    platform::DispatchPending();
  }
  static bool TotalsGreyed(int id) {
    const platform::MenuHandle menu = platform::WindowMenu(SubstitutionTotalsWindow());
    return (platform::MenuItemState(menu, platform::MenuItemRef::Id(id)) & platform::menuflag::kGrey) != 0;
  }
  int Cell(int substitute, int absent) const { return SubstitutionTotals().At(substitute, absent); }
  std::vector<int> RowTeachers() const {
    const auto& keys = reports::CurrentReportGrid().rowKeys;
    return std::vector<int>(keys.begin(), keys.end());
  }
  // T1 teaches 1A at periods 0, 2 (maths), 3 (complementary) and 4 of
  // Monday and is absent that day: T3 covers period 0, T4 is named at
  // period 1 where T1 has no class, period 2 is left uncovered, so is the
  // complementary class, and T1 is named at period 4 himself.
  void AbsenceOfT1() {
    SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 2, s_.maths, T(1), {G(0)}),
                Class(0, 3, s_.complementary, T(1), {G(0)}), Class(0, 4, s_.maths, T(1), {G(0)})});
    fixtures::AddAbsence(kMonday, T(1), {T(3), T(4), 0, 0, T(1), 0});
  }
};

TEST_F(SubstitutionTotalsTest, CountsCoveredAndUncoveredPeriodsOfTheListedAbsences) {
  AbsenceOfT1();
  fixtures::AddAbsence(fixtures::PackedDate(2024, 11, 16), T(2), {T(5)});  // a Saturday of a five-day week
  fixtures::AddExcursion(kMonday, G(1), {0, 1});
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenTotals());
  EXPECT_EQ(platform::WindowTitle(SubstitutionTotalsWindow()), kTitle);
  EXPECT_EQ(Cell(T(3), T(1)), 1);
  EXPECT_EQ(Cell(T(4), T(1)), 1) << "a substitute named where there is no class still counts";
  EXPECT_EQ(Cell(0, T(1)), 1) << "only the uncovered class that needs a substitute counts in row 0";
  EXPECT_EQ(Cell(T(1), T(1)), 0) << "the absent teacher named at his own period counts nowhere";
  EXPECT_EQ(Cell(T(5), T(2)), 0) << "a weekday beyond the timetable's days counts nothing";
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  EXPECT_EQ(g.columnTotals[static_cast<std::size_t>(T(1))], 3);
  EXPECT_EQ(g.rowTotals[static_cast<std::size_t>(T(3))], 1);
  EXPECT_EQ(g.rowTotals[0], 1);
  EXPECT_FALSE(platform::WindowEnabled(substitutions::SubstitutionsWindowHandle()));
  EXPECT_FALSE(platform::WindowEnabled(services::ShellState().mainWindow));
  services::EnterModalState();
  services::LeaveModalState();
  EXPECT_TRUE(platform::WindowEnabled(SubstitutionTotalsWindow())) << "a dialog closed gives the keyboard back to the totals";
  EXPECT_FALSE(platform::WindowEnabled(substitutions::SubstitutionsWindowHandle()));
}

// The list selected by the type of the excursions: nothing is counted, and
// the title carries the selection.
TEST_F(SubstitutionTotalsTest, ASelectionOfExcursionsOnlyGivesAnAllZeroTable) {
  AbsenceOfT1();
  fixtures::AddExcursion(kMonday, G(1), {0, 1});
  ASSERT_TRUE(Open());
  substitutions::AddSubstitutionCriterion(0, substitutions::kSelectType, model::kSubstitutionTypeCount);
  ASSERT_TRUE(OpenTotals());
  const std::string description = substitutions::DescribeSubstitutionSelection(substitutions::SubstitutionList().active.data());
  ASSERT_FALSE(description.empty());
  EXPECT_EQ(platform::WindowTitle(SubstitutionTotalsWindow()), kTitle + description);
  const auto& m = SubstitutionTotals().matrix;
  EXPECT_TRUE(std::all_of(m.begin(), m.end(), [](int v) { return v == 0; }));
}

// T3 covers two periods, T4 and T5 one each; teacher 0 has one uncovered.
TEST_F(SubstitutionTotalsTest, SortingRowsByTotalKeepsTeacherZeroFirstAndBreaksTiesByElementOrder) {
  SetClasses({Class(0, 0, s_.maths, T(1), {G(0)}), Class(0, 1, s_.maths, T(1), {G(0)}), Class(0, 2, s_.maths, T(1), {G(0)}),
              Class(0, 3, s_.maths, T(1), {G(0)}), Class(0, 4, s_.maths, T(1), {G(0)})});
  fixtures::AddAbsence(kMonday, T(1), {T(3), T(3), T(4), T(5), 0, 0});
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenTotals());
  TotalsCommand(1614);  // rows by total, ascending
  EXPECT_EQ(RowTeachers(), (std::vector<int>{0, T(1), T(2), T(6), T(4), T(5), T(3)}));
  TotalsCommand(1615);  // descending
  EXPECT_EQ(RowTeachers(), (std::vector<int>{0, T(3), T(5), T(4), T(6), T(2), T(1)}));
  TotalsCommand(1613);  // element order, still descending
  EXPECT_EQ(RowTeachers(), (std::vector<int>{0, T(6), T(5), T(4), T(3), T(2), T(1)}));
  EXPECT_EQ(services::pref::Byte(substitutions::kPrefTotalsOrder), 0x20);
}

// The cursor cell, (0, 0), framed in black with a colour table, in the
// highlight colour without one, and the colour commands greyed then.
TEST_F(SubstitutionTotalsTest, WithoutColourTableCellsTakeWindowColoursAndTheCursorNoFrame) {
  AbsenceOfT1();
  struct Case {
    int choice;
    bool framed;
  };
  for (const Case c : {Case{0, true}, Case{substitutions::kTotalsNoColourTable, false}}) {
    services::pref::SetByte(substitutions::kPrefTotalsColours, static_cast<std::uint8_t>(c.choice));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(OpenTotals());
    const reports::ReportGrid& g = reports::CurrentReportGrid();
    const platform::WindowHandle pane = platform::ChildById(SubstitutionTotalsWindow(), reports::kGridPaneId);
    const platform::ColourRef corner = platform::driver::WindowPixel(pane, {g.leftMargin + 2, g.topMargin + 2});
    const platform::ColourRef other = platform::driver::WindowPixel(pane, {g.leftMargin + g.cellWidth + 3, g.topMargin + 3});
    if (c.framed) {
      EXPECT_EQ(corner, 0u);
    } else {
      EXPECT_EQ(corner, platform::SystemColour(platform::SysColour::Highlight));
      EXPECT_EQ(other, platform::SystemColour(platform::SysColour::Window));
    }
    for (int id = 1732; id <= 1734; ++id) EXPECT_EQ(TotalsGreyed(id), !c.framed) << id;
    TotalsCommand(1511);
    Close();
  }
}

TEST_F(SubstitutionTotalsTest, TheSizeCommandsKeepTheCellWithinTwoToFiveCharactersAndOneToTwoLines) {
  AbsenceOfT1();
  services::pref::SetInt16(substitutions::kPrefTotalsCellWidth, 1000);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenTotals());
  const int w = substitutions::TotalsCharWidth();
  const int h = substitutions::TotalsLineHeight();
  EXPECT_EQ(reports::CurrentReportGrid().cellWidth, 4 * w) << "a saved width out of bounds starts at four characters";
  struct Case {
    int command;
    int pref;
    int limit;
  };
  for (const Case c : {Case{1532, substitutions::kPrefTotalsCellWidth, 5 * w}, Case{1533, substitutions::kPrefTotalsCellWidth, 2 * w},
                       Case{1534, substitutions::kPrefTotalsCellHeight, 2 * h}, Case{1535, substitutions::kPrefTotalsCellHeight, h}}) {
    for (int i = 0; i < 6 * w; ++i) TotalsCommand(c.command);
    EXPECT_EQ(services::pref::Int16(c.pref), c.limit) << c.command;
    EXPECT_TRUE(TotalsGreyed(c.command)) << c.command;
  }
}

// The substitutions window's cursor on the second record's third column
// and its keys come back; Ctrl+T opens the totals again.
TEST_F(SubstitutionTotalsTest, ClosingReturnsToTheSubstitutionsWindowAsItWas) {
  AbsenceOfT1();
  fixtures::AddAbsence(kTuesday, T(2), {T(4)});
  ASSERT_TRUE(Open());
  CursorTo(1, 2);
  const ui::ListViewState before = substitutions::SubstitutionsWindow().view;
  ASSERT_TRUE(OpenTotals());
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(SubstitutionTotalsWindow(), close);
  platform::DispatchPending();
  EXPECT_EQ(SubstitutionTotalsWindow(), platform::kNoWindow);
  EXPECT_EQ(services::SecondaryWindow(), platform::kNoWindow);
  const ui::ListViewState& after = substitutions::SubstitutionsWindow().view;
  EXPECT_EQ(std::tie(after.firstRow, after.firstColumn, after.cursorRow, after.cursorColumn),
            std::tie(before.firstRow, before.firstColumn, before.cursorRow, before.cursorColumn));
  EXPECT_TRUE(platform::WindowEnabled(substitutions::SubstitutionsWindowHandle()));
  EXPECT_TRUE(platform::WindowEnabled(services::ShellState().mainWindow));
  EXPECT_TRUE(OpenTotals()) << "the substitutions window's keys are back";
}

// The totals window is the one window that takes the keyboard while it is
// open, though the windows behind it (its owner among them) are disabled:
// Down moves its cursor, F6 sorts its columns by total, and Alt+F4 closes
// it, giving the list back on its cursor row.
TEST_F(SubstitutionTotalsTest, TheTotalsTakeTheKeyboardOverTheDisabledWindowsBehind) {
  AbsenceOfT1();
  fixtures::AddAbsence(kTuesday, T(2), {T(4)});
  ASSERT_TRUE(Open());
  CursorTo(1, 2);
  ASSERT_TRUE(OpenTotals());
  const platform::WindowHandle totals = SubstitutionTotalsWindow();
  EXPECT_TRUE(platform::WindowEnabled(totals));
  EXPECT_FALSE(platform::WindowEnabled(substitutions::SubstitutionsWindowHandle()));
  EXPECT_FALSE(platform::WindowEnabled(main_));
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  ASSERT_EQ(g.firstRow + g.cursorRow, 0);
  platform::driver::PressKey(totals, platform::key::kDown);
  EXPECT_EQ(g.firstRow + g.cursorRow, 1);

  platform::Message f6;
  f6.id = platform::Msg::KeyDown;
  f6.window = totals;
  f6.key = platform::key::kF6;
  ASSERT_TRUE(platform::ApplyAccelerator(totals, services::ShellState().workAccelerators, f6));
  platform::DispatchPending();
  const auto& columns = g.columnKeys;
  EXPECT_EQ(columns.front(), 0);
  EXPECT_EQ(columns.back(), T(1)) << "the largest absent total last";
  for (std::size_t i = 2; i < columns.size(); ++i) {
    EXPECT_LE(g.columnTotals[static_cast<std::size_t>(columns[i - 1])], g.columnTotals[static_cast<std::size_t>(columns[i])]) << i;
  }

  platform::driver::PressKey(totals, platform::key::kF4, platform::mod::kAlt);
  EXPECT_EQ(SubstitutionTotalsWindow(), platform::kNoWindow);
  EXPECT_TRUE(platform::WindowExists(main_));
  EXPECT_TRUE(platform::WindowEnabled(substitutions::SubstitutionsWindowHandle()));
  EXPECT_TRUE(platform::WindowEnabled(main_));
  EXPECT_EQ(CursorRow(), 1);
}

// Eighty teachers in cells of five characters at 14 points: the columns
// take several pages, asked once; each band of rows prints its column bands
// left to right, the title only on the first of them.
TEST_F(SubstitutionTotalsTest, AWideTablePrintsColumnBandsAfterOneQuestion) {
  AbsenceOfT1();
  for (int i = 7; i <= 80; ++i) fixtures::AddElement(model::kTeachers, "X" + std::to_string(i), "Profesor " + std::to_string(i));
  services::pref::SetInt16(substitutions::kPrefTotalsCellWidth, 5 * services::ShellState().fonts.boldCharWidth);
  ASSERT_TRUE(Open());
  ASSERT_TRUE(OpenTotals());
  platform::driver::InstallTestPrinter(::testing::TempDir() + "vako_totales_sustituciones.pdf");
  services::PrintEngine().toPdf = false;
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                          platform::driver::AnswerPrintFont(14)});
  platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
  TotalsCommand(1510);
  std::vector<std::string> boxes;
  for (const auto& b : platform::driver::ShownMessageBoxes()) boxes.push_back(b.text);
  EXPECT_EQ(boxes, std::vector<std::string>{"El cuadro es más ancho que la superficie a imprimir.\nSe imprimirán páginas adyacentes. ¿Continuar?"});
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_GE(pages.size(), 4u);
  // The first row label of a page (not a column head, one character a
  // line, nor the title), and whether the title is there.
  const auto firstLabel = [](const platform::driver::DrawingRecord& page) {
    for (const auto& t : page.texts) {
      if (t.text.size() > 1 && t.text != kTitle && (t.text[0] == 'T' || t.text[0] == 'X')) return t.text;
    }
    return std::string();
  };
  const auto titled = [](const platform::driver::DrawingRecord& page) {
    return std::any_of(page.texts.begin(), page.texts.end(), [](const auto& t) { return t.text == kTitle; });
  };
  std::size_t bands = 1;
  while (bands < pages.size() && firstLabel(pages[bands]) == firstLabel(pages[0])) ++bands;
  ASSERT_GE(bands, 2u) << "the columns go on an adjacent page";
  ASSERT_EQ(pages.size() % bands, 0u);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(titled(pages[p]), p % bands == 0) << "page " << p;
    EXPECT_EQ(firstLabel(pages[p]), firstLabel(pages[p - p % bands])) << "page " << p;
  }
  EXPECT_NE(firstLabel(pages[bands]), firstLabel(pages[0])) << "the next band of rows";
  platform::driver::RemoveTestPrinter();
}

}  // namespace
}  // namespace substitutiontest
