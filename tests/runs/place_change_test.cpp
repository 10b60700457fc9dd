// "Poner/Cambiar" on a small week: its restarts, the question when a unit
// stays difficult, the choice of the timetable to keep after a stop, the
// names of its result files and the unmet-preference scores they carry.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "generator/unmet_preferences.h"
#include "model/model.h"
#include "platform/testing/dialog_script.h"
#include "runs/panel_surface.h"
#include "runs/place_change_search.h"
#include "runs/place_change_state.h"
#include "runs/run_frame.h"
#include "runs/result_files.h"
#include "runs/run_poll.h"
#include "runs/runs.h"
#include "runs/scored_result_file.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/search_week.h"

using namespace search_test;
using files::RunByte;
using files::RunInt;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kOk = 1;
constexpr int kContinue = 6;
constexpr int kCancel = 2;
constexpr int kAttemptsWord = 50;
constexpr int kDepthWord = 49;
constexpr int kAdvancedAlwaysByte = 74;
constexpr int kLastDifficultButton = 104;
// A search that cannot finish runs until stopped: a minute at most.
constexpr std::uint32_t kSafetyLimit = 60000;
constexpr std::uint32_t kShortRun = 300;

class PlaceChange : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    generator::RegisterEngineServices();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("vako_place_change_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    savedPath_ = services::ShellState().currentFilePath;
    services::ShellState().currentFilePath = (folder_ / "colegio").string();
    savedPreference_ = services::ShellState().preferences[kAdvancedAlwaysByte];
    services::ShellState().preferences[kAdvancedAlwaysByte] |= 1;
    savedBlock_ = {};
    std::copy_n(files::RunParameterBlock().begin(), savedBlock_.size(), savedBlock_.begin());
    std::fill(files::RunParameterBlock().begin(), files::RunParameterBlock().end(), 0);
  }
  void TearDown() override {
    std::copy(savedBlock_.begin(), savedBlock_.end(), files::RunParameterBlock().begin());
    services::ShellState().preferences[kAdvancedAlwaysByte] = savedPreference_;
    services::ShellState().currentFilePath = savedPath_;
    std::filesystem::remove_all(folder_);
    runs::UsePanelSurface(nullptr);
    generator::Run() = generator::RunState{};
    CommandTest::TearDown();
  }
  static void AcceptOptions() {
    OnDialog("PideIndefPon", [](DialogDriver& d) { d.Click(kOk); });
  }
  // Two units of teacher 1 that can go nowhere, and units of the other
  // teachers that a restart may take out.
  void ImpossibleWeek(SearchWeek& week) {
    blocked_[0] = week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
    blocked_[1] = week.Add({{SearchWeek::Class(week.teacher1, {week.groupB})}});
    for (int i = 0; i < 4; ++i) week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}});
    SearchWeek::OnlyCells(week.teacher1, {});
    SearchWeek::SetWord(kDepthWord, 3);
    SearchWeek::SetWord(kAttemptsWord, 1);
    auto set = files::RunParameterSet();
    files::SetRunByte(set, RunByte::StopOnDifficult, 1);
    week.Write();
  }

  std::filesystem::path folder_;
  std::string savedPath_;
  std::uint8_t savedPreference_ = 0;
  std::array<std::uint8_t, files::kRunParameterBlockSize> savedBlock_{};
  std::array<int, 2> blocked_{};
};

// The question after a difficult unit comes for each of the two units; a
// restart runs only when "Reiniciar:" is not 0, and shows the search's
// second start; a last-classes threshold of 0 leaves the set as it was.
TEST_F(PlaceChange, RestartsOnlyWithUnitsToRestart) {
  for (const int restartUnits : {0, 5}) {
    SCOPED_TRACE(restartUnits);
    SearchWeek week;
    ImpossibleWeek(week);
    files::SetRunInt(files::RunParameterSet(), RunInt::RestartUnits, restartUnits);
    std::array<std::uint8_t, files::kRunParameterSetBytes> before{};
    std::copy_n(files::RunParameterSet().begin(), before.size(), before.begin());
    AcceptOptions();
    int questions = 0;
    for (const int answer : {kContinue, kCancel}) {
      OnDialog("PideConfUnidad", [&questions, answer](DialogDriver& d) {
        ++questions;
        d.Click(answer);
      });
    }
    runs_test::RecordingPanel panel;
    services::SeedRandomWith(3);
    runs::RunHeadlessFor(kSafetyLimit);
    runs::PlaceChangeCommand();
    runs::EndHeadlessRun();
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
    const runs_test::DrawnText* start = panel.Find("Empezar: ");
    EXPECT_EQ(start != nullptr, restartUnits != 0);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), files::RunParameterSet().begin()));
    EXPECT_EQ(PlacedCell(blocked_[0]), model::kNoCell);
    platform::driver::ClearDialogScripts();
  }
}

