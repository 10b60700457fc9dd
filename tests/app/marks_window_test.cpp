// "?,!,N no respetadas por casillas..." as the user meets it: the lines of
// a cell and the week's totals with their fixed and central parts, fixed
// classes hidden and shown again, the teachers of the selected cell in the
// list with the commands they allow, and the splitter kept inside the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "reports/reports.h"
#include "services/program_preferences.h"
#include "services/work_window.h"
#include "ui/work_window_kinds.h"
#include "views/editor_layout.h"

namespace apptest {
namespace {

// Drives the report of unrespected marks through menu choices, clicks and keys, then compares its
// texts, list and menu with expected values. A test first writes marks into the teachers' grids
// with Mark and then calls Open, which installs the units and chooses the report's command from
// the main menu. From there Lines, Totals and Greyed read the live state again at each call, so
// the same expression can be checked before and after an action. The switch that hides fixed
// classes is not tied to one window, so the fixture resets it around each test.
constexpr int kFixed = 1 << 14;  // the relation word of a unit fixed by hand
constexpr int kSplitterPreference = 268;

class MarksWindowTest : public StartedShellTest {
 protected:
  void SetUp() override {
    StartedShellTest::SetUp();
    w_ = NewWeek();
    // Cleared here as well as in TearDown, so that a test starts with fixed classes counted
    // whatever state was left before it.
    reports::SetFixedMarksHidden(false);
  }
  void TearDown() override {
    // The window may already be gone, as after Alt+F4 in the splitter test, so it is destroyed
    // only if one is open, and before the base class takes the shell down.
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    reports::SetFixedMarksHidden(false);
    StartedShellTest::TearDown();
  }
  void Mark(int teacher, int day, int period, int mark) {
    // Marks belong to a teacher and a cell, not to a unit: they count in the report only when a
    // unit places that teacher there.
    model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(teacher)), day, period, mark);
  }
  EntryWords Class(int teacher, int subject, int group) const { return EntryWords{w_.room, subject, teacher, {group}}; }
  // Returns void because the ASSERT macros inside it require that. The menu state is refreshed
  // after the units are set and before the command is chosen, as the choice is made through the
  // menu itself.
  void Open(const std::vector<UnitSpec>& units) {
    fixtures::SetUnits(units);
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kMarksCommand));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
    platform::RepaintNow(Pane());
  }
  static WindowHandle Work() { return services::ShellState().workWindow; }
  static WindowHandle Pane() { return platform::ChildById(Work(), reports::kGridPaneId); }
  static WindowHandle List() { return platform::ChildById(Work(), reports::kMarksTeacherList); }
  static std::vector<std::string> Lines(int day, int period) {
    const reports::MarksStatistics& s = reports::MarksWindow().statistics;
    // Cells are stored day after day in one row: with 6 periods a day, day 2 and period 3 give
    // index 2 * 6 + 3 = 15.
    return reports::MarkCellLines(s.cells[static_cast<std::size_t>(day * model::PeriodsPerDay() + period)]);
  }
  static std::string Totals() { return reports::MarksTotalsLine(reports::MarksWindow().statistics, reports::FixedMarksHidden()); }
  static void ClickCell(int day, int period) {
    const reports::ReportGrid& g = reports::CurrentReportGrid();
    // Aims at the middle of the cell, in the pane's own coordinates. With a left margin of 40 and
    // cells 100 wide, day 2 gives x = 40 + 200 + 50 = 290.
    platform::driver::Click(Pane(), {g.leftMargin + day * g.cellWidth + g.cellWidth / 2, g.topMargin + period * g.cellHeight + g.cellHeight / 2});
    platform::DispatchPending();
  }
  static bool Greyed(int command) {
    return (platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(command)) & platform::menuflag::kGrey) != 0;
  }
  Week w_;
};

