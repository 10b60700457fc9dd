// A stop during Poner rápido keeps the state of the last step snapshot: a
// stop before the first step leaves every unit as the command found it, a
// stop later keeps what was placed, and a pending move is completed first.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/testing/message_boxes.h"
#include "runs/panel_surface.h"
#include "runs/run_frame.h"
#include "runs/runs.h"
#include "services/polling.h"
#include "services/shell_state.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/school_builder.h"

namespace {

// Throws the stop on its n-th text, as the poll does when the user confirms.
class StoppingSurface final : public runs::PanelSurface {
 public:
  explicit StoppingSurface(int stopAt) : stopAt_(stopAt) {}
  int Text(int column, int, std::string_view, int, bool) override {
    if (++texts_ == stopAt_) throw services::RunStopped{};
    return column;
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }

 private:
  int stopAt_;
  int texts_ = 0;
};

class RunStop : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    NewSchool();
    generator::RegisterEngineServices();
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    runs::UsePanelSurface(nullptr);
    generator::Run() = generator::RunState{};
    KeptModelTest::TearDown();
  }
  void NewSchool() {
    units_ = fixtures::BuildSchool(fixtures::SmallSchool());
    model::SetCondition(model::kWordSearchDepth, 5);
  }
  std::vector<int> Placements() const {
    std::vector<int> words;
    for (int u = 1; u <= units_; ++u) words.push_back(model::GetUnitPlacementWord(u));
    return words;
  }
  static int Placed(const std::vector<int>& words) {
    int n = 0;
    for (int w : words) n += w != model::kNotPlaced ? 1 : 0;
    return n;
  }
  // Runs Poner rápido, keeping the placed units, with a stop at the n-th
  // panel text (0: no stop).
  void RunFast(int stopAt) {
    StoppingSurface surface(stopAt);
    runs::UsePanelSurface(&surface);
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    runs::PlaceUnitsCommand(1);
    runs::UsePanelSurface(nullptr);
  }
  int units_ = 0;
};

TEST_F(RunStop, AStopBeforeTheFirstStepLeavesEveryUnitAsFound) {
  const std::vector<int> before = Placements();
  RunFast(1);  // the first text is the unplaced count drawn as the run starts
  EXPECT_EQ(Placements(), before);
  EXPECT_EQ(services::ShellState().modalWord & services::kModalRunBit, 0u);
  EXPECT_EQ(services::ShellState().programFlags & services::kProgramFlagRun, 0u);
  EXPECT_EQ(runs::CurrentRunMode(), 0);
}

TEST_F(RunStop, ALaterStopKeepsWhatWasPlacedAndNoMore) {
  const int before = Placed(Placements());
  RunFast(0);
  const int complete = Placed(Placements());
  ASSERT_GT(complete, before + 10);
  NewSchool();
  RunFast(20);  // some units later
  const int stopped = Placed(Placements());
  EXPECT_GT(stopped, before);
  EXPECT_LT(stopped, complete);
}

TEST_F(RunStop, APendingMoveGoesBackIntoItsCellAndTheStepSnapshot) {
  fixtures::Loaded loaded(true, 2, 0x20);
  ASSERT_EQ(loaded.result, 0);
  int unit = 0;
  for (int u = 1; u <= units_ && unit == 0; ++u) {
    if (model::UnitCellInWorkingTimetable(u) != model::kNoCell && model::LeadingUnitOfChain(u) == u &&
        (model::UnitRunFlagsInWorkingTimetable(u) & model::kRunFixCode) == 0) {
      unit = u;
    }
  }
  ASSERT_GT(unit, 0);
  const int cell = model::UnitCellInWorkingTimetable(unit);
  runs::SaveStepSnapshot();
  int removed = unit;
  generator::RemoveUnit(removed);
  runs::SetPendingMove(unit, cell);
  runs::CompletePendingMove();
  EXPECT_EQ(model::UnitCellInWorkingTimetable(unit), cell);
  EXPECT_EQ(model::GetTimetableSnapshot(runs::kStepSnapshot)[unit], cell);
  EXPECT_EQ(generator::Run().pendingUnit, 0);
}

}  // namespace
