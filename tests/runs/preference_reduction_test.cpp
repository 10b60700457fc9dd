// The reduction of unmet preferences: whole runs on a small week that take a
// class off a cell the teacher marked, or find nothing and say so, the
// half-day take-outs that go by blocks of one class, then two, and the
// refill that keeps or replaces the best timetable.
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
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/place_change_state.h"
#include "runs/preference_reduction.h"
#include "runs/preference_take_outs.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_poll.h"
#include "runs/runs.h"
#include "services/byte_fields.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_week.h"

using namespace search_test;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kMaxRemovedWord = 52;
constexpr int kRemovableQuestionMarksWord = 135;
constexpr std::uint32_t kQuestionBox = 0x1;
constexpr std::uint32_t kNoBox = 0x4;
constexpr int kMinFreeMorningsByte = 148;  // bits 5-7
constexpr int kTodos = 150;
constexpr int kPrefReducQuestionAfter = 200;
constexpr int kPrefReducNAfter = 202;
constexpr const char* kNothingLeft =
    "No hay preferencias no respetadas del tipo señalado no fijas,\n"
    "o está permitido quitar tantas preferencias como las existentes";

void MarkCell(int teacher, int cell, int mark) {
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(teacher)), cell / kPeriods, cell % kPeriods, mark);
}

void SetMask(std::uint32_t mask) {
  services::WriteU32(files::RunArea(files::kPreferenceAreaOffset).data() + files::kPreferenceMaskOffset, mask);
}

class PreferenceReduction : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    generator::RegisterEngineServices();
    std::copy_n(files::RunParameterBlock().begin(), savedBlock_.size(), savedBlock_.begin());
    std::fill(files::RunParameterBlock().begin(), files::RunParameterBlock().end(), 0);
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("vako_reduction_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    savedPath_ = services::ShellState().currentFilePath;
    services::ShellState().currentFilePath = (folder_ / "colegio").string();
  }
  void TearDown() override {
    services::ShellState().currentFilePath = savedPath_;
    std::filesystem::remove_all(folder_);
    std::copy(savedBlock_.begin(), savedBlock_.end(), files::RunParameterBlock().begin());
    generator::Run() = generator::RunState{};
    CommandTest::TearDown();
  }
  // The run with its options accepted as stored, every teacher chosen, and
  // the report's counts after the run kept.
  void Reduce() {
    SearchWeek::SetWord(kDepthWord, 3);
    OnDialog("PideIndefPre", [](DialogDriver& d) { d.Click(1); });
    OnDialog("HazSelImpresion", [](DialogDriver& d) {
      d.Click(kTodos);
      d.Click(1);
    });
    OnDialog("PrefReduc", [this](DialogDriver& d) {
      questionsAfter_ = std::stoi(d.Text(kPrefReducQuestionAfter));
      noAfter_ = std::stoi(d.Text(kPrefReducNAfter));
      d.Click(1);
    });
    runs_test::RecordingPanel panel;
    services::SeedRandomWith(3);
    runs::RunHeadlessFor(kSafetyLimit);
    runs::ReducePreferencesRun();
    runs::EndHeadlessRun();
  }
  bool NoticeShown() const {
    for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) {
      if (box.text == kNothingLeft) return true;
    }
    return false;
  }
  std::array<std::uint8_t, files::kRunParameterBlockSize> savedBlock_{};
  std::filesystem::path folder_;
  std::string savedPath_;
  int questionsAfter_ = -1;
  int noAfter_ = -1;
};

// Teacher 1 teaches on a cell marked "N" and on one marked "?"; the "?"
// marks it may lose (word 135) cover the one it has, so only the "N" class
// leaves its cell, and a sweep that then finds nothing ends the run.
TEST_F(PreferenceReduction, NCellsGoWhateverTheTargetsAndQuestionMarksWithinThemStay) {
  SearchWeek week;
  const int onN = AddClass(week, week.teacher1, week.groupA, Cell(0, 1));
  const int onQuestion = AddClass(week, week.teacher1, week.groupB, Cell(1, 1));
  MarkCell(week.teacher1, Cell(0, 1), model::kMarkNo);
  MarkCell(week.teacher1, Cell(1, 1), model::kMarkQuestion);
  SearchWeek::SetWord(kMaxRemovedWord, 5);
  SearchWeek::SetWord(kRemovableQuestionMarksWord, 5);
  week.Write();
  SetMask(kQuestionBox | kNoBox);
  Reduce();
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_NE(PlacedCell(onN), Cell(0, 1));
  EXPECT_NE(PlacedCell(onN), model::kNoCell);
  EXPECT_EQ(PlacedCell(onQuestion), Cell(1, 1));
  EXPECT_EQ(noAfter_, 0);
  EXPECT_EQ(questionsAfter_, 1);
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(generator::Run().runMode, 0);
  EXPECT_EQ(services::ShellState().programFlags & services::kProgramFlagRun, 0u);
}

