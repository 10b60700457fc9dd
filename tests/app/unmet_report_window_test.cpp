// "Preferencias no respetadas" as the user meets it: the commands of the
// "Resultados" popup open the grid of a kind, the header buttons sort it and
// the label says how, the columns are chosen in their dialog, closing keeps
// the order, and the cells show the teachers' marked and packed values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/recording_canvas.h"
#include "reports/reports.h"
#include "ui/condition_names.h"

namespace apptest {
namespace {

// Opens the report through the main menu, works it with header clicks, keys and a scripted dialog,
// and compares the labels and the shared grid with what is expected. Open puts the units in place
// before choosing the command; the window is then reached through the shell's work window, and its
// pane and buttons through their ids. The chosen columns, the blank-column setting and the saved
// order are kept per kind outside the window, so the tests that change them put them back at the
// end.
constexpr int kTeachersCommand = 13436;
constexpr int kRoomsCommand = 9340;

class UnmetReportWindowTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    w_ = NewWeek();
  }
  void TearDown() override {
    // A test may have closed the window itself, so it is destroyed only if one is still there, and
    // before the shell is taken down.
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
    StartedShellTest::TearDown();
  }
  // Ana's classes of group A at the cells; the report opened by its command.
  void Open(int command, const std::vector<int>& cells) {
    std::vector<UnitSpec> units;
    for (const int c : cells) units.push_back(UnitSpec(c, {EntryWords{w_.room, w_.mat, w_.ana, {w_.groupA}}}));
    fixtures::SetUnits(units);
    app::UpdateMainMenuState();
    // An ASSERT_ that fails in here ends only Open; the calling test goes on with its next line.
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
    platform::RepaintNow(Pane());
  }
  static WindowHandle Work() { return services::ShellState().workWindow; }
  static WindowHandle Pane() { return platform::ChildById(Work(), reports::kGridPaneId); }
  static std::string Label(int id) { return platform::WindowTitle(platform::ChildById(Work(), id)); }
  // A click on the header button of the kind's column (-1: the corner).
  static void ClickHeader(int column) {
    // Column -1 gives the id just below the first header button, which is the corner's.
    platform::ClickButton(platform::ChildById(Pane(), reports::kFirstHeaderButtonId + column));
    platform::DispatchPending();
    platform::RepaintNow(Pane());
  }
  static reports::ReportGrid& Grid() { return reports::CurrentReportGrid(); }
  Week w_;
};

TEST_F(UnmetReportWindowTest, TeachersWithNothingBrokenShowOnlyTheTotalsWhenBlankColumnsAreHidden) {
  // Set before the window opens, because the columns are already checked as they stand right after
  // Open.
  reports::SetNonBlankColumnsOnly(model::kTeachers, true);
  Open(kTeachersCommand, {At(0, 0), At(1, 2)});
  EXPECT_EQ(platform::WindowTitle(Work()), "Preferencias no respetadas");
  EXPECT_EQ(services::ShellState().currentCommandId, kTeachersCommand) << "the command reopens the window";
  EXPECT_EQ(Grid().kind, model::kTeachers);
  // The totals column is the last in the kind's code list, so its index is the size less one.
  const int totals = static_cast<int>(reports::ReportColumnCodeList(model::kTeachers).size()) - 1;
  EXPECT_EQ(Grid().columnKeys, std::vector<std::int16_t>{static_cast<std::int16_t>(totals)});
  EXPECT_TRUE(platform::WindowVisible(platform::ChildById(Pane(), reports::kFirstHeaderButtonId + totals)));
  EXPECT_FALSE(platform::WindowVisible(platform::ChildById(Pane(), reports::kFirstHeaderButtonId)));
  EXPECT_EQ(services::ShellState().helpContextId, reports::kUnmetReportCommand);
  reports::SetNonBlankColumnsOnly(model::kTeachers, false);
}

