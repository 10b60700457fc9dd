// Times of placing units on the large school (60 groups, about 120
// teachers, about 4,000 units): the change search of one unit started from
// scratch for the first 200 units without a cell, then the whole "Poner
// horas" run from the fixed units ("Borrar horas NO fijas"). Prints the mean
// time per search with the share of units it placed, and the run's time with
// the units it left unplaced.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/change_search.h"
#include "runs/panel_surface.h"
#include "runs/runs.h"
#include "services/random.h"
#include "tests/benchmarks/large_school.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSearches = 200;
constexpr int kClearUnfixed = 700;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

int UnplacedUnits(int units) {
  int n = 0;
  for (int u = 1; u <= units; ++u) n += !model::IsPlacedHeader(model::GetUnitPlacementWord(u));
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  runs::UsePanelSurface(&runs::NullPanelSurface());
  services::SeedRandomWith(1);
  int searches = 0, placed = 0;
  const Clock::time_point start = Clock::now();
  for (int u = 1; u <= units && searches < kSearches; ++u) {
    if (model::UnitCellInWorkingTimetable(u) != model::kNoCell || model::LeadingUnitOfChain(u) != u) continue;
    ++searches;
    generator::Run().placingLevel = 1;
    placed += runs::StartChangeSearch(u, model::kNoCell) > 0;
  }
  const double searchTime = Seconds(start);
  std::printf("large school: %d units; %d change searches from scratch: %.2f ms per search, %d placed\n", units,
              searches, searches > 0 ? 1000.0 * searchTime / searches : 0.0, placed);
  model::FreePlacementTables();
  model::FreeBaseTables(true);

  const int placedBefore = units - UnplacedUnits(units);
  // "Borrar horas NO fijas": the run starts from the fixed units alone.
  platform::driver::OnDialog("PidePonerhorasPon", [](platform::driver::DialogDriver& d) {
    d.Click(kClearUnfixed);
    d.Click(1);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes, platform::kAnswerYes});
  const Clock::time_point run = Clock::now();
  runs::PlaceUnitsCommand(0);
  std::printf("Poner horas from the fixed units (%d units placed before): %.1f s, %d units left without a cell\n",
              placedBefore, Seconds(run), UnplacedUnits(units));
  platform::ShutdownApplication();
  return 0;
}
