// Quitar huecos con reponer: the class at the edge of a half-day taken out,
// the teachers' gap limits of a refill for each minimum, the order of the
// teachers from the worst, and whole runs that close a gap or find nothing
// to take out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "files/run_parameter_block.h"
#include "files/run_parameter_fields.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "runs/edge_class_take_out.h"
#include "runs/panel_surface.h"
#include "runs/refill_limits.h"
#include "runs/run_poll.h"
#include "runs/runs.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_week.h"
#include "tests/runs/ticking_panel.h"

using namespace search_test;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kMinimumIIIAllowanceWord = 86;

class Refill : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    generator::RegisterEngineServices();
    std::copy_n(files::RunParameterBlock().begin(), savedBlock_.size(), savedBlock_.begin());
    std::fill(files::RunParameterBlock().begin(), files::RunParameterBlock().end(), 0);
  }
  void TearDown() override {
    std::copy(savedBlock_.begin(), savedBlock_.end(), files::RunParameterBlock().begin());
    generator::Run() = generator::RunState{};
    CommandTest::TearDown();
  }
  std::array<std::uint8_t, files::kRunParameterBlockSize> savedBlock_{};
};

int Gaps(int teacher) { return model::Working().placement.teacherGapCount[static_cast<std::size_t>(teacher)]; }
int TakePart(int teacher) { return model::Working().base.teacherClassGapLimit[static_cast<std::size_t>(teacher)]; }

void SetLowerBits(int bits) { files::RunArea(files::kRefillGapAreaOffset)[files::kRefillLowerBitsByte] = static_cast<std::uint8_t>(bits); }

// The walk takes the class that closes Monday outside the bands first; only
// after a whole round of the week, in its next stage, the first period
// (an entry band) and then the class it leaves at the edge. Fixed classes
// are never taken.
TEST_F(Refill, EdgeClassesOutsideTheBandsGoFirst) {
  SearchWeek week;
  const int first = AddClass(week, week.teacher1, week.groupA, Cell(0, 0));
  const int middle = AddClass(week, week.teacher1, week.groupA, Cell(0, 2));
  const int last = AddClass(week, week.teacher1, week.groupA, Cell(0, 3));
  AddClass(week, week.teacher2, week.groupB, Cell(1, 0), 'F');
  AddClass(week, week.teacher2, week.groupB, Cell(1, 2), 'F');
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_NE(model::DayTables().periodBandClass[0], 0);
  ASSERT_EQ(model::DayTables().periodBandClass[3], 0);

  runs::TakeOutState s = runs::TakeOutStateAt(Cell(0, 0));
  ASSERT_TRUE(runs::TakeOutEdgeClass(week.teacher1, s));
  EXPECT_EQ(CellOf(last), model::kNoCell);
  EXPECT_NE(CellOf(first), model::kNoCell);
  ASSERT_TRUE(runs::TakeOutEdgeClass(week.teacher1, s));
  EXPECT_EQ(CellOf(first), model::kNoCell);
  EXPECT_EQ(s.stage, 1);
  ASSERT_TRUE(runs::TakeOutEdgeClass(week.teacher1, s));
  EXPECT_EQ(CellOf(middle), model::kNoCell);
  const runs::TakeOutState before = s;
  EXPECT_FALSE(runs::TakeOutEdgeClass(week.teacher1, s));
  EXPECT_EQ(s.cell, before.cell);
  EXPECT_EQ(s.stage, before.stage);

  runs::TakeOutState fixed = runs::TakeOutStateAt(0);
  EXPECT_FALSE(runs::TakeOutEdgeClass(week.teacher2, fixed));
}

