// Poner/Cambiar computed on several threads makes every choice the run on
// one thread makes: on the school whose subjects' classes must fall on
// different days, a run stopped after a fixed number of polls keeps the same
// timetable with one thread and with four, and the workers did answer some
// of the evaluations. (The placing order's memory outlives a run, so the
// evaluations of two runs in one program differ even on one thread: the
// generation benchmark compares them, one run per program.) This program is also built and
// run under the thread sanitizer (scripts/test-threads), which then reports
// any memory the workers and the run's thread touch without order.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "files/files.h"
#include "runs/evaluation_memory.h"
#include "runs/panel_surface.h"
#include "runs/place_change_command.h"
#include "runs/run_poll.h"
#include "runs/run_threads.h"
#include "services/polling.h"
#include "setup/setup.h"
#include "tests/fixtures/built_tables.h"
#include "tests/fixtures/loaded_back.h"
#include "tests/fixtures/placement_checksum.h"
#include "tests/fixtures/school_builder.h"
#include "tests/runs/poll_count_stop.h"
#include "tests/runs/run_settings.h"

namespace {

using runs_test::kNoTimeLimit;
using runs_test::PollsLeft;
using runs_test::StopWhenPollsRunOut;

constexpr int kPolls = 400;

struct Outcome {
  std::string checksum;
  long ahead = 0;  // answers the workers computed
};

class RunThreads : public fixtures::KeptModelTest {
 protected:
  void SetUp() override {
    KeptModelTest::SetUp();
    settings_.emplace("vako_run_threads");
    ASSERT_TRUE(settings_->Opened());
    fixtures::BuildRealSecondarySchool(1, true);
    const std::string path = settings_->PathOf("escuela.tod");
    ASSERT_TRUE(fixtures::WriteSchoolFile(path));
    ASSERT_EQ(files::LoadDataFile(files::kKindTimetable, path), 1);
  }
  void TearDown() override {
    runs::SetRunThreads(0);
    settings_.reset();
    KeptModelTest::TearDown();
  }
  static Outcome RunWith(int threads, std::uint32_t seed) {
    runs::SetRunThreads(threads);
    runs::EvaluationMemory::CheckAnswers(false);
    setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
    runs::UsePanelSurface(&runs::NullPanelSurface());
    PollsLeft() = kPolls;
    runs::RunHeadlessFor(kNoTimeLimit, StopWhenPollsRunOut);
    runs::PlaceChangeUnattended(seed);
    Outcome outcome{"", runs::EvaluationMemory::AnswersFromAhead()};
    runs::EndHeadlessRun();
    EXPECT_EQ(fixtures::LoadBackFault(), "");
    outcome.checksum = fixtures::PlacementChecksumText();
    return outcome;
  }

  std::optional<runs_test::RunSettings> settings_;
};

TEST_F(RunThreads, FourThreadsChooseAsOne) {
  for (std::uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    const Outcome one = RunWith(1, seed);
    const Outcome four = RunWith(4, seed);
    EXPECT_EQ(four.checksum, one.checksum);
    EXPECT_EQ(one.ahead, 0);
    EXPECT_GT(four.ahead, 0);
  }
}

}  // namespace
