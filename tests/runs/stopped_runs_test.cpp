// Every kind of run stopped by the user at many points of its work leaves
// the units with every chain ("Seguidas") whole and no class twice: the
// placement tables build from what it wrote.
// The week mixes chains with a marked start and chains in free order, some
// standing second class first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/trial_settings.h"
#include "platform/testing/clock.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/run_poll.h"
#include "runs/runs.h"
#include "runs/trial_command.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "tests/runs/scripted_trial.h"
#include "tests/runs/search_week.h"
#include "tests/runs/ticking_panel.h"

using namespace search_test;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;

namespace {

constexpr int kStopPoints[] = {1, 2, 4, 8, 16, 32, 64, 128};
constexpr int kChooseMinimumI = 100;
constexpr int kChooseCurrent = 103;
constexpr int kPlaceUnitsInElementsBit = 1 << 18;

class StoppedRuns : public TrialCommand {
 protected:
  void SetUp() override {
    TrialCommand::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("vako_stopped_runs_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    savedPath_ = services::ShellState().currentFilePath;
    services::ShellState().currentFilePath = (folder_ / "colegio").string();
  }
  void TearDown() override {
    services::ShellState().currentFilePath = savedPath_;
    std::filesystem::remove_all(folder_);
    TrialCommand::TearDown();
  }

  // Fourteen two-class chains, seven for each group, half of them in free
  // order. Placed, each teacher's chains stand apart with a gap between on
  // the first two days, the free-order ones second class first.
  void ChainWeek(SearchWeek& week, bool placed) {
    struct Row {
      int teacher, group, day, period;
      bool freeOrder;
    };
    const Row rows[] = {
        {week.teacher1, week.groupA, 0, 0, false}, {week.teacher1, week.groupA, 0, 3, true},
        {week.teacher1, week.groupA, 1, 0, true},  {week.teacher1, week.groupA, 1, 3, false},
        {week.teacher2, week.groupB, 0, 0, true},  {week.teacher2, week.groupB, 0, 3, false},
        {week.teacher2, week.groupB, 1, 0, false}, {week.teacher2, week.groupB, 1, 3, true},
        {week.teacher3, week.groupA, 2, 0, true},  {week.teacher3, week.groupA, 2, 3, false},
        {week.teacher3, week.groupA, 3, 1, true},  {week.teacher4, week.groupB, 2, 0, false},
        {week.teacher4, week.groupB, 2, 3, true},  {week.teacher4, week.groupB, 3, 1, false},
    };
    chains_.clear();
    for (const Row& r : rows) {
      const int start = Cell(r.day, r.period);
      const int first = !placed ? -1 : r.freeOrder ? start + 1 : start;
      const int second = !placed ? -1 : r.freeOrder ? start : start + 1;
      chains_.push_back(AddChain(week, r.teacher, r.group, first, second, r.freeOrder));
    }
    // Each group has twenty cells for its fourteen classes: the runs must
    // push chains aside to place the last ones.
    for (const int g : {week.groupA, week.groupB}) {
      std::uint8_t* grid = model::AvailabilityGrid(model::GroupRecord(g));
      for (int c = 0; c < kCells; ++c) {
        if (c / kPeriods == 4 || c % kPeriods == 5) model::SetGridMark(grid, c / kPeriods, c % kPeriods, model::kMarkNo);
      }
    }
    SearchWeek::SetWord(kDepthWord, 3);
    SearchWeek::SetWord(kRespectMaxGapsWord, 3);
    week.Write();
  }

  // Runs the command on a new week for each point, stopped by the poll once
  // about as many panel texts were drawn.
  template <typename Command>
  void StopAtEachPoint(bool placed, Command command) {
    for (const int stopAt : kStopPoints) {
      SCOPED_TRACE(stopAt);
      SearchWeek week;
      ChainWeek(week, placed);
      services::SeedRandomWith(static_cast<std::uint32_t>(stopAt));
      platform::driver::SetFixedClock({}, 1000);
      {
        runs_test::TickingPanel panel;
        runs::RunHeadlessFor(static_cast<std::uint32_t>(stopAt));
        command();
        runs::EndHeadlessRun();
      }
      platform::driver::ReleaseFixedClock();
      platform::driver::ClearDialogScripts();
      platform::driver::ScriptMessageBoxAnswers({});
      ExpectChainsWhole(chains_);
    }
  }

  std::filesystem::path folder_;
  std::string savedPath_;
  std::vector<TwoUnitChain> chains_;
};

TEST_F(StoppedRuns, PonerRapido) {
  StopAtEachPoint(false, [] {
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
    runs::PlaceUnitsCommand(1);
  });
}

TEST_F(StoppedRuns, PonerHoras) {
  StopAtEachPoint(false, [] {
    OnDialog("PidePonerhorasPon", [](DialogDriver& d) { d.Click(kOk); });
    runs::PlaceUnitsCommand(0);
  });
}

// The gap removers keep their minimum I, or the timetable as the stop found
// it ("Actual").
TEST_F(StoppedRuns, QuitarHuecosIndefinido) {
  for (const int kept : {kChooseMinimumI, kChooseCurrent}) {
    SCOPED_TRACE(kept);
    StopAtEachPoint(true, [kept] {
      OnDialog("PideTipoHorario0", [kept](DialogDriver& d) { d.Click(kept); });
      runs::RemoveGapsRun(1);
    });
  }
}

TEST_F(StoppedRuns, QuitarHuecosConReponer) {
  for (const int kept : {kChooseMinimumI, kChooseCurrent}) {
    SCOPED_TRACE(kept);
    StopAtEachPoint(true, [kept] {
      OnDialog("PideTipoHorario0", [kept](DialogDriver& d) { d.Click(kept); });
      platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
      runs::RefillRun(1);
    });
  }
}

// The trial places the chains of each cluster and each group on an empty
// week; a stop keeps the timetable it had reached.
TEST_F(StoppedRuns, ProbarHorario) {
  StopAtEachPoint(false, [] {
    ScriptedTrial trial;
    trial.keep = true;
    trial.problemAnswer = 1;
    model::SetTrialOptionWord(StageBit(0) | StageBit(1) | kPlaceUnitsInElementsBit);
    model::SetTrialResumePoint(0, 0);
    runs::RunTrialPlacement();
  });
}

}  // namespace