// Teacher 1 (worked) has 2 gaps, teacher 2 one, teacher 3 none; teacher 2's
// loaded maximum is 0 with "Respetar máximos huecos" on.
TEST_F(Refill, LimitsOfTheFirstTryPerMinimum) {
  SearchWeek week;
  AddClass(week, week.teacher1, week.groupA, Cell(0, 0));
  AddClass(week, week.teacher1, week.groupA, Cell(0, 3));
  AddClass(week, week.teacher2, week.groupB, Cell(0, 0));
  AddClass(week, week.teacher2, week.groupB, Cell(0, 2));
  AddClass(week, week.teacher3, week.groupA, Cell(1, 0));
  AddClass(week, week.teacher3, week.groupA, Cell(1, 1));
  SearchWeek::SetWord(kRespectMaxGapsWord, 3);
  SearchWeek::SetWord(kMinimumIIIAllowanceWord, 1);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::TotalTeacherGaps();
  ASSERT_EQ(Gaps(week.teacher1), 2);
  ASSERT_EQ(Gaps(week.teacher2), 1);
  ASSERT_EQ(Gaps(week.teacher3), 0);
  model::Working().base.teacherWeekGapLimit[0][static_cast<std::size_t>(week.teacher2)] = 0;
  model::Working().base.teacherWeekGapLimit[0][static_cast<std::size_t>(week.teacher3)] = 0;

  struct Case {
    int minimum;
    int excess;
    int worstExcess;
    int limit2, state2, limit3, state3, counted;
  };
  const Case cases[] = {
      // I: everyone one below its gaps; teachers with gaps counted.
      {runs::kMinimumI, 0, 0, 0, 2, 0, 2, 1},
      // II: below the worked teacher's gaps, held at the larger of the
      // maximum and the gaps, fixed there.
      {runs::kMinimumII, 0, 0, 1, 0, 0, 0, 0},
      // III with an excess: below it plus the allowance, fixed at the maximum.
      {runs::kMinimumIII, 2, 2, 1, 0, 0, 0, 0},
      // III without any excess: a teacher without gaps is fixed, the others counted.
      {runs::kMinimumIII, 0, 0, 0, 2, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const runs::RefillTarget target{c.minimum, week.teacher1, 2, c.excess, c.worstExcess};
    EXPECT_EQ(runs::SetFirstTryLimits(target), c.counted) << c.minimum;
    EXPECT_EQ(MaximumGaps(week.teacher1), 1) << c.minimum;
    EXPECT_EQ(MaximumGaps(week.teacher2), c.limit2) << c.minimum;
    EXPECT_EQ(TakePart(week.teacher2), c.state2) << c.minimum;
    EXPECT_EQ(MaximumGaps(week.teacher3), c.limit3) << c.minimum;
    EXPECT_EQ(TakePart(week.teacher3), c.state3) << c.minimum;
  }
  // The second try of minimum II: a teacher below the worked one's gaps may
  // reach them less one, no more than its maximum.
  runs::SetSecondTryLimits({runs::kMinimumII, week.teacher1, 2, 0, 0});
  EXPECT_EQ(MaximumGaps(week.teacher1), 1);
  EXPECT_EQ(MaximumGaps(week.teacher2), 0);
  EXPECT_EQ(TakePart(week.teacher2), 2);
}

// Without "Respetar máximos huecos", the allowance by maximum gaps is none
// (252): minimum III orders the teachers by their gaps alone.
TEST_F(Refill, WithoutGapLimitsEveryTeacherIsAllowed252) {
  SearchWeek week;
  AddClass(week, week.teacher2, week.groupA, Cell(0, 0));
  AddClass(week, week.teacher2, week.groupA, Cell(0, 2));
  AddClass(week, week.teacher3, week.groupB, Cell(0, 0));
  AddClass(week, week.teacher3, week.groupB, Cell(0, 4));
  SearchWeek::SetWord(kRespectMaxGapsWord, 0);
  SearchWeek::SetWord(kMinimumIIIAllowanceWord, 1);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  generator::TotalTeacherGaps();
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) EXPECT_EQ(runs::RefillAllowedGaps(t), 252) << t;
  const std::vector<std::uint16_t> order = runs::TeachersFromWorst(runs::kMinimumIII);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], week.teacher3);
  EXPECT_EQ(order[1], week.teacher2);
}

