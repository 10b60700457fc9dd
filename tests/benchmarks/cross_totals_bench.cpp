// "Totales de profesores por grupos" over the units of the large school: the
// median time of one count of the tables.
#include <cstdio>

#include "model/model.h"
#include "reports/reports.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

constexpr int kRounds = 21;
constexpr int kTeachersByGroups = 1189 + 4096 * model::kGroups + 16384 * model::kTeachers;

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchool(argc, argv);
  std::printf("large school: %d units\n", units);
  reports::CrossSettings() = reports::CrossSettingsOfCommand(kTeachersByGroups);
  reports::CrossSettings().source = reports::kCrossSourceUnits;
  const double ms = bench::Median(bench::TimeRounds(kRounds, [] { reports::FillCrossTotals(); }));
  std::printf("teachers by groups over units: median %.2f ms (grand total %d)\n", ms, reports::CrossTables().grandTotal);
  reports::FreeCrossTotalsTables();
  platform::ShutdownApplication();
  return 0;
}
