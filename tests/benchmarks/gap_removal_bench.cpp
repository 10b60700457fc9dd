// Quitar huecos/Indefinido on the large school (60 groups, about 120
// teachers, about 4,000 units) once Poner rápido has placed what it can:
// runs the gap remover without windows for a number of seconds and prints
// the cycles it ran per second with the gaps before and after.
//   gap_removal_bench [--seconds S] [--seed N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/testing/message_boxes.h"
#include "runs/panel_surface.h"
#include "runs/run_poll.h"
#include "runs/runs.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "setup/setup.h"
#include "tests/benchmarks/large_school.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCycleLine = 15;
constexpr int kCycleColumn = 40;

// Keeps the last cycle number the run drew.
class CycleCounter final : public runs::PanelSurface {
 public:
  int Text(int column, int line, std::string_view text, int, bool) override {
    if (line == kCycleLine && column == kCycleColumn) cycles = std::atoi(std::string(text).c_str());
    return column + static_cast<int>(text.size());
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }
  int cycles = 0;
};

long TeacherGaps() {
  if (model::BuildPlacementTables(2, 0x20) != 0) return -1;
  generator::RefreshGapTotals();
  const long gaps = static_cast<long>(model::Working().placement.gapScoreboard.total);
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  model::RebuildUnitIndex();
  return gaps;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 20;
  std::uint32_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::strtod(argv[i + 1], nullptr);
    if (std::strcmp(argv[i], "--seed") == 0) seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
  }
  bench::StartWithLargeSchool(1, argv);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vako_gap_removal_bench";
  std::filesystem::create_directories(folder);
  services::ShellState().currentFilePath = (folder / "colegio").string();
  model::SetCondition(model::kWordSearchDepth, 5);
  model::SetCondition(model::kWordIndefiniteRunKind, 1);  // routines at random
  runs::UsePanelSurface(&runs::NullPanelSurface());
  setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
  platform::driver::ScriptMessageBoxAnswers({});
  runs::PlaceUnitsCommand(1);
  const long before = TeacherGaps();

  CycleCounter counter;
  runs::UsePanelSurface(&counter);
  services::SeedRandomWith(seed);
  runs::RunHeadlessFor(static_cast<std::uint32_t>(seconds * 1000));
  const Clock::time_point start = Clock::now();
  runs::RemoveGapsRun(1);
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  runs::EndHeadlessRun();
  runs::UsePanelSurface(nullptr);
  std::printf("Quitar huecos/Indefinido: %d cycles in %.1f s, %.2f cycles/s; teacher gaps %ld -> %ld\n", counter.cycles,
              elapsed, elapsed > 0 ? counter.cycles / elapsed : 0.0, before, TeacherGaps());
  std::filesystem::remove_all(folder);
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
