// Poner rápido on the large school (60 groups, about 120 teachers, about
// 4,000 units) with the placed units that are not fixed taken out first:
// prints the time of the whole command and the share of its polls, timed
// as the same number of polls during long work (the window layer pumping
// offscreen), each the median of three rounds.
#include <chrono>
#include <cstdio>
#include <vector>

#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/application.h"
#include "platform/msgbox.h"
#include "platform/pump.h"
#include "platform/testing/message_boxes.h"
#include "runs/panel_surface.h"
#include "runs/run_poll.h"
#include "runs/runs.h"
#include "setup/setup.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

int PlacedUnits(int units) {
  int placed = 0;
  for (int u = 1; u <= units; ++u) placed += model::GetUnitPlacementWord(u) != model::kNotPlaced ? 1 : 0;
  return placed;
}

}  // namespace

int main(int argc, char** argv) {
  int units = bench::StartWithLargeSchool(argc, argv);
  runs::UsePanelSurface(&runs::NullPanelSurface());
  std::vector<double> runTimes;
  std::vector<double> pollTimes;
  for (int round = 0; round < 3; ++round) {
    if (round > 0) units = fixtures::BuildSchool(fixtures::LargeSchool());
    model::SetCondition(model::kWordSearchDepth, 5);
    setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
    const int before = PlacedUnits(units);
    platform::driver::ScriptMessageBoxAnswers({});
    const Clock::time_point start = Clock::now();
    runs::PlaceUnitsCommand(1);
    runTimes.push_back(Seconds(start));
    const int tried = units - before;
    std::printf("round %d: %d units, %d placed before, %d after\n", round, units, before, PlacedUnits(units));

    platform::BeginLongWork(platform::kNoWindow, platform::kNoWindow);
    const Clock::time_point polls = Clock::now();
    for (int i = 0; i < tried; ++i) runs::PollGeneratorRun();
    pollTimes.push_back(Seconds(polls));
    platform::EndLongWork();
  }
  const double run = bench::Median(runTimes);
  const double poll = bench::Median(pollTimes);
  std::printf("Poner rápido: %.3f s; its polls: %.4f s (%.2f %%)\n", run, poll, run > 0 ? 100.0 * poll / run : 0.0);
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
