// Quitar huecos/Indefinido on the large school (60 groups, about 120
// teachers, about 4,000 units) once Poner rápido has placed what it can:
// runs the gap remover without windows for a number of seconds and prints
// the cycles it ran per second with the gaps before and after. Then the
// small school gets a complete timetable from Poner/Cambiar, each teacher
// marks "?" one cell where it teaches, and the reduction of unmet
// preferences runs on "?" for at most as many seconds: the classes on "?"
// cells before and after, and the time it took.
//   gap_removal_bench [--seconds S] [--seed N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "files/run_parameter_fields.h"
#include "model/records/condition_words.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "runs/panel_surface.h"
#include "runs/place_change_command.h"
#include "runs/run_poll.h"
#include "runs/runs.h"
#include "services/byte_fields.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "setup/setup.h"
#include "tests/benchmarks/large_school.h"
#include "tests/fixtures/school_builder.h"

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

constexpr std::uint32_t kQuestionBox = 0x1;
constexpr int kQuestionsBefore = 100;
constexpr int kQuestionsAfter = 200;
constexpr int kTimedFieldsBytes = 32;

// One cell of each teacher's classes, drawn at random, marked "?".
void MarkOneClassCellPerTeacher() {
  if (model::BuildPlacementTables(2, 0x20) != 0) return;
  const int cells = model::Working().cellsPerWeek;
  const int periods = model::PeriodsPerDay();
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, t);
    const int start = services::RandomBelow(cells);
    for (int i = 0; i < cells; ++i) {
      const int cell = (start + i) % cells;
      if (row[cell] <= 0) continue;
      model::SetGridMark(model::AvailabilityGrid(model::TeacherRecord(t)), cell / periods, cell % periods, model::kMarkQuestion);
      break;
    }
  }
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  model::RebuildUnitIndex();
}

// The reduction on "?" with every teacher chosen, on the small school's
// complete timetable; its report's counts.
void ReduceQuestionMarks(double seconds, std::uint32_t seed) {
  fixtures::BuildSchool(fixtures::SmallSchool(true));
  model::SetCondition(model::kWordSearchDepth, 5);
  runs::RunHeadlessFor(static_cast<std::uint32_t>(seconds * 1000));
  runs::PlaceChangeUnattended(seed);
  runs::EndHeadlessRun();
  int unplaced = 0;
  for (int u = 1; u <= model::UnitCount(); ++u) unplaced += model::GetUnitPlacementWord(u) == model::kNotPlaced ? 1 : 0;
  services::SeedRandomWith(seed);
  MarkOneClassCellPerTeacher();
  model::SetCondition(model::kWordMaxRemovedPreferences, 0);
  // No timed moving and no change passes: each refill is one pass of the search.
  const auto area = files::RunArea(files::kPreferenceAreaOffset);
  std::fill_n(area.begin(), kTimedFieldsBytes, 0);
  services::WriteU32(area.data() + files::kPreferenceMaskOffset, kQuestionBox);
  using platform::driver::DialogDriver;
  platform::driver::OnDialog("PideIndefPre", [](DialogDriver& d) { d.Click(1); });
  platform::driver::OnDialog("HazSelImpresion", [](DialogDriver& d) {
    d.Click(150);  // "&Todos"
    d.Click(1);
  });
  std::string before = "?";
  std::string after = "?";
  platform::driver::OnDialog("PrefReduc", [&](DialogDriver& d) {
    before = d.Text(kQuestionsBefore);
    after = d.Text(kQuestionsAfter);
    d.Click(1);
  });
  runs::RunHeadlessFor(static_cast<std::uint32_t>(seconds * 1000));
  const Clock::time_point start = Clock::now();
  runs::ReducePreferencesRun();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  runs::EndHeadlessRun();
  std::printf("Intentar reducir preferencias (\"?\", small school, %d units unplaced): classes on \"?\" cells %s -> %s in %.1f s\n",
              unplaced, before.c_str(), after.c_str(), elapsed);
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
  std::printf("Quitar huecos/Indefinido: %d cycles in %.1f s, %.2f cycles/s; teacher gaps %ld -> %ld\n", counter.cycles,
              elapsed, elapsed > 0 ? counter.cycles / elapsed : 0.0, before, TeacherGaps());
  runs::UsePanelSurface(&runs::NullPanelSurface());
  ReduceQuestionMarks(seconds, seed);
  runs::UsePanelSurface(nullptr);
  std::filesystem::remove_all(folder);
  std::fflush(stdout);
  platform::ShutdownApplication();
  return 0;
}
