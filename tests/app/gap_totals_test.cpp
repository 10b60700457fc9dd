// "Total huecos" as the user meets it: the command counts classes, gaps and
// limits per cell from the placements, the largest teacher gap count
// stands out, no-class cells show "-", the window scrolls only what does
// not fit, and the grid prints on pages of adjacent columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/print_script.h"
#include "platform/testing/recording_canvas.h"
#include "reports/reports.h"
#include "services/print_service.h"
#include "ui/element_week_grid.h"

namespace apptest {
namespace {

using reports::GapTotalsTables;

// First index of the tables' At and PeriodTotal: whose timetable is counted. The three constants
// after these are the second index, the figure counted.
constexpr int kGroupsRow = 0;
constexpr int kRoomsRow = 1;
constexpr int kTeachersRow = 2;
constexpr int kClasses = 0;
constexpr int kGaps = 1;
constexpr int kLimits = 2;

// Fixture that places classes, opens the totals window through the main menu and reads its result
// in two ways: the numbers straight from the tables, and the texts and colours by drawing the
// window's content on a recording canvas. The week view is shared state that the window starts
// from, so it is captured when the fixture is built and put back at the end.
class GapTotalsWindow : public StartedShellTest {
 protected:
  // A test may have closed the window itself, hence the check. The window goes first, while the
  // shell it belongs to still exists; the base class takes that down last.
  void TearDown() override {
    if (Work() != platform::kNoWindow) platform::DestroyAppWindow(Work());
    platform::driver::ClearDialogScripts();
    ui::WeekGrid() = keptViews_;
    StartedShellTest::TearDown();
  }
  // Each class: teacher, group and the cell, in the room given (-1: A1).
  struct Class {
    // Day and period count from zero: 0, 3 is Monday's fourth period.
    int teacher, group, day, period;
    // Only a negative room falls back to the school's room. 0 is passed on as it is and means the
    // no-room element.
    int room = -1;
  };
  // Makes one unit per class, so classes in the same cell stay separate units. The units are set
  // and the menu state refreshed before the command is chosen, because the command counts from the
  // placements as it opens the window. A failed ASSERT in here returns from Open only.
  void Open(const Week& w, const std::vector<Class>& classes) {
    std::vector<UnitSpec> units;
    for (const Class& c : classes) {
      units.push_back(UnitSpec(At(c.day, c.period), {EntryWords{c.room < 0 ? w.room : c.room, w.mat, c.teacher, {c.group}}}));
    }
    fixtures::SetUnits(units);
    app::UpdateMainMenuState();
    ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kGapTotalsCommand));
    platform::DispatchPending();
    ASSERT_NE(Work(), platform::kNoWindow);
  }
  static platform::WindowHandle Work() { return services::ShellState().workWindow; }
  // The days and periods the timetable views last showed, put back.
  const ui::WeekGridView keptViews_ = ui::WeekGrid();
  // What the window shows, drawn on a recording canvas.
  static std::vector<platform::driver::DrawnText> Shown() {
    // The canvas is as wide as the width given to the drawing, 1600, so the whole week is recorded
    // whatever the real window's size.
    platform::driver::RecordingCanvas recording(1600, 1200);
    reports::DrawGapTotalsWindow(recording.canvas(), 1600);
    return recording.Texts();
  }
  // Recognises a highlighted cell by its text colour alone, the system's highlight text colour.
  static int Highlighted(const std::vector<platform::driver::DrawnText>& texts) {
    const platform::ColourRef highlight = platform::SystemColour(platform::SysColour::HighlightText);
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const auto& t) { return t.textColour == highlight; }));
  }
  // One value per period of the given day, in order, so that a test can compare a whole day at
  // once.
  static std::vector<int> Row(int kind, int column, int day) {
    std::vector<int> row;
    for (int p = 0; p < model::PeriodsPerDay(); ++p) row.push_back(GapTotalsTables().At(kind, column, day, p));
    return row;
  }
};

