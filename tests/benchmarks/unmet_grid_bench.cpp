// The grid of unmet preferences as the editor's Shift+F6 fills it on every
// search, on the large school with its units placed greedily: the median
// time of one fill per element kind.
#include <cstdio>

#include "model/model.h"
#include "model/working/generator_tables.h"
#include "reports/reports.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

constexpr int kRounds = 15;
constexpr const char* kKindNames[] = {"subjects", "groups", "rooms", "teachers"};

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv, bench::kEditorBuild);
  if (units < 0) return 1;
  const int placed = bench::PlaceGreedily(units);
  std::printf("large school: %d units, %d placed greedily\n", units, placed);
  for (int kind = 0; kind < 4; ++kind) {
    const double ms = bench::Median(bench::TimeRounds(kRounds, [&] { reports::BuildPreferencesNotRespectedReport(kind); }));
    const reports::ReportGrid& g = reports::CurrentReportGrid();
    const int total = g.values[static_cast<std::size_t>(g.TotalsRow() * g.columns + g.columns - 1)];
    std::printf("unmet grid, %s: median %.2f ms (total %d)\n", kKindNames[kind], ms, total);
  }
  reports::FreeUnmetPreferenceGrid();
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  platform::ShutdownApplication();
  return 0;
}
