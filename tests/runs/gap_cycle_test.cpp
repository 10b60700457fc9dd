// The cycles of Quitar huecos/Indefinido: the end when nothing is left to
// lower, routine 8 while a unit is unplaced, the routines that "Recomp.
// todas" runs, the routines forced by a negative counter, the wait for a
// routine key, and the minimum handed over when no new one came.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "generator/generator.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/pump.h"
#include "platform/testing/clock.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/test_windows.h"
#include "files/run_parameter_block.h"
#include "runs/gap_cycle.h"
#include "runs/gap_panel.h"
#include "runs/gap_settings.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "runs/panel_surface.h"
#include "runs/place_change_state.h"
#include "runs/run_panel.h"
#include "runs/timed_gap_phase.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_starts.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

class GapCycles : public fixtures::KeptModelTest {
 protected:
  void TearDown() override {
    runs::Controls() = runs::RunControls{};
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
};

// A window in place of the main window, whose keys the run's poll reads.
class GapCycleKeys : public GapCycles {
 protected:
  void SetUp() override {
    GapCycles::SetUp();
    window_ = platform::driver::CreateTestWindow("GapCycleKeys", {0, 0, 960, 600});
    platform::DispatchPending();
    mainWindow_ = services::ShellState().mainWindow;
    services::ShellState().mainWindow = window_;
    platform::BeginLongWork(window_, platform::kNoWindow);
  }
  void TearDown() override {
    platform::EndLongWork();
    platform::DestroyAppWindow(window_);
    services::ShellState().mainWindow = mainWindow_;
    GapCycles::TearDown();
  }
  platform::WindowHandle window_ = platform::kNoWindow;
  platform::WindowHandle mainWindow_ = platform::kNoWindow;
};

// Teacher 1 with fixed classes at the given Monday periods.
void FixedMonday(SearchWeek& week, const std::vector<int>& periods) {
  for (int p : periods) week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, p), 'F'});
}

runs::GapRunState Started() {
  model::SetCondition(model::kWordIndefiniteRunKind, 0);  // the sequence of counters
  runs::GapRunState g;
  runs::LoadSequenceCounters(g);
  g.ResetVisitOrder();
  g.startTime = platform::TickCount();
  g.minimumTime.fill(g.startTime);
  runs::SaveStepSnapshot();
  for (int k = 0; k < 3; ++k) generator::SaveTimetableSnapshot(k);
  generator::ResetGapMinima();
  generator::TotalTeacherGaps();
  g.routine = 1;
  return g;
}

// The routine of each of n cycles.
std::vector<int> Routines(runs::GapRunState& g, int n) {
  std::vector<int> routines;
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(runs::RunGapCycle(g).end, runs::CycleEnd::kGoOn) << i;
    routines.push_back(g.routine);
  }
  return routines;
}

// The "Actual" line follows the run: each cycle shows the score of the
// timetable as the last routine left it, here once the gap closed.
TEST_F(GapCycles, TheCurrentLineFollowsTheRun) {
  SearchWeek week;
  AddClass(week, week.teacher1, week.groupA, Cell(0, 0));
  AddClass(week, week.teacher1, week.groupA, Cell(0, 2));
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  runs_test::RecordingPanel panel;
  services::SeedRandomWith(3);
  runs::GapRunState g = Started();
  const model::GapScoreboard& score = model::Working().placement.gapScoreboard;
  ASSERT_EQ(score.total, 1u);
  for (int i = 0; i < 20 && score.total != 0; ++i) EXPECT_EQ(runs::RunGapCycle(g).end, runs::CycleEnd::kGoOn);
  ASSERT_EQ(score.total, 0u);
  EXPECT_EQ(runs::RunGapCycle(g).end, runs::CycleEnd::kDone);
  const runs_test::DrawnText* current = nullptr;
  for (const runs_test::DrawnText& t : panel.texts) {
    if (t.line == runs::kCurrentLine && t.column == runs::kScoreColumn) current = &t;
  }
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text.rfind("0  0(", 0), 0u) << current->text;
}

TEST_F(GapCycles, WithoutGapsAndNothingUnplacedTheFirstCheckEndsTheRun) {
  SearchWeek week;
  FixedMonday(week, {0, 1});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_EQ(generator::Run().unplacedCount, 0);
  runs::GapRunState g = Started();
  EXPECT_EQ(runs::RunGapCycle(g).end, runs::CycleEnd::kDone);
  EXPECT_EQ(g.cycle, 0);
}

// No gaps, but a unit that finds no cell: the cycle moves the timetable
// (routine 8) to make room for it instead of ending the run.
TEST_F(GapCycles, WithoutGapsButAUnitUnplacedTheCycleMovesTheTimetable) {
  SearchWeek week;
  FixedMonday(week, {0, 1});
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}});
  SearchWeek::OnlyCells(week.teacher2, {});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Run().unplacedCount = 1;  // as the run frame counts it
  services::SeedRandomWith(3);
  runs::GapRunState g = Started();
  EXPECT_EQ(runs::RunGapCycle(g).end, runs::CycleEnd::kGoOn);
  EXPECT_EQ(g.routine, runs::kMoveTimetableRoutine);
  EXPECT_EQ(g.cycle, 1);
}