// Ana teaches in the first and fourth periods of Monday, a day of six
// periods without afternoon.
TEST_F(GapTotalsWindow, GapsLieBetweenTheClassesAndTheLimitNextToTheLastOne) {
  const Week w = NewWeek();
  Open(w, {{w.ana, w.groupA, 0, 0}, {w.ana, w.groupA, 0, 3}});
  EXPECT_EQ(platform::WindowTitle(Work()), "Total clases, huecos y límites de grupos, aulas y profesores");
  EXPECT_EQ(Row(kTeachersRow, kClasses, 0), (std::vector<int>{1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(Row(kTeachersRow, kGaps, 0), (std::vector<int>{0, 1, 1, 0, 0, 0}));
  // The last class is in period 3, so the limit falls in period 4. The first class is in period 0
  // and has no period before it that could be another.
  EXPECT_EQ(Row(kTeachersRow, kLimits, 0), (std::vector<int>{0, 0, 0, 0, 1, 0}));
  // The group and the room have the same two classes as Ana, so their figures must match hers.
  EXPECT_EQ(Row(kGroupsRow, kGaps, 0), Row(kTeachersRow, kGaps, 0));
  EXPECT_EQ(Row(kRoomsRow, kClasses, 0), Row(kTeachersRow, kClasses, 0));
  EXPECT_EQ(GapTotalsTables().PeriodTotal(kTeachersRow, kGaps, 1), 1);
  // The week total adds the periods: one gap in period 1 and one in period 2 give 2.
  EXPECT_EQ(GapTotalsTables().PeriodTotal(kTeachersRow, kGaps, reports::kWeekTotal), 2);
  EXPECT_EQ(services::ShellState().helpContextId, reports::kGapTotalsCommand);
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(Work(), close);
  EXPECT_EQ(Work(), platform::kNoWindow);
  EXPECT_TRUE(GapTotalsTables().grid.empty()) << "the tables go with the window";
}

TEST_F(GapTotalsWindow, ABreakPeriodHoldsNoTeacherGapButAGroupGap) {
  const Week w = NewWeek();
  // The '-' label makes period 2 a break. It has to be set before Open, which does the counting.
  // Of the gaps in periods 1 and 2, the teacher keeps only the first and the group keeps both.
  model::Parameters()[model::kPeriodLabel2Offset + 2] = '-';
  Open(w, {{w.ana, w.groupA, 0, 0}, {w.ana, w.groupA, 0, 3}});
  EXPECT_EQ(Row(kTeachersRow, kGaps, 0), (std::vector<int>{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Row(kGroupsRow, kGaps, 0), (std::vector<int>{0, 1, 1, 0, 0, 0}));
}

TEST_F(GapTotalsWindow, EveryCellWithTheLargestTeacherGapCountStandsOut) {
  const Week w = NewWeek();
  // On Monday and Tuesday Ana and Lui both have a gap in period 1, which gives 2 in each of those
  // cells; on Wednesday only Pep has one, which gives 1. Lui's classes use room 0 so that they do
  // not share Ana's room at the same hour.
  Open(w, {{w.ana, w.groupA, 0, 0}, {w.ana, w.groupA, 0, 2}, {w.lui, w.groupB, 0, 0, 0}, {w.lui, w.groupB, 0, 2, 0},
           {w.ana, w.groupA, 1, 0}, {w.ana, w.groupA, 1, 2}, {w.lui, w.groupB, 1, 0, 0}, {w.lui, w.groupB, 1, 2, 0},
           {w.pep, w.groupA, 2, 0}, {w.pep, w.groupA, 2, 2}});
  EXPECT_EQ(GapTotalsTables().maxTeacherGap, 2);
  const auto texts = Shown();
  // The two tied teacher cells and nothing else: Wednesday's 1 is below the largest count, and the
  // groups' gap counts, also 2 on those days, are not highlighted.
  EXPECT_EQ(Highlighted(texts), 2);
}

TEST_F(GapTotalsWindow, NothingPlacedGivesZerosAndNoHighlight) {
  const Week w = NewWeek();
  // The unit exists but has no cell. Open is not used because it gives every unit a placement.
  fixtures::SetUnits({UnitSpec(model::kNotPlaced, {EntryWords{w.room, w.mat, w.ana, {w.groupA}}})});
  ASSERT_TRUE(platform::driver::ChooseMenuItem(main_, reports::kGapTotalsCommand));
  platform::DispatchPending();
  const auto& grid = GapTotalsTables().grid;
  EXPECT_TRUE(std::all_of(grid.begin(), grid.end(), [](std::int16_t v) { return v == 0; }));
  // With -1 as the largest count, no cell's zero can equal it.
  EXPECT_EQ(GapTotalsTables().maxTeacherGap, -1);
  EXPECT_EQ(Highlighted(Shown()), 0);
}

TEST_F(GapTotalsWindow, TheNoRoomAndNoTeacherElementsNeverCount) {
  const Week w = NewWeek();
  // Teacher 0 and an explicit room 0. Leaving the room out would put the classes in the ordinary
  // room and its totals would not be zero.
  Open(w, {{0, w.groupA, 0, 0, 0}, {0, w.groupA, 0, 3, 0}});
  EXPECT_EQ(Row(kGroupsRow, kGaps, 0), (std::vector<int>{0, 1, 1, 0, 0, 0}));
  for (const int kind : {kRoomsRow, kTeachersRow}) {
    for (const int column : {kClasses, kGaps, kLimits}) {
      EXPECT_EQ(GapTotalsTables().PeriodTotal(kind, column, reports::kWeekTotal), 0) << kind << " " << column;
    }
  }
}

TEST_F(GapTotalsWindow, ANoClassCellShowsADashInEveryPlaceAndEverythingShowsWithoutScrolling) {
  const Week w = NewWeek();
  // This cell follows the only class, so it would otherwise hold a limit.
  model::SetCellTableEntry(3, 4, -1);
  Open(w, {{w.ana, w.groupA, 3, 3}});
  const auto texts = Shown();
  // Three kinds by three figures give nine places in the one cell.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "-"; }), 9);
  for (const auto bar : {platform::ScrollBarKind::Horizontal, platform::ScrollBarKind::Vertical}) {
    EXPECT_EQ(platform::ScrollBarOf(Work(), bar).maximum, 0);
  }
  // With both ranges at 0 there is nowhere to go, so the right arrow must leave the drawing as it
  // was.
  platform::Message key;
  key.id = platform::Msg::KeyDown;
  key.key = platform::key::kRight;
  key.window = Work();
  platform::SendMsg(Work(), key);
  const auto after = Shown();
  EXPECT_EQ(texts.size(), after.size());
  EXPECT_TRUE(std::equal(texts.begin(), texts.end(), after.begin(), [](const auto& a, const auto& b) { return a.text == b.text; }))
      << "nothing scrolled";
}

// A window too small for the week starts at the day and period the
// timetable views last showed, kept within the bars' ranges, and takes them
// again at a resize; a wheel turn scrolls from there.
TEST_F(GapTotalsWindow, ASmallWindowStartsWhereTheViewsLastShowedTheWeek) {
  const Week w = NewWeek();
  // Set before Open, since the window reads the view when it starts.
  ui::WeekGrid().firstDay = 1;
  ui::WeekGrid().firstPeriod = 5;
  Open(w, {{w.ana, w.groupA, 0, 0}});
  // Shrinking the window is what gives the bars a range. Day 1 fits in its range and is kept;
  // period 5 is beyond its range and is cut to the maximum.
  platform::MoveWindowTo(Work(), {0, 0, 40, 40});
  const auto position = [](platform::ScrollBarKind bar) { return platform::ScrollBarOf(Work(), bar); };
  EXPECT_GT(position(platform::ScrollBarKind::Horizontal).maximum, 1);
  EXPECT_EQ(position(platform::ScrollBarKind::Horizontal).position, 1);
  const platform::ScrollBarState periods = position(platform::ScrollBarKind::Vertical);
  ASSERT_GT(periods.maximum, 0);
  EXPECT_LT(periods.maximum, 5);
  EXPECT_EQ(periods.position, periods.maximum) << "period 5 lies past the range";
  platform::Message wheel;
  wheel.id = platform::Msg::MouseWheel;
  // A positive delta of 120 is one notch up, so the position drops by one from the maximum.
  wheel.wheelDelta = 120;
  wheel.window = Work();
  platform::SendMsg(Work(), wheel);
  EXPECT_EQ(position(platform::ScrollBarKind::Vertical).position, periods.maximum - 1);
  ui::WeekGrid().firstPeriod = 0;
  // The size must differ from the 40 x 40 set before, so that this is a resize and the window
  // takes the view's period 0 in place of the scrolled position.
  platform::MoveWindowTo(Work(), {0, 0, 41, 41});
  EXPECT_EQ(position(platform::ScrollBarKind::Vertical).position, 0);
}

// A page that holds four day columns of twelve characters: question 73,
// then pages of three days and a last one with the other two and the totals.
TEST_F(GapTotalsWindow, APrintTooWideGoesOnAdjacentPagesWithTheStatisticsOnce) {
  const Week w = NewWeek();
  model::SetCellTableEntry(0, 5, -1);
  Open(w, {{w.ana, w.groupA, 0, 0}, {w.ana, w.groupA, 0, 3}});
  const std::string pdf = ::testing::TempDir() + "vako_total_huecos.pdf";
  platform::driver::InstallTestPrinter(pdf);
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  // The font for which a line holds between 62 and 73 characters.
  int columns = 0;
  // Tries font sizes until exactly four columns fit. After 14 characters for the row headings,
  // each column takes 12: a line of 70 characters gives (70 - 14) / 12 = 4, while 74 would already
  // give 5.
  for (int points = 10; points <= 16 && columns != 4; ++points) {
    platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                            platform::driver::AnswerPrintFont(points)});
    // 86 is 14 + 6 x 12, the five days and the totals, so a page with only four columns is too
    // narrow for it.
    services::PrintEngine().requiredCharsPerLine = 86;
    // Zero means that the printer was not set up. The loop then ends with columns short of 4 and
    // the assertion after it stops the test.
    if (services::SetUpPrinter(main_, 8, 1) == 0) break;
    const services::PrintJob& job = services::PrintEngine();
    columns = (job.pageWidth - 14 * job.charWidth) / (12 * job.charWidth);
    services::ReleasePrinter();
    if (columns == 4) {
      // The trial set-up has used its answers, so the printer and the font just found are scripted
      // again for the window's own print.
      platform::driver::ScriptChooserAnswers({platform::driver::AnswerPrinter(platform::driver::TestPrinterName(), false),
                                              platform::driver::AnswerPrintFont(points)});
    }
  }
  ASSERT_EQ(columns, 4);
  platform::driver::OnDialog("TituloImpresion", [](platform::driver::DialogDriver& d) { d.Click(1); });
  platform::SendMsg(Work(), platform::CommandMessage(1000));
  std::vector<std::string> boxes;
  for (const auto& b : platform::driver::ShownMessageBoxes()) boxes.push_back(b.text);
  // The question about adjacent pages is the only box, answered by the Yes scripted above.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Se imprimirán páginas adyacentes."), std::string::npos);
  const auto& pages = platform::driver::PrintedPages();
  ASSERT_EQ(pages.size(), 2u);
  // Matches the whole text, while starts matches only its beginning, for lines whose figures
  // follow the heading.
  auto count = [](const platform::driver::DrawingRecord& page, const std::string& text) {
    return std::count_if(page.texts.begin(), page.texts.end(), [&](const auto& t) { return t.text == text; });
  };
  auto starts = [](const platform::driver::DrawingRecord& page, const std::string& head) {
    return std::count_if(page.texts.begin(), page.texts.end(), [&](const auto& t) { return t.text.rfind(head, 0) == 0; });
  };
  // "Cla" heads each day's columns, so it counts the days on a page: 3 and then 2. The totals
  // column adds none.
  EXPECT_EQ(count(pages[0], "Cla"), 3);
  EXPECT_EQ(count(pages[0], "Totales"), 0);
  EXPECT_EQ(count(pages[1], "Cla"), 2);
  EXPECT_EQ(count(pages[1], "Totales"), 1);
  EXPECT_EQ(starts(pages[0], "Huec:") + starts(pages[1], "Huec:"), 1);
  EXPECT_EQ(starts(pages[0], "Huec:"), 1) << "the page of the totals row and day 1";
  EXPECT_EQ(count(pages[0], "-"), 9) << "Monday's sixth period gives no class";
  platform::driver::RemoveTestPrinter();
}

}  // namespace
}  // namespace apptest
