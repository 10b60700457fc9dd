// "Probar horario" around its stages: a trial that finds nothing, the
// resume point kept or put back, the undo entry of every start, and the
// stages of the units: impossible units and clusters tried alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/trial_settings.h"
#include "model/undo/undo.h"
#include "platform/testing/message_boxes.h"
#include "runs/trial_command.h"
#include "runs/trial_state.h"
#include "tests/runs/recording_panel.h"
#include "tests/runs/scripted_trial.h"
#include "tests/runs/search_week.h"

using namespace search_test;

namespace {

constexpr int kAllStages = 0x1FFF;

// Two groups, four teachers, a class of each teacher with each group: one
// of them fixed, one placed but not fixed.
struct SmallWeek {
  SmallWeek() {
    SearchWeek::SetWord(kDepthWord, 4);
    int n = 0;
    for (const int t : {week.teacher1, week.teacher2, week.teacher3, week.teacher4}) {
      for (const int g : {week.groupA, week.groupB}) {
        Plan plan{{SearchWeek::Class(t, {g})}};
        if (n == 0) plan = {{SearchWeek::Class(t, {g})}, Cell(0, 0), 'F'};
        if (n == 1) plan = {{SearchWeek::Class(t, {g})}, Cell(1, 0)};
        units.push_back(week.Add(plan));
        ++n;
      }
    }
    // Each group's week is as long as its classes.
    CloseAllBut(week.groupA, {Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(0, 3)});
    CloseAllBut(week.groupB, {Cell(1, 0), Cell(1, 1), Cell(1, 2), Cell(1, 3)});
    week.Write();
    model::RebuildUnitIndex();
  }
  static void CloseAllBut(int group, const std::vector<int>& open) {
    for (int c = 0; c < kCells; ++c) {
      const bool free = std::find(open.begin(), open.end(), c) != open.end();
      model::SetGridMark(model::AvailabilityGrid(model::GroupRecord(group)), c / kPeriods, c % kPeriods, free ? 0 : 3);
    }
  }
  SearchWeek week;
  std::vector<int> units;
};

}  // namespace

TEST_F(TrialCommand, ATrialThatFindsNothingEndsWithTheNoticeAndTheFixedPlacements) {
  SmallWeek s;
  model::SetTrialResumePoint(-1, 0);
  model::SetTrialOptionWord(kAllStages);
  ScriptedTrial script;
  runs_test::RecordingPanel panel;
  EXPECT_EQ(runs::RunTrialPlacement(), 0);
  EXPECT_TRUE(script.problems.empty());
  EXPECT_TRUE(script.asked.empty());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Ver también: Totales de preferencias\ny Posibilidades de los grupos"});
  EXPECT_EQ(model::TrialResumeStage(), -7);
  EXPECT_EQ(model::TrialResumeStep(), 0);
  EXPECT_EQ(PlacedCell(s.units[0]), Cell(0, 0));
  EXPECT_EQ(PlacedCell(s.units[1]), 254);
  EXPECT_NE(panel.Find("Probando:"), nullptr);
  // One undo entry for the start, which brings the earlier placements back.
  EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 55);
  model::RestoreUndoSnapshot(0);
  EXPECT_EQ(PlacedCell(s.units[1]), Cell(1, 0));
  EXPECT_EQ(services::ShellState().programFlags & services::kProgramFlagRun, 0u);
}

// Every button that starts the trial takes the undo entry first, also
// "C&ontinuar" and "&Siguiente".
TEST_F(TrialCommand, EveryStartTakesTheUndoEntryBeforeClearing) {
  for (const int button : {2, 3}) {
    SCOPED_TRACE(button);
    SmallWeek s;
    model::ResetUndoSnapshots();
    model::SetTrialResumePoint(0, 0);
    model::SetTrialOptionWord(StageBit(0));
    ScriptedTrial script(button);
    runs::RunTrialPlacement();
    EXPECT_EQ(PlacedCell(s.units[1]), 254);
    EXPECT_EQ(model::UndoSlot(model::UndoSlotOfAge(0)).action, 55);
    model::RestoreUndoSnapshot(0);
    EXPECT_EQ(PlacedCell(s.units[1]), Cell(1, 0));
  }
}