// "Mover horario" proper hands the timetable's units to the gap search at
// level 1 while a selection of what to place is active, else at level 0.
TEST_F(GapCycles, MovingTheTimetableChecksAtLevelOneWithASelection) {
  for (const bool selected : {false, true}) {
    SearchWeek week;
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 0)});
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}, Cell(0, 2)});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    model::SetCondition(model::kWordMoveTimetableCycle, 0);
    model::SetElementInPlacingSelection(model::kGroups, week.groupA, selected);
    runs::GapRunState g = Started();
    runs::Controls().requestedRoutine = runs::kMoveTimetableRoutine;
    generator::Run().firstPending = 3;  // both units placed
    runs_test::SearchStarts starts;
    runs::RunGapCycle(g);
    ASSERT_FALSE(starts.levels.empty());
    EXPECT_EQ(starts.levels.front(), selected ? 1 : 0) << selected;
    model::ClearPlacingSelection();
  }
}

// The periodic placing tries a unit whose teacher has no usable cell only
// while a relaxation of the teachers' marks may free one.
TEST_F(GapCycles, APeriodicPlacingSkipsAUnitWhoseTeacherHasNoCell) {
  for (const int conditionsOff : {0, 4}) {
    SearchWeek week;
    FixedMonday(week, {0, 1});
    const int stuck = week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}});
    SearchWeek::OnlyCells(week.teacher2, {});
    BuiltWeek built(week);
    ASSERT_EQ(built.result, 0);
    model::SetCondition(model::kWordTeacherConditionsOff, conditionsOff);
    generator::Run().firstPending = 3;
    runs_test::SearchStarts starts;
    runs::PlaceUnplacedUnits(1);
    EXPECT_EQ(starts.Count() > 0, conditionsOff != 0) << conditionsOff;
    EXPECT_EQ(CellOf(stuck) != 254, conditionsOff != 0) << conditionsOff;
  }
}

// The timed lowering inside Poner/Cambiar keeps the timetable whose gap
// its last move closed, and shows the gap statistics of that minimum.
TEST_F(GapCycles, TheTimedLoweringKeepsTheMinimumThatEndsIt) {
  SearchWeek week;
  AddClass(week, week.teacher1, week.groupA, Cell(0, 0));
  AddClass(week, week.teacher1, week.groupA, Cell(0, 2));
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  const int seconds = files::RunInt32(files::RunInt::LowerGapsSeconds);
  files::SetRunInt(files::RunParameterSet(), files::RunInt::LowerGapsSeconds, 30);
  services::SeedRandomWith(3);
  runs_test::RecordingPanel panel;
  runs::TimedGapPhase();
  files::SetRunInt(files::RunParameterSet(), files::RunInt::LowerGapsSeconds, seconds);
  generator::TotalTeacherGaps();
  EXPECT_EQ(model::Working().placement.gapScoreboard.total, 0u);
  const int line = runs::PlaceChange().routineLine;
  EXPECT_TRUE(std::any_of(panel.texts.begin(), panel.texts.end(),
                          [&](const runs_test::DrawnText& t) { return t.line == line; }));
}

TEST_F(GapCycles, NineRunsRoutinesOneToFourThenZero) {
  SearchWeek week;
  FixedMonday(week, {0, 2});  // one gap that no move can close
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  services::SeedRandomWith(3);
  runs::GapRunState g = Started();
  runs::Controls().requestedRoutine = 9;
  EXPECT_EQ(Routines(g, 5), (std::vector<int>{1, 2, 3, 4, 0}));
}

TEST_F(GapCycles, ACounterOfMinusOneForcesItsRoutineEverySecondCycle) {
  SearchWeek week;
  FixedMonday(week, {0, 2});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  model::SetCondition(model::kWordRecoverMinimumIICycle, -1);
  runs::GapRunState g = Started();
  EXPECT_EQ(Routines(g, 4), (std::vector<int>{6, 0, 6, 0}));
}

// Gives the window a key once the run shows that it waits for one.
class KeyWhileWaiting final : public runs::PanelSurface {
 public:
  KeyWhileWaiting(platform::WindowHandle window, int key) : window_(window), key_(key) { runs::UsePanelSurface(this); }
  ~KeyWhileWaiting() override { runs::UsePanelSurface(nullptr); }
  int Text(int column, int, std::string_view text, int, bool) override {
    if (text.rfind("ESPERANDO", 0) == 0 && key_ != 0) {
      platform::driver::QueueKeyDown(window_, key_);
      key_ = 0;
    }
    return column;
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 120; }
  bool Waited() const { return key_ == 0; }

 private:
  platform::WindowHandle window_;
  int key_;
};