// Throws the user's confirmed stop at the first text of the running search's panel.
class StopAtOnce final : public runs::PanelSurface {
 public:
  int Text(int column, int, std::string_view, int, bool) override {
    if (armed && generator::Run().runMode != 0) {
      armed = false;
      throw services::RunStopped{};
    }
    return column;
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }
  bool armed = true;
};

// A stop asks which timetable stays; before any restart "última unidad
// difícil" cannot be chosen; "hor_minp" keeps the best, here the start.
TEST_F(PlaceChange, AStopKeepsTheChosenTimetable) {
  SearchWeek week;
  const int placed = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(1, 1)});
  const int open = week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}});
  SearchWeek::SetWord(kDepthWord, 3);
  week.Write();
  AcceptOptions();
  bool lastDifficultOffered = true;
  std::string caption;
  OnDialog("PideTipoHorario1", [&](DialogDriver& d) {
    caption = d.Caption();
    lastDifficultOffered = d.Enabled(kLastDifficultButton);
    d.Click(kOk);
  });
  StopAtOnce surface;
  runs::UsePanelSurface(&surface);
  runs::PlaceChangeCommand();
  EXPECT_EQ(caption, "Tipo de horario");
  EXPECT_FALSE(lastDifficultOffered);
  EXPECT_EQ(PlacedCell(placed), Cell(1, 1));
  EXPECT_EQ(PlacedCell(open), model::kNoCell);
}

TEST_F(PlaceChange, EveryUnitPlacedLeavesNothingUnplaced) {
  SearchWeek week;
  std::vector<int> units;
  for (int i = 0; i < 6; ++i) units.push_back(week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}}));
  for (int i = 0; i < 6; ++i) units.push_back(week.Add({{SearchWeek::Class(week.teacher3, {week.groupB})}}));
  SearchWeek::SetWord(kDepthWord, 3);
  week.Write();
  AcceptOptions();
  runs_test::RecordingPanel panel;
  services::SeedRandomWith(5);
  runs::RunHeadlessFor(kSafetyLimit);
  runs::PlaceChangeCommand();
  runs::EndHeadlessRun();
  for (int u : units) EXPECT_NE(PlacedCell(u), model::kNoCell) << u;
  EXPECT_NE(panel.Find("Poner/Cambiar"), nullptr);
}

// The tag of a kept timetable: total, letter of the minimum, the largest
// gap value and the teachers at it.
TEST(ResultNames, TagOfAMinimum) {
  EXPECT_EQ(runs::ResultTag(37, generator::PackGapScore(3, 2), 1), "37x3_2.tod");
  EXPECT_EQ(runs::ResultTag(0, generator::PackGapScore(0, 0), 3), "0z0_0.tod");
}

// A name already used, in any case of its letters, or naming the open
// timetable takes the first free "-n"; a name the system cannot hold is
// refused.
TEST_F(PlaceChange, FreeNamesAvoidTheOpenFileAndExistingNames) {
  services::ShellState().currentFilePath = (folder_ / "hor_minp").string();
  std::ofstream(folder_ / "hor_minp.tod") << "x";
  EXPECT_EQ(runs::FreeResultName(folder_, "hor_minp.tod", false), "hor_minp-0.tod");
  std::ofstream(folder_ / "HOR_MINP-0.TOD") << "x";
  EXPECT_EQ(runs::FreeResultName(folder_, "hor_minp.tod", false), "hor_minp-1.tod");
  services::ShellState().currentFilePath = (folder_ / "colegio").string();
  EXPECT_EQ(runs::FreeResultName(folder_, "hor_minp.tod", false), "hor_minp.tod");
  EXPECT_EQ(runs::FreeResultName(folder_, "hor_minp.tod", true), "hor_minp-1.tod");
  EXPECT_EQ(runs::FreeResultName(folder_, std::string(300, 'a') + ".tod", true), "");
}

