// Times the trial placement of one group's units on the large school's
// week holding only its fixed units, as "Probar horario" tries each group:
// the units of the group are marked, placed with up to eight attempts, and
// the week is brought back to the fixed units. Prints the time per group
// (median of three rounds) and the groups whose units did not all fit.
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/application.h"
#include "runs/panel_surface.h"
#include "runs/run_frame.h"
#include "runs/trial_placement.h"
#include "services/random.h"
#include "setup/setup.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGroups = 20;
constexpr int kRounds = 3;

// The leading units of the group's units without a cell.
std::vector<std::uint8_t> GroupSet(int group, int units) {
  std::vector<std::uint8_t> set(static_cast<std::size_t>(units + 1), 0);
  for (int u = 1; u <= units; ++u) {
    if (model::UnitHasElement(u, group) == 0 || model::UnitCellInWorkingTimetable(u) != model::kNoCell) continue;
    set[model::LeadingUnitOfChain(u)] = runs::kTrialSetMember;
  }
  return set;
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchool(argc, argv);
  runs::UsePanelSurface(&runs::NullPanelSurface());
  setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
  if (model::BuildPlacementTables(2, 64) != 0) {
    std::fprintf(stderr, "the generator build failed\n");
    return 1;
  }
  runs::PrepareRunTables();
  generator::SaveTimetableSnapshot(0);
  generator::Run().placingLevel = 2;
  generator::Run().placingPhase = 1;
  const int groups = std::min(kGroups, model::ElementCountOfKind(model::kGroups));
  std::vector<double> perGroup;
  int failed = 0;
  for (int round = 0; round < kRounds; ++round) {
    services::SeedRandomWith(static_cast<unsigned>(round + 1));
    failed = 0;
    const Clock::time_point start = Clock::now();
    for (int position = 0; position < groups; ++position) {
      const std::vector<std::uint8_t> set = GroupSet(model::ElementAtOrderPosition(model::kGroups, position), units);
      failed += runs::TrialPlaceMarkedUnits(set.data()) != 0 ? 1 : 0;
      generator::RestoreTimetableSnapshot(0);
    }
    perGroup.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() / groups);
  }
  std::printf("large school: %d units; trial placement of one group's units: %.2f ms per group (median of %d "
              "rounds over %d groups), %d groups did not fit\n",
              units, bench::Median(perGroup), kRounds, groups, failed);
  runs::FreeRunTables();
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  platform::ShutdownApplication();
  return 0;
}
