// "Totales preferencias" as the user meets it: the window shows the marks
// per cell with "-" in no-class cells and the short teachers standing out,
// its keys run the commands its menu shows, the teachers chosen follow the
// groups chosen, the source switches, and a working timetable built and
// released before does not change its class counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/recording_canvas.h"
#include "reports/reports.h"
#include "ui/element_week_grid.h"

namespace apptest {
namespace {

using platform::driver::DialogDriver;
using reports::PreferenceTotalsState;

// Opens the preference totals window over a small timetable and checks its drawing, its menu, the
// state behind it and its day bar. Open places two classes, refreshes the main menu and chooses
// the command, and the tests then reach the window through the handle kept in the shell state. The
// week grid position outlives a test, so it is copied when the fixture is built and put back by
// TearDown once the window is gone. What the window must find on opening, such as marks, a
// no-class cell or the first day, is set before Open.
class PreferenceTotalsWindow : public StartedShellTest {
 protected:
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
    ui::WeekGrid() = keptViews_;
    StartedShellTest::TearDown();
  }
  void Open(const Week& w) {
    // Ana and Lui get one class apiece, on day 0 at periods 0 and 1, and Pepe gets none; the
    // counts and the preselected teachers checked below rest on this.
    fixtures::SetUnits({UnitSpec(At(0, 0), {EntryWords{w.room, w.mat, w.ana, {w.groupA}}}),
                        UnitSpec(At(0, 1), {EntryWords{0, w.len, w.lui, {w.groupB}}})});
    app::UpdateMainMenuState();
    Choose(reports::kPreferenceTotalsCommand);
    ASSERT_NE(Work(), platform::kNoWindow);
  }
  void Choose(int command) {
    // A failed assertion in a helper ends only the helper, not the calling test, so Open still
    // checks for the window after choosing the command.
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, command));
    platform::DispatchPending();
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  // The days and periods the timetable views last showed, put back.
  const ui::WeekGridView keptViews_ = ui::WeekGrid();
  static std::vector<platform::driver::DrawnText> Shown() {
    platform::driver::RecordingCanvas recording(1600, 1200);
    reports::DrawPreferenceTotalsWindow(recording.canvas(), 1600);
    return recording.Texts();
  }
  static void Key(int key, unsigned modifiers) {
    platform::Message down;
    down.id = platform::Msg::KeyDown;
    down.key = key;
    down.modifiers = modifiers;
    down.window = Work();
    // The result is ignored and the key is not passed on to the window, so a key missing from the
    // accelerator table does nothing and the dialog the test waits for never opens.
    platform::ApplyAccelerator(Work(), services::ShellState().workAccelerators, down);
    platform::DispatchPending();
  }
  static bool Offered(int id) {
    const unsigned state = platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(id));
    return (state & (platform::menuflag::kGrey | platform::menuflag::kDisabled)) == 0;
  }
  static int Classes(int teacher, int kind) {
    return PreferenceTotalsState().classCounts[static_cast<std::size_t>(teacher)][static_cast<std::size_t>(kind)];
  }
};

TEST_F(PreferenceTotalsWindow, ANoClassCellShowsADashForEveryMarkAndShortTeachersStandOut) {
  const Week w = NewWeek();
  model::SetCellTableEntry(4, 5, -1);
  // With these three marked No for day 1, period 2, one cell is left with too few teachers; the
  // test expects its "1" as the only text in the highlight colour.
  for (const int t : {w.ana, w.lui, w.pep}) model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(t)), 1, 2, model::kMarkNo);
  Open(w);
  EXPECT_EQ(platform::WindowTitle(Work()), "Totales de preferencias");
  const auto texts = Shown();
  // Only texts that are exactly "-" count, so the single no-class cell set above must account for
  // all 12.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "-"; }), 12);
  const platform::ColourRef highlight = platform::SystemColour(platform::SysColour::HighlightText);
  std::vector<std::string> highlighted;
  for (const auto& t : texts) {
    if (t.textColour == highlight) highlighted.push_back(t.text);
  }
  EXPECT_EQ(highlighted, std::vector<std::string>{"1"}) << "one teacher for two groups, Tuesday's third period";
}

TEST_F(PreferenceTotalsWindow, TheKeysBesideTheCommandsRunThemAndTheAfternoonListsStayGreyWithoutAfternoon) {
  const Week w = NewWeek();
  Open(w);
  platform::RepaintNow(Work());
  EXPECT_FALSE(Offered(3622));
  EXPECT_FALSE(Offered(3624));
  std::string caption;
  platform::driver::OnDialog("ProfTotPre", [&](DialogDriver& d) {
    caption = d.Caption();
    d.Click(1);
  });
  Key('M', platform::mod::kControl);
  // rfind with position 0 tests for a prefix, leaving the figure after the colon free. If the
  // dialog never opened, caption is still empty and the check fails.
  EXPECT_EQ(caption.rfind("Proporción clases extremas mañana: ", 0), 0u) << caption;
  bool chose = false;
  platform::driver::OnDialog("HazSelImpresion", [&](DialogDriver& d) {
    chose = true;
    d.Click(2);
  });
  Key('G', platform::mod::kControl);
  EXPECT_TRUE(chose);
}