TEST_F(TrialCommand, RefusingOrCancellingKeepsTheResumePoint) {
  struct Case {
    const char* name;
    int depth;
    int button;
  };
  for (const Case c : {Case{"depth refused", 2, 1}, Case{"Cancelar", 4, 0}}) {
    SCOPED_TRACE(c.name);
    SmallWeek s;
    SearchWeek::SetWord(kDepthWord, c.depth);
    model::SetTrialResumePoint(-1, 0);
    model::SetTrialOptionWord(kAllStages);
    ScriptedTrial script(c.button);
    setup::TrialDialogs().chooseStages = [&](bool*) {
      model::SetTrialResumePoint(2, 9);  // the dialog moves it while the user picks
      return c.button;
    };
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    EXPECT_EQ(runs::RunTrialPlacement(), 0);
    EXPECT_EQ(model::TrialResumeStage(), -1);
    EXPECT_EQ(model::TrialResumeStep(), 0);
    EXPECT_EQ(PlacedCell(s.units[1]), Cell(1, 0));
  }
}

// The trial leaves the run options ignoring "tipo 16" and "difíciles" and
// nothing else of their byte, even when the user cancels it.
TEST_F(TrialCommand, ATrialLeavesTheRunOptionsIgnoringFirstToPlaceAndDifficultUnits) {
  std::uint8_t& ignored = files::RunParameterSet()[static_cast<int>(files::RunByte::NotConsidered)];
  const std::uint8_t saved = ignored;
  ignored = files::kRemoveImplicated | files::kRemoveUnitsPlacedAtStart | 0x04;
  SmallWeek s;
  ScriptedTrial script(0);
  EXPECT_EQ(runs::RunTrialPlacement(), 0);
  EXPECT_EQ(ignored, files::kIgnoreFirstToPlace | files::kIgnoreDifficult);
  ignored = saved;
}

// A chain of two units whose teacher may teach nowhere: both are listed.
TEST_F(TrialCommand, AChainWithoutAnyPossibleCellIsListedWhole) {
  SearchWeek week;
  SearchWeek::SetWord(kDepthWord, 4);
  SearchWeek::OnlyCells(week.teacher2, {});
  week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
  const int first = week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, -1, ' ', 3});
  const int second = week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, -1, ' ', 2 | 0x8000});
  week.Write();
  model::SetTrialResumePoint(-1, 0);
  model::SetTrialOptionWord(StageBit(-1));
  ScriptedTrial script;
  script.problemAnswer = -1;
  runs_test::RecordingPanel panel;
  runs::RunTrialPlacement();
  ASSERT_EQ(script.problems.size(), 1u);
  EXPECT_EQ(script.problems[0].units, (std::vector<int>{first, second}));
  EXPECT_EQ(script.problems[0].listKind, setup::kListUnits);
  EXPECT_EQ(script.problems[0].messageCode, 5124);
  EXPECT_TRUE(script.asked.empty());  // a check: no question about the timetable
  EXPECT_EQ(model::TrialResumeStage(), -1);
  const runs_test::DrawnText* title = panel.Find("Unidades imposibles");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Unidades imposibles");
  EXPECT_EQ(title->line, 17);
}

// Clusters at positions 1 and 2 of the order, the second impossible alone
// (its two units need Luis's only cell); resuming at step 3 tries neither;
// a cluster whose units take no part in the run is never reported.
TEST_F(TrialCommand, ClustersAreTriedAloneFromTheResumeStep) {
  struct Case {
    const char* name;
    int resumeStep;
    bool inRun;
    std::size_t reports;
  };
  for (const Case c : {Case{"from the start", 0, true, 1}, Case{"resumed past them", 3, true, 0},
                       Case{"not to place", 0, false, 0}}) {
    SCOPED_TRACE(c.name);
    SearchWeek week;
    SearchWeek::SetWord(kDepthWord, 4);
    SearchWeek::OnlyCells(week.teacher2, {Cell(0, 1)});
    week.Add({{SearchWeek::Class(week.teacher1, {week.groupA})}});
    const int a = week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, -1, ' ', 3});
    const int b = week.Add({{SearchWeek::Class(week.teacher2, {week.groupB})}, -1, ' ', 2 | 0x8000});
    week.Write();
    model::SetAllUnitsOverride(c.inRun);
    if (!c.inRun) model::SetElementInPlacingSelection(model::kGroups, week.groupA, true);  // only 1A's units to place
    model::SetTrialResumePoint(0, c.resumeStep);
    model::SetTrialOptionWord(StageBit(0));
    ScriptedTrial script;
    script.problemAnswer = -1;
    runs_test::RecordingPanel panel;
    runs::RunTrialPlacement();
    model::SetAllUnitsOverride(false);
    model::ClearPlacingSelection();
    ASSERT_EQ(script.problems.size(), c.reports);
    if (c.reports == 0) continue;
    EXPECT_EQ(script.problems[0].units, (std::vector<int>{a, b}));
    EXPECT_EQ(script.asked.size(), 1u);  // a stop in a placement asks about the timetable
    EXPECT_NE(panel.Find("SegIncDes: "), nullptr);
  }
}