// The score codes of the file name: none written when the list starts with
// 0; with one half-day a code of 10 or above ends the list.
TEST_F(PlaceChange, ScoreCodesOfTheResultName) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(0, 0)});
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  runs::SetResultFolder(folder_);
  auto codes = files::ResultScoreCodes();
  codes[0] = 0;
  codes[1] = 2;
  EXPECT_EQ(runs::ScoredResultName(), "");
  EXPECT_EQ(runs::WriteScoredResultFile(), -1);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
  codes[0] = 2;
  codes[1] = 10;
  codes[2] = 4;
  // The classes on "?" cells, the largest count of one teacher and the
  // teachers with it; "DC" and what follows it are left out.
  const std::string name = runs::ScoredResultName();
  EXPECT_EQ(name.rfind("IN_0_0_", 0), 0u) << name;
  EXPECT_EQ(name.find('-'), std::string::npos) << name;
  EXPECT_EQ(name.substr(name.size() - 4), ".tod");
}

// Classes on marked cells: a fixed class on a "!" cell counts among the
// classes on "!" cells, not among those of units that are not fixed.
TEST_F(PlaceChange, FixedClassOnABangCell) {
  SearchWeek week;
  week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(2, 3), 'F'});
  week.Add({{SearchWeek::Class(week.teacher3, {week.groupA})}, Cell(2, 4)});
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(week.teacher2)), 2, 3, model::kMarkBang);
  model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(week.teacher3)), 2, 4, model::kMarkBang);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  int output = 0;
  EXPECT_EQ(generator::EvaluateUnmetPreferences(3, 2, &output), 2);
  EXPECT_EQ(output, (1 << 16) | 2);
  EXPECT_EQ(generator::EvaluateUnmetPreferences(3, 4, &output), 1);
  EXPECT_EQ(generator::EvaluateUnmetPreferences(3, 1, &output), 0);
}

}  // namespace

namespace {

// With the attempts unlimited no unit ever becomes difficult: no question,
// no "Unidades difíciles: ", however long the search goes on.
TEST_F(PlaceChange, UnlimitedAttemptsMakeNoUnitDifficult) {
  SearchWeek week;
  ImpossibleWeek(week);
  SearchWeek::SetWord(kAttemptsWord, 255);
  AcceptOptions();
  OnDialog("PideTipoHorario1", [](DialogDriver& d) { d.Click(kOk); });
  runs_test::RecordingPanel panel;
  services::SeedRandomWith(3);
  runs::RunHeadlessFor(kShortRun);
  runs::PlaceChangeCommand();
  runs::EndHeadlessRun();
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  EXPECT_EQ(panel.Find("Unidades difíciles: "), nullptr);
  EXPECT_EQ(PlacedCell(blocked_[0]), model::kNoCell);
}

// Of two timetables with the same unplaced units and the same gaps, the
// later becomes the best.
TEST_F(PlaceChange, AnEqualTimetableReplacesTheBest) {
  SearchWeek week;
  const int unit = week.Add({{SearchWeek::Class(week.teacher2, {week.groupA})}, Cell(0, 0)});
  SearchWeek::SetWord(kDepthWord, 3);
  BuiltWeek built(week);
  ASSERT_EQ(built.result, 0);
  ASSERT_TRUE(runs::PrepareRunTables());
  generator::Run().phases[runs::kPlaceChangeSwitch] = 1;
  runs_test::RecordingPanel panel;
  runs::PlaceChange() = runs::PlaceChangeState{};
  EXPECT_EQ(runs::RecordBestTimetable(), 0);
  int moved = unit;
  generator::RemoveUnit(moved);
  generator::PlaceUnit(unit, Cell(3, 0));
  ASSERT_EQ(CellOf(unit), Cell(3, 0));
  EXPECT_EQ(runs::RecordBestTimetable(), 0);
  EXPECT_EQ(model::GetTimetableSnapshot(0)[unit], Cell(3, 0));
  runs::FreeRunTables();
}

}  // namespace