TEST_F(PreferenceTotalsWindow, TheTeachersOfferedAreThoseOfTheChosenGroupsAndTheSourceSwitches) {
  const Week w = NewWeek();
  Open(w);
  std::vector<int> preselected;
  // Both lists use the same dialog name, so two scripts are queued in the order of showing: the
  // first accepts the groups as they stand, the second notes which teachers are already marked
  // before accepting.
  platform::driver::OnDialog("HazSelImpresion", [](DialogDriver& d) { d.Click(1); });
  platform::driver::OnDialog("HazSelImpresion", [&](DialogDriver& d) {
    for (int t = 0; t < model::ElementCountOfKind(model::kTeachers); ++t) {
      if ((model::ElementMarkArray()[t] & 2) != 0) preselected.push_back(t);
    }
    d.Click(1);
  });
  platform::SendMsg(Work(), platform::CommandMessage(reports::kChooseTotalsGroupsCommand));
  EXPECT_EQ(preselected, (std::vector<int>{w.ana, w.lui}));
  const auto& marks = PreferenceTotalsState().teacherMarks;
  EXPECT_EQ(marks[static_cast<std::size_t>(w.pep)] & reports::kTotalsChosen, 0) << "Pepe teaches none of them";
  EXPECT_EQ(Classes(w.ana, 1), 1);
  const bool fromBlocks = PreferenceTotalsState().source == reports::kSourceBlocks;
  platform::SendMsg(Work(), platform::CommandMessage(reports::kTotalsSourceCommand));
  EXPECT_NE(PreferenceTotalsState().source == reports::kSourceBlocks, fromBlocks);
  // The check mark is read after the command but before the repaint, and must differ once the
  // window has repainted: it follows the source at the repaint, not at the command.
  const unsigned state = platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(reports::kTotalsSourceCommand));
  platform::RepaintNow(Work());
  EXPECT_NE(platform::MenuItemState(platform::WindowMenu(Work()), platform::MenuItemRef::Id(reports::kTotalsSourceCommand)) &
                platform::menuflag::kChecked,
            state & platform::menuflag::kChecked);
  // A second switch returns the source to the one the test found.
  platform::SendMsg(Work(), platform::CommandMessage(reports::kTotalsSourceCommand));
}

TEST_F(PreferenceTotalsWindow, TheClassCountsStandAfterAnotherReportReleasedItsWorkingTimetable) {
  const Week w = NewWeek();
  // Open is not used here, because the gap totals report has to run between the menu refresh and
  // the preference totals.
  fixtures::SetUnits({UnitSpec(At(0, 0), {EntryWords{w.room, w.mat, w.ana, {w.groupA}}}),
                      UnitSpec(At(0, 1), {EntryWords{0, w.len, w.lui, {w.groupB}}})});
  app::UpdateMainMenuState();
  Choose(reports::kGapTotalsCommand);
  Choose(reports::kPreferenceTotalsCommand);
  ASSERT_NE(Work(), platform::kNoWindow);
  EXPECT_EQ(Classes(w.ana, 1), 1);
  EXPECT_EQ(Classes(w.lui, 1), 1);
}

// In a window that shows one day, the days start at the one the timetable
// views last showed; the bar's Top and Bottom move a page back or on.
TEST_F(PreferenceTotalsWindow, TheDaysStartWhereTheViewsLeftThemAndTheBarEndsMoveAPage) {
  const Week w = NewWeek();
  ui::WeekGrid().firstDay = 3;
  ui::WeekGrid().firstPeriod = 0;
  Open(w);
  // A window of 40 by 40 has room for a single day, so a page is one day and the last possible
  // start is day 4.
  platform::MoveWindowTo(Work(), {0, 0, 40, 40});
  const auto day = [] { return platform::ScrollBarOf(Work(), platform::ScrollBarKind::Horizontal); };
  ASSERT_EQ(day().maximum, 4) << "one day shown";
  EXPECT_EQ(day().position, 3);
  const auto scroll = [](platform::ScrollCode code) {
    platform::Message m;
    m.id = platform::Msg::HScroll;
    m.scrollCode = code;
    m.window = Work();
    platform::SendMsg(Work(), m);
  };
  scroll(platform::ScrollCode::Top);
  EXPECT_EQ(day().position, 2);
  scroll(platform::ScrollCode::Bottom);
  scroll(platform::ScrollCode::Bottom);
  // From 3, Top went back to 2, and two Bottoms go through 3 to 4: the bar's ends step by a page
  // instead of jumping to the first or last day.
  EXPECT_EQ(day().position, 4);
}

}  // namespace
}  // namespace apptest