// Without a class on a marked cell the first sweep takes nothing out: the
// notice, and every class where it was.
TEST_F(PreferenceReduction, ASweepThatFindsNothingEndsWithTheNotice) {
  SearchWeek week;
  const int a = AddClass(week, week.teacher1, week.groupA, Cell(0, 1));
  const int b = AddClass(week, week.teacher2, week.groupB, Cell(2, 3));
  MarkCell(week.teacher1, Cell(3, 3), model::kMarkNo);
  week.Write();
  SetMask(kNoBox);
  Reduce();
  EXPECT_TRUE(NoticeShown());
  EXPECT_EQ(PlacedCell(a), Cell(0, 1));
  EXPECT_EQ(PlacedCell(b), Cell(2, 3));
}

// "Mlib" with teacher 1 asking for five free mornings: blocks of exactly n
// classes leave, so Monday's single class goes at n = 1 and Tuesday's two
// classes only at n = 2; a fixed class keeps Wednesday's block in place.
TEST_F(PreferenceReduction, FreeMorningsGoByBlocksOfOneThenTwo) {
  SearchWeek week;
  const int monday = AddClass(week, week.teacher1, week.groupA, Cell(0, 2));
  const int tuesday1 = AddClass(week, week.teacher1, week.groupA, Cell(1, 1));
  const int tuesday2 = AddClass(week, week.teacher1, week.groupA, Cell(1, 2));
  AddClass(week, week.teacher1, week.groupB, Cell(2, 2), 'F');
  model::TeacherRecord(week.teacher1)[kMinFreeMorningsByte] = 5 << 5;
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  std::vector<std::vector<int>> refills;
  runs::ReductionWork work;
  work.refill = [&] {
    std::vector<int> out;
    for (int u : {monday, tuesday1, tuesday2}) {
      if (CellOf(u) == model::kNoCell) out.push_back(u);
    }
    refills.push_back(out);
    return 0;
  };
  work.targets = runs::ReductionTargets();
  constexpr int kFreeMorningsBox = 4;
  for (int n : {1, 2}) {
    work.level = n;
    runs::ApplyTeacherBox(kFreeMorningsBox, week.teacher1, work);
  }
  ASSERT_EQ(refills.size(), 2u);
  EXPECT_EQ(refills[0], std::vector<int>{monday});
  EXPECT_EQ(refills[1], (std::vector<int>{monday, tuesday1, tuesday2}));
  EXPECT_TRUE(work.changed);
}

// A teacher whose mornings keep the free ones it asks for loses no class,
// even with a target below 0 (a damaged parameter block).
TEST_F(PreferenceReduction, AMetDayShapeTakesNothingOutWhateverTheTarget) {
  SearchWeek week;
  AddClass(week, week.teacher1, week.groupA, Cell(0, 2));
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  int refills = 0;
  runs::ReductionWork work;
  work.refill = [&] { return ++refills, 0; };
  work.targets.fill(-1);
  for (const int box : {3, 4, 6, 7, 8}) runs::ApplyTeacherBox(box, week.teacher1, work);
  EXPECT_EQ(refills, 0);
  EXPECT_FALSE(work.changed);
}

// A refill that leaves a unit unplaced (teacher 2 may teach nowhere) brings
// the best timetable back; with the F9 request pending it keeps it as it
// was, without shaking, and the request is answered.
TEST_F(PreferenceReduction, AFailedRefillWithF9PendingOnlyBringsTheBestBack) {
  SearchWeek week;
  const int movable = AddClass(week, week.teacher1, week.groupA, Cell(0, 1));
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, -1, ' '});
  SearchWeek::OnlyCells(week.teacher2, {});
  SearchWeek::SetWord(kDepthWord, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  generator::Run().phases[runs::kReductionSwitch] = 1;
  generator::Run().attemptsLimit = 1;
  runs_test::RecordingPanel panel;
  runs::PlaceChange() = runs::PlaceChangeState{};
  runs::RunHeadlessFor(kSafetyLimit);
  generator::SaveTimetableSnapshot(0);
  std::vector<std::uint8_t> scratch(static_cast<std::size_t>(model::Working().units + 1), 0);

  int out = movable;
  generator::RemoveUnit(out);
  runs::Controls().runRequests |= runs::kRequestSaveMinima;
  EXPECT_GT(runs::RefillAndKeepBest(0, scratch), 0);
  EXPECT_EQ(CellOf(movable), Cell(0, 1));
  EXPECT_EQ(model::GetTimetableSnapshot(0)[movable], Cell(0, 1));
  EXPECT_EQ(runs::Controls().runRequests & runs::kRequestSaveMinima, 0);

  runs::EndHeadlessRun();
  runs::FreeRunTables();
}

}  // namespace