TEST_F(MarksWindowTest, FixedAndCentralClassesAreCountedApartAndFixedOnesCanBeHidden) {
  Mark(w_.ana, 0, 3, model::kMarkNo);
  // Periods 0, 1 and 2 of day 1 form the run, and the unit stands on period 1, so its single "?"
  // is both fixed and central: "1f-1c". The lone N of day 0 has no central part.
  for (int p = 0; p < 3; ++p) Mark(w_.ana, 1, p, model::kMarkQuestion);  // a run: its middle cell is central
  Open({UnitSpec(At(0, 3), {Class(w_.ana, w_.mat, w_.groupA)}, kFixed), UnitSpec(At(1, 1), {Class(w_.ana, w_.mat, w_.groupA)}, kFixed)});
  EXPECT_EQ(platform::WindowTitle(Work()), "Interrogaciones, Admiraciones y Noes de profesores no respetados");
  EXPECT_EQ(Lines(0, 3), std::vector<std::string>{"N:1(1f)"});
  EXPECT_EQ(Lines(1, 1), std::vector<std::string>{"?:1(1f-1c)"});
  EXPECT_EQ(Totals(), "Total ?:1 (1f-1c) - Total !:0 (0f-0c) - Total N:1 (1f-0c)");
  PressWorkWindowKey('F', platform::mod::kControl);
  EXPECT_TRUE(reports::FixedMarksHidden());
  EXPECT_TRUE(Lines(0, 3).empty());
  EXPECT_TRUE(Lines(1, 1).empty());
  // While fixed classes are hidden the totals drop the "f" part altogether, leaving "(0c)" rather
  // than "(0f-0c)". Both units are fixed, so nothing remains to count.
  EXPECT_EQ(Totals(), "Total ?:0 (0c) - Total !:0 (0c) - Total N:0 (0c)");
  // The same key toggles the switch back, and the count returns without reopening the window.
  PressWorkWindowKey('F', platform::mod::kControl);
  EXPECT_EQ(Lines(0, 3), std::vector<std::string>{"N:1(1f)"});
}

// Opened right after "Preferencias no respetadas" (the command closes that
// window first): every unit counts at its own cell, not only the first one.
TEST_F(MarksWindowTest, OpenedOverTheReportOfPreferencesNotRespectedItCountsEveryUnit) {
  constexpr int kTeachersNotRespectedCommand = 13436;
  Mark(w_.ana, 0, 3, model::kMarkNo);
  // The unit that matters comes second and the first has no mark at its cell, so a count that
  // stopped at the first unit would give N:0. Neither is fixed, hence "N:1" without parentheses.
  fixtures::SetUnits({UnitSpec(At(1, 1), {Class(w_.lui, w_.len, w_.groupB)}), UnitSpec(At(0, 3), {Class(w_.ana, w_.mat, w_.groupA)})});
  app::UpdateMainMenuState();
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, kTeachersNotRespectedCommand));
  platform::DispatchPending();
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kMarksCommand));
  platform::DispatchPending();
  EXPECT_EQ(Lines(0, 3), std::vector<std::string>{"N:1"});
  EXPECT_EQ(Totals(), "Total ?:0 (0f-0c) - Total !:0 (0f-0c) - Total N:1 (0f-0c)");
}

