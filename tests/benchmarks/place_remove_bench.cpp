// Times of placing and removing on the large school (60 groups, about 120
// teachers, about 4,000 units): every unit of the school placed and removed
// again (a unit the school holds placed is removed and put back; an unplaced
// one is placed at the first cell it can take without displacing anything
// and removed), and the teacher gap scoring of the whole timetable. Prints
// the mean time of one place + remove pair and of one scoring, each the
// median of five rounds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "tests/benchmarks/large_school.h"
#include "tests/benchmarks/median.h"

namespace {

using Clock = std::chrono::steady_clock;

int Cell(int unit) { return model::Working().base.unitCellTable[static_cast<std::size_t>(unit)]; }

// Each chain once, with the cell the pair uses: its own cell when placed,
// else the first free cell of the evaluation (none: left out).
std::vector<std::pair<int, int>> ChainsWithCells() {
  const int units = model::Working().units;
  const int cells = model::Working().cellsPerWeek;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(cells));
  std::vector<std::pair<int, int>> chains;
  for (int u = 1; u <= units; ++u) {
    if (!model::IsValidUnit(u) || model::LeadingUnitOfChain(u) != u) continue;
    int cell = Cell(u);
    if (cell == model::kNoCell) {
      cell = generator::EvaluatePossibleSlots(u, codes.data(), model::kNoCell, 0, cells, generator::kLevelAllCells, 0, nullptr);
      if (cell >= cells || codes[static_cast<std::size_t>(cell)] != 0) continue;
    }
    chains.emplace_back(u, cell);
  }
  return chains;
}

}  // namespace

int main(int argc, char** argv) {
  const int units = bench::StartWithLargeSchoolTables(argc, argv);
  if (units < 0) return 1;
  const std::vector<std::pair<int, int>> chains = ChainsWithCells();
  std::printf("large school: %d units, %zu chains placed and removed\n", units, chains.size());
  std::vector<double> pairs;
  for (int round = 0; round < 5; ++round) {
    const Clock::time_point start = Clock::now();
    for (const auto& [unit, cell] : chains) {
      int entry = unit;
      if (Cell(unit) != model::kNoCell) {
        generator::RemoveUnit(entry);
        generator::PlaceUnit(entry, cell);
      } else {
        generator::PlaceUnit(unit, cell);
        generator::RemoveUnit(entry);
      }
    }
    pairs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(chains.size()));
  }
  std::printf("place + remove: median %.2f us per pair\n", bench::Median(pairs));
  std::vector<double> scorings;
  for (int round = 0; round < 5; ++round) {
    const Clock::time_point start = Clock::now();
    constexpr int kScorings = 20;
    for (int i = 0; i < kScorings; ++i) generator::TotalTeacherGaps();
    scorings.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kScorings);
  }
  std::printf("TotalTeacherGaps: median %.1f us per scoring (total %u gaps)\n", bench::Median(scorings),
              model::Working().placement.gapScoreboard.total);
  model::FreePlacementTables();
  model::FreeBaseTables(true);
  platform::ShutdownApplication();
  return 0;
}