class RefillRuns : public Refill {
 protected:
  void SetUp() override {
    Refill::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("vako_refill_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    savedPath_ = services::ShellState().currentFilePath;
    services::ShellState().currentFilePath = (folder_ / "colegio").string();
    SearchWeek::SetWord(kDepthWord, 3);
    SearchWeek::SetWord(kRespectMaxGapsWord, 3);
  }
  void TearDown() override {
    services::ShellState().currentFilePath = savedPath_;
    std::filesystem::remove_all(folder_);
    Refill::TearDown();
  }
  // A run continuing an alternation, the timetable kept chosen by its button.
  int RunRefill() {
    runs_test::RecordingPanel panel;
    services::SeedRandomWith(7);
    runs::RunHeadlessFor(kSafetyLimit);
    const int result = runs::RefillRun(1);
    runs::EndHeadlessRun();
    return result;
  }
  // A run that the poll stops once a ticking panel has drawn about as many
  // texts.
  static void RunRefillStoppedAfter(std::uint32_t texts) {
    platform::driver::SetFixedClock({}, 1000);
    services::SeedRandomWith(7);
    OnDialog("PideTipoHorario0", [](DialogDriver& d) { d.Click(100); });
    runs::RunHeadlessFor(texts);
    runs::RefillRun(1);
    runs::EndHeadlessRun();
    platform::driver::ReleaseFixedClock();
  }
  std::filesystem::path folder_;
  std::string savedPath_;
};

// Teacher 1's gap closes: the class at the edge goes out and comes back
// where it leaves no gap; the run ends with no gaps left, and the choice at
// the end reads the refill's minima II and III as snapshots 1 and 2.
TEST_F(RefillRuns, AGapThatCanCloseIsClosed) {
  SearchWeek week;
  const int first = AddClass(week, week.teacher1, week.groupA, Cell(0, 0));
  const int last = AddClass(week, week.teacher1, week.groupA, Cell(0, 2));
  week.Write();
  SetLowerBits(1);
  bool chosen = false;
  OnDialog("PideTipoHorario0", [&](DialogDriver& d) {
    chosen = true;
    for (int u : {first, last}) {
      EXPECT_EQ(model::GetTimetableSnapshot(1)[u], model::GetTimetableSnapshot(0)[u]) << u;
      EXPECT_EQ(model::GetTimetableSnapshot(2)[u], model::GetTimetableSnapshot(0)[u]) << u;
    }
    d.Click(100);  // "Min. I"
  });
  EXPECT_EQ(RunRefill(), 0);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(generator::Run().runMode, 0);
  const int a = PlacedCell(first);
  const int b = PlacedCell(last);
  ASSERT_NE(a, model::kNoCell);
  ASSERT_NE(b, model::kNoCell);
  EXPECT_TRUE(a / kPeriods != b / kPeriods || std::abs(a - b) == 1) << a << " " << b;
}

// A teacher whose gap is made by fixed classes yields nothing to take out:
// one scan of the teachers ends the run and nothing moves.
TEST_F(RefillRuns, NothingToTakeOutEndsTheRun) {
  SearchWeek week;
  const int first = AddClass(week, week.teacher1, week.groupA, Cell(0, 0), 'F');
  const int last = AddClass(week, week.teacher1, week.groupA, Cell(0, 2), 'F');
  week.Write();
  SetLowerBits(2);  // "Min. II" only
  OnDialog("PideTipoHorario0", [](DialogDriver& d) { d.Click(100); });
  EXPECT_EQ(RunRefill(), 0);
  EXPECT_EQ(PlacedCell(first), Cell(0, 0));
  EXPECT_EQ(PlacedCell(last), Cell(0, 2));
}

// A teacher's gap that no refill closes: its two classes stand at periods 0
// and 2 of the day, the teacher may teach only periods 0 to 2 and a fixed
// class of the group, with another teacher, holds period 1. The run goes on
// until the poll stops it.
std::array<int, 2> AddHeldGap(SearchWeek& week, int teacher, int group, int day, int fixedTeacher) {
  SearchWeek::OnlyCells(teacher, {Cell(day, 0), Cell(day, 1), Cell(day, 2)});
  AddClass(week, fixedTeacher, group, Cell(day, 1), 'F');
  return {AddClass(week, teacher, group, Cell(day, 0)), AddClass(week, teacher, group, Cell(day, 2))};
}

// The unit numbers the panel's unit line showed.
std::vector<int> UnitsShown(const std::vector<runs_test::DrawnText>& texts) {
  std::vector<int> units;
  for (const runs_test::DrawnText& t : texts) {
    if (t.line == 28 && t.small) units.push_back(std::atoi(t.text.c_str()));
  }
  return units;
}

// With only "Min. II" chosen, every pass works on minimum II: from the first
// choice on (the panel painted before it shows the minimum the run starts
// the choice from), the label the panel highlights is always its own.
TEST_F(RefillRuns, OnlyMinimumTwoChosenEveryPassWorksOnIt) {
  SearchWeek week;
  AddHeldGap(week, week.teacher1, week.groupA, 0, week.teacher3);
  AddHeldGap(week, week.teacher2, week.groupB, 1, week.teacher4);
  week.Write();
  SetLowerBits(2);  // "Min. II"
  runs_test::TickingPanel panel;
  RunRefillStoppedAfter(3000);
  std::vector<std::string> highlighted;
  for (const runs_test::DrawnText& t : panel.texts) {
    if (t.style != runs::kStyleHighlight || t.text.rfind("M\xC3\xADn.", 0) != 0) continue;
    if (!highlighted.empty() || t.text == "M\xC3\xADn.II") highlighted.push_back(t.text);
  }
  ASSERT_GE(highlighted.size(), 3u);
  for (const std::string& label : highlighted) EXPECT_EQ(label, "M\xC3\xADn.II");
}

// A teacher without gaps is visited by the scan but never worked: none of
// its classes is taken out to be placed again, while the classes of the
// teacher with a gap are.
TEST_F(RefillRuns, ATeacherWithoutGapsIsNeverWorked) {
  SearchWeek week;
  const std::array<int, 2> held = AddHeldGap(week, week.teacher1, week.groupA, 0, week.teacher3);
  const int a = AddClass(week, week.teacher2, week.groupB, Cell(1, 0));
  const int b = AddClass(week, week.teacher2, week.groupB, Cell(1, 1));
  week.Write();
  SetLowerBits(1);  // "Min. I"
  runs_test::TickingPanel panel;
  RunRefillStoppedAfter(3000);
  bool visited = false;
  for (const runs_test::DrawnText& t : panel.texts) visited = visited || t.text.find("Luis") != std::string::npos;
  EXPECT_TRUE(visited);
  const std::vector<int> shown = UnitsShown(panel.texts);
  EXPECT_TRUE(std::find(shown.begin(), shown.end(), held[0]) != shown.end() ||
              std::find(shown.begin(), shown.end(), held[1]) != shown.end());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), a), 0);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), b), 0);
}

}  // namespace