TEST_F(MarksWindowTest, MarksOfACellStackAndTwoEntriesOfOneTeacherCountTwice) {
  Mark(w_.ana, 2, 0, model::kMarkQuestion);
  Mark(w_.lui, 2, 0, model::kMarkBang);
  Mark(w_.ana, 3, 0, model::kMarkQuestion);
  // Lui's entry is written before Ana's on purpose: the list below must put Ana first because of
  // her "?", not because of the entry order.
  Open({UnitSpec(At(2, 0), {Class(w_.lui, w_.len, w_.groupB), Class(w_.ana, w_.mat, w_.groupA)}),
        UnitSpec(At(3, 0), {Class(w_.ana, w_.mat, w_.groupA), Class(w_.ana, w_.len, w_.groupB)})});
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
  // lists of one string do not need them.
  EXPECT_EQ(Lines(2, 0), (std::vector<std::string>{"?:1", "!:1"}));
  EXPECT_EQ(Lines(3, 0), std::vector<std::string>{"?:2"});
  ClickCell(2, 0);
  ASSERT_EQ(platform::ListCount(List()), 2);
  // The low 16 bits of an item's data hold the teacher, so the rest is masked off before
  // comparing.
  EXPECT_EQ(platform::ListItemData(List(), 0) & 0xFFFF, w_.ana) << "the \"?\" teachers first";
  EXPECT_EQ(platform::ListItemData(List(), 1) & 0xFFFF, w_.lui);
  EXPECT_TRUE(Greyed(1328)) << "no teacher chosen yet";
  const platform::Rect item = platform::ListItemRect(List(), 0);
  platform::driver::Click(List(), {item.left + 4, (item.top + item.bottom) / 2});
  platform::DispatchPending();
  EXPECT_FALSE(Greyed(1328));
  EXPECT_FALSE(Greyed(1400));
  // No unit stands at this cell, so selecting it must empty the list and grey again both commands
  // that the chosen teacher had enabled.
  ClickCell(4, 5);
  EXPECT_EQ(platform::ListCount(List()), 0);
  EXPECT_TRUE(Greyed(1328));
  EXPECT_TRUE(Greyed(1400));
}

TEST_F(MarksWindowTest, GoingToTheTeacherOpensTheEditorOnHimAtTheListedCell) {
  Mark(w_.ana, 2, 3, model::kMarkQuestion);
  Open({UnitSpec(At(2, 3), {Class(w_.ana, w_.mat, w_.groupA)})});
  ClickCell(2, 3);
  const platform::Rect item = platform::ListItemRect(List(), 0);
  platform::driver::Click(List(), {item.left + 4, (item.top + item.bottom) / 2});
  platform::DispatchPending();
  PressWorkWindowKey('V', platform::mod::kControl);
  platform::DispatchPending();
  ASSERT_NE(Work(), platform::kNoWindow);
  // The editor takes the place of the report as the work window, so Work() now returns another
  // window and its kind tells which one is open.
  EXPECT_EQ(services::WorkWindowKind(), ui::kEditorWindowKind);
  EXPECT_EQ(views::Editor().currentKind, model::kTeachers);
  EXPECT_EQ(views::Editor().currentElement, w_.ana);
  // The window and its children are painted before the cursor is read, so the checks see the state
  // after drawing.
  platform::RepaintNow(Work());
  for (const platform::WindowHandle child : platform::ChildrenOf(Work())) platform::RepaintNow(child);
  EXPECT_EQ(views::Editor().cursorDay, 2);
  EXPECT_EQ(views::Editor().cursorPeriod, 3);
  EXPECT_EQ(views::CurrentCellFromView(), 2 * model::PeriodsPerDay() + 3);
}

TEST_F(MarksWindowTest, ASplitterStoredOutsideTheWindowGoesToThreeQuartersOfItsHeight) {
  // Stored before Open, since the position is taken from the preference when the window opens. A
  // client height of 600 would turn 20000 into 450.
  services::pref::SetInt16(kSplitterPreference, 20000);
  Open({UnitSpec(At(0, 0), {Class(w_.ana, w_.mat, w_.groupA)})});
  const int height = platform::ClientRect(Work()).Height();
  EXPECT_EQ(reports::MarksWindow().splitter, height * 3 / 4);
  EXPECT_EQ(platform::WindowRect(Pane()).Height(), height * 3 / 4);
  // Closing writes the corrected position over the 20000, so the preference is read after the
  // window has gone.
  PressWorkWindowKey(platform::key::kF4, platform::mod::kAlt);
  EXPECT_EQ(services::pref::Int16(kSplitterPreference), height * 3 / 4) << "kept for the next opening";
}

}  // namespace
}  // namespace apptest
