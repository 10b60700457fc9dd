// Times of the placement engine on the large school (60 groups, about 120
// teachers, about 4,000 units): the possible cells of every unit over the
// whole week. Prints the mean time per call over every unit, the median of
// five rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "generator/generator.h"
#include "model/working/generator_tables.h"
#include "model/model.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  const int cells = model::Working().cellsPerWeek;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(cells));
  std::printf("large school: %d units, %d cells per week\n", units, cells);
  std::vector<double> rounds;
  long possible = 0;
  for (int round = 0; round < 5; ++round) {
    possible = 0;
    const Clock::time_point start = Clock::now();
    for (int u = 1; u <= units; ++u) {
      generator::EvaluatePossibleSlots(u, codes.data(), model::kNoCell, 0, cells, generator::kLevelAllCells, 0, nullptr);
      possible += std::count(codes.begin(), codes.end(), 0);
    }
    rounds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / units);
  }
  std::printf("possible cells over the whole week: %.2f us per call (%.1f free cells per unit)\n", bench::Median(rounds),
              static_cast<double>(possible) / units);
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  platform::ShutdownApplication();
  return 0;
}