TEST_F(UnmetReportWindowTest, AHeaderClickedAgainTurnsTheOrderRoundAndTheFirstRoomStaysFirst) {
  model::SetGridMark(model::AvailabilityGrid(model::RoomRecord(w_.room)), 0, 0, model::kMarkQuestion);
  Open(kRoomsCommand, {At(0, 0), At(1, 2)});
  const int question = reports::IndexInKindByteList(model::kRooms, 1);
  ClickHeader(question);
  EXPECT_EQ(Label(reports::kOrderLabel), "Orden: A-  ?  ");
  // A second click on the same header keeps the column and changes only the direction, shown as A
  // or D in the label.
  ClickHeader(question);
  EXPECT_EQ(Label(reports::kOrderLabel), "Orden: D-  ?  ");
  EXPECT_EQ(Grid().rowKeys.front(), 0) << "room 0 is never sorted";
  // Only the class at the marked cell counts, so this room has 1. Descending order brings it up to
  // row 1, right behind the fixed row 0.
  EXPECT_EQ(Grid().rowKeys[1], w_.room);
  ClickHeader(question);
  EXPECT_EQ(Label(reports::kOrderLabel), "Orden: A-  ?  ");
  EXPECT_EQ(Grid().rowKeys.front(), 0);
  EXPECT_EQ(Grid().At(0, question), 0) << "the first room has no values";
  EXPECT_EQ(Grid().At(w_.room, question), 1);
  PressWorkWindowKey(platform::key::kF4, platform::mod::kAlt);
  EXPECT_EQ(Work(), platform::kNoWindow);
  // The third click went back to ascending, so the saved value is the column index plus one with
  // no descending bit.
  EXPECT_EQ(reports::SavedReportOrder(model::kRooms), question + 1) << "closing keeps the order";
  EXPECT_TRUE(Grid().values.empty()) << "the figures go with the window";
  // The saved order outlives the window, so it is set back to 0 for whatever opens the rooms grid
  // next.
  reports::SetSavedReportOrder(model::kRooms, 0);
}

TEST_F(UnmetReportWindowTest, TheColumnDialogChoosesTheColumnsAndCancelChangesNothing) {
  reports::SetNonBlankColumnsOnly(model::kRooms, false);
  // Starts from no chosen column whatever was set before; the totals column, index 5, is shown all
  // the same.
  for (int c = 0; c < 5; ++c) reports::SetReportColumnChosen(model::kRooms, c, false);
  Open(kRoomsCommand, {At(0, 0)});
  EXPECT_EQ(Grid().columnKeys, std::vector<std::int16_t>{5});
  std::vector<std::string> rows;
  // The script must be in place before F5 is pressed, since the dialog is answered while the key
  // is handled. Its five rows stand for columns 0 to 4; the totals are not offered. Row 1 and then
  // row 3 with Shift choose 1, 2 and 3.
  platform::driver::OnDialog("ElijaColPref", [&](platform::driver::DialogDriver& d) {
    rows = d.Rows(200);
    d.ClickRow(200, 1);
    d.ClickRow(200, 3, false, true);  // with Shift: the range from the previous line
    d.Click(110);
  });
  PressWorkWindowKey(platform::key::kF5);
  ASSERT_EQ(rows.size(), 5u);
  // The expected text takes the abbreviation of condition 61 from the loader, so the test does not
  // depend on how it is spelled.
  EXPECT_EQ(rows[3], "AuSep: " + [] {
    std::string name;
    ui::LoadConditionAbbreviation(61, name);
    return name;
  }());
  EXPECT_EQ(Grid().columnKeys, (std::vector<std::int16_t>{1, 2, 3, 5}));
  // Button 150 is pressed before 2 cancels; the columns chosen the first time must survive both.
  platform::driver::OnDialog("ElijaColPref", [](platform::driver::DialogDriver& d) {
    d.Click(150);
    d.Click(2);
  });
  PressWorkWindowKey(platform::key::kF5);
  EXPECT_EQ(Grid().columnKeys, (std::vector<std::int16_t>{1, 2, 3, 5})) << "cancelled";
  EXPECT_TRUE(reports::IsReportColumnChosen(model::kRooms, 2));
  EXPECT_FALSE(reports::IsReportColumnChosen(model::kRooms, 0));
  for (int c = 0; c < 5; ++c) reports::SetReportColumnChosen(model::kRooms, c, false);
}

}  // namespace
}  // namespace apptest