// "Tipo Indefinido" on "Man.": the cycle waits, showing "ESPERANDO", until a
// digit asks for a routine, which then runs; while it waits Escape,
// confirmed, still stops the run.
TEST_F(GapCycleKeys, TheManualKindWaitsForARoutineKey) {
  SearchWeek week;
  FixedMonday(week, {0, 2});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  runs::GapRunState g = Started();
  model::SetCondition(model::kWordIndefiniteRunKind, 2);
  generator::Run().saveMode = 1;  // a gap remover runs
  {
    KeyWhileWaiting digit(window_, platform::key::kDigit(3));
    EXPECT_EQ(runs::RunGapCycle(g).end, runs::CycleEnd::kGoOn);
    EXPECT_TRUE(digit.Waited());
    EXPECT_EQ(g.routine, 3);
  }
  KeyWhileWaiting escape(window_, platform::key::kEscape);
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  EXPECT_THROW(runs::RunGapCycle(g), services::RunStopped);
  EXPECT_TRUE(escape.Waited());
}

// The timed lowering of the gap limits brings the maxima down one by one and
// shows them; when none can come down any more (a teacher without a maximum
// keeps the sum high) it ends and turns "Mover horario" off.
TEST_F(GapCycles, LoweringTheLimitsEndsWhenNoMaximumCanComeDown) {
  SearchWeek week;
  FixedMonday(week, {0, 1});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::Run().gapMode = 3;
  runs::GapRemovalSettings s;
  s.loweringSeconds = 5;
  runs::StoreGapRemovalSettings(s);
  model::BaseTables& b = model::Working().base;
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) b.teacherClassGapLimit[static_cast<std::size_t>(t)] = 1;
  b.teacherClassGapLimit[static_cast<std::size_t>(week.teacher1)] = 20;
  b.teacherWeekGapLimit[1][static_cast<std::size_t>(week.teacher1)] = 2;
  b.teacherClassGapLimit[static_cast<std::size_t>(week.teacher2)] = 0;
  b.teacherWeekGapLimit[1][static_cast<std::size_t>(week.teacher2)] = 252;
  generator::TotalTeacherGaps();
  runs::Controls().moveTimetableSwitch = true;
  runs_test::RecordingPanel panel;
  runs::GapRunState g;
  EXPECT_NE(runs::LowerGapLimitsTimed(g, platform::TickCount()), 0u);
  EXPECT_EQ(b.teacherWeekGapLimit[1][static_cast<std::size_t>(week.teacher1)], 0);
  EXPECT_FALSE(runs::Controls().moveTimetableSwitch);
  EXPECT_TRUE(std::any_of(panel.texts.begin(), panel.texts.end(),
                          [](const runs_test::DrawnText& t) { return t.text.find("MxHu(") != std::string::npos; }));
}

// A counted move raises the cycle's moves after "Cambios: "; while the
// limit-lowering clock runs, its seconds go beside them at column 73.
TEST_F(GapCycles, ACountedMoveShowsTheLoweringSecondsWhileTheClockRuns) {
  platform::driver::SetFixedClock({}, 50000);
  runs_test::RecordingPanel panel;
  runs::GapRunState g;
  runs::CountCycleMove(g);
  EXPECT_EQ(g.cycleMoves, 1);
  auto at73 = [&] {
    return std::find_if(panel.texts.begin(), panel.texts.end(),
                        [](const runs_test::DrawnText& t) { return t.column == 73 && t.line == runs::kRoutineLine; });
  };
  EXPECT_EQ(at73(), panel.texts.end());
  g.loweringStart = 47000;
  runs::CountCycleMove(g);
  platform::driver::ReleaseFixedClock();
  EXPECT_EQ(g.cycleMoves, 2);
  ASSERT_NE(at73(), panel.texts.end());
  EXPECT_EQ(at73()->text, "3");
}

TEST_F(GapCycles, TheLatestMinimumIsHandedOverAndEqualTimesGiveMinimumThree) {
  SearchWeek week;
  FixedMonday(week, {0, 2});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  runs::GapRemovalSettings s;
  s.noImprovementSeconds = 1;
  s.switchTimetable = runs::kSwitchOnLatest;
  runs::StoreGapRemovalSettings(s);
  runs::GapRunState g = Started();
  const std::uint32_t now = platform::TickCount();
  g.minimumTime.fill(now - 5000);
  EXPECT_EQ(runs::NoImprovementTimeout(g), 3);
  g.minimumTime[0] = now - 3000;
  EXPECT_EQ(runs::NoImprovementTimeout(g), 1);
  g.minimumTime[0] = now;
  EXPECT_EQ(runs::NoImprovementTimeout(g), 0) << "minimum I came just now";
  s.switchTimetable = 2;
  runs::StoreGapRemovalSettings(s);
  EXPECT_EQ(runs::NoImprovementTimeout(g), 2) << "minimum II watched alone";
  s.noImprovementSeconds = 0;
  runs::StoreGapRemovalSettings(s);
  EXPECT_EQ(runs::NoImprovementTimeout(g), 0);
}

}  // namespace
