// Quitar huecos/Indefinido on the large school (60 groups, about 120
// teachers, about 4,000 units) once Poner rápido has placed what it can:
// runs the gap remover without windows for a number of seconds and prints
// the cycles it ran per second with the gaps before and after. Then the
// small school gets a complete timetable from Poner/Cambiar, each teacher
// marks "?" one cell where it teaches, and the reduction of unmet
// preferences runs on "?" for at most as many seconds: the classes on "?"
// cells before and after, and the time it took.
//   gap_removal_bench [--seconds S] [--seed N]
// With a timetable file instead (make_sample --real-secondary writes one),
// Poner/Cambiar places its units after "Borrar horas NO fijas", then
// Quitar huecos runs on the result until its end as a user sees it (see
// GapRunWatch) or for a number of cycles, the random draws of both seeded
// with N:
//   gap_removal_bench --file FILE.tod [--seed N] [--cycles C] [--seconds S]
// prints
//   Poner/Cambiar: <placed>/<units> units placed in <s> s, checksum <hex>
//   Quitar huecos: <how it ended> at cycle <c> in <s> s (last new minimum I
//     at cycle <c> in <s> s); teacher gaps <before> -> <after>, checksum <hex>
// S caps the gap removal's time (default 20 s); the checksum is every
// unit's day, period and rooms after the run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "files/files.h"
#include "files/run_parameter_fields.h"
#include "files/settings_file.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/testing/clock.h"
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
#include "tests/benchmarks/settings_beside.h"
#include "tests/fixtures/placement_checksum.h"
#include "tests/fixtures/school_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRoutineLine = 13;
constexpr int kRoutineColumn = 18;
constexpr int kCycleLine = 15;
constexpr int kCycleColumn = 40;
constexpr int kMinimumOneLine = 17;
constexpr int kMinimumThreeLine = 21;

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

// Follows a run of Quitar huecos on its panel, as the user watching it does,
// and ends it, as the user's Escape would, at its end as the user sees it:
// the first cycle of routine 0 ("0 Quitar huecos") that ends without a new
// minimum of any kind. Routine 0 lets no teacher gain a gap and starts again
// at each new minimum, so that cycle has tried the free cells of every
// teacher and found no move that lowers the gaps: the timetable is at its
// first minimum, and what follows (routines 1 to 4 trading gaps between
// teachers to leave it) lasts as long as the user lets it. With a cycle
// count the run ends when that many cycles are over instead, and in any
// case once the seconds have passed. The panel shows the routine's name,
// the number of the cycle running and the cycle each minimum was found in.
class GapRunWatch final : public runs::PanelSurface {
 public:
  enum class End { kItself, kFirstMinimum, kCycles, kTime };

  GapRunWatch(int cycles, double seconds) : cycles_(cycles), seconds_(seconds), start_(Clock::now()) {}

  int Text(int column, int line, std::string_view text, int, bool) override {
    if (column == kRoutineColumn && line == kRoutineLine) {
      shownRoutine_ = text.empty() ? -1 : text[0] - '0';
    } else if (column == kCycleColumn && line == kCycleLine) {
      CycleBegins(std::atoi(std::string(text).c_str()));
    } else if (column == kCycleColumn && line >= kMinimumOneLine && line <= kMinimumThreeLine) {
      MinimumFound(line, std::atoi(std::string(text).c_str()));
    }
    if (end_ == End::kItself && Seconds() >= seconds_) Stop(End::kTime);
    return column + static_cast<int>(text.size());
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }

  // How the run ended; its last cycle and the seconds to its end.
  End HowItEnded() const { return end_; }
  int EndCycle() const { return end_ == End::kItself ? cycle_ : endCycle_; }
  double EndSeconds() const { return end_ == End::kItself ? Seconds() : endSeconds_; }
  int MinimumOneCycle() const { return minimumOneCycle_; }
  double MinimumOneSeconds() const { return minimumOneSeconds_; }

 private:
  double Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  void CycleBegins(int cycle) {
    if (cycle != cycle_ + 1) return;  // the panel drawn again
    if (end_ == End::kItself && cycles_ > 0 && cycle_ >= cycles_) Stop(End::kCycles);
    if (end_ == End::kItself && cycles_ == 0 && cycle_ > 0 && routine_ == 0 && !minimumInCycle_) Stop(End::kFirstMinimum);
    cycle_ = cycle;
    routine_ = shownRoutine_;
    minimumInCycle_ = false;
  }

  void MinimumFound(int line, int cycle) {
    if (cycle != cycle_ || cycle == 0) return;
    minimumInCycle_ = true;
    if (line != kMinimumOneLine) return;
    minimumOneCycle_ = cycle;
    minimumOneSeconds_ = Seconds();
  }

  // The next poll stops the run.
  void Stop(End end) {
    end_ = end;
    endCycle_ = cycle_;
    endSeconds_ = Seconds();
    runs::RunHeadlessFor(0);
  }

  int cycles_;
  double seconds_;
  Clock::time_point start_;
  int shownRoutine_ = -1;
  int routine_ = -1;
  int cycle_ = 0;
  bool minimumInCycle_ = false;
  int minimumOneCycle_ = 0;
  double minimumOneSeconds_ = 0;
  End end_ = End::kItself;
  int endCycle_ = 0;
  double endSeconds_ = 0;
};

const char* EndText(GapRunWatch::End end) {
  switch (end) {
    case GapRunWatch::End::kFirstMinimum: return "first minimum";
    case GapRunWatch::End::kCycles: return "cycles done";
    case GapRunWatch::End::kTime: return "time up";
    default: return "ended by itself";
  }
}

int PlacedUnits() {
  int placed = 0;
  for (int u = 1; u <= model::UnitCount(); ++u) placed += model::GetUnitPlacementWord(u) != model::kNotPlaced ? 1 : 0;
  return placed;
}

// Poner/Cambiar over every unit of the open timetable after "Borrar horas NO
// fijas".
void PlaceEveryUnit(std::uint32_t seed) {
  setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
  const int before = PlacedUnits();
  runs::UsePanelSurface(&runs::NullPanelSurface());
  platform::driver::ScriptMessageBoxAnswers({});
  runs::RunHeadlessFor(0xFFFFFFFFu);
  const Clock::time_point start = Clock::now();
  runs::PlaceChangeUnattended(seed);
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  runs::EndHeadlessRun();
  std::printf("Poner/Cambiar: %d/%d units placed in %.3f s, checksum %s\n", PlacedUnits() - before,
              model::UnitCount() - before, elapsed, fixtures::PlacementChecksumText().c_str());
}

// Quitar huecos on the placed timetable, as the user starts it with Ctrl+Q
// and "Ninguno" for the result files, until its end (GapRunWatch); the
// minimum I kept. The clock stands still during the run, so that the seed
// alone fixes its draws and no timed setting of the run depends on the
// machine's speed.
void RemoveGapsToEnd(std::uint32_t seed, int cycles, double seconds) {
  const long before = TeacherGaps();
  platform::driver::SetFixedClock(platform::LocalNow(), seed);
  platform::driver::OnDialog("PideTipoHorario0", [](platform::driver::DialogDriver& d) { d.Click(100); });  // "&Min. I"
  runs::RunHeadlessFor(0xFFFFFFFFu);
  GapRunWatch watch(cycles, seconds);
  runs::UsePanelSurface(&watch);
  runs::RemoveGapsRun(1);
  runs::EndHeadlessRun();
  platform::driver::ReleaseFixedClock();
  runs::UsePanelSurface(&runs::NullPanelSurface());
  std::printf("Quitar huecos: %s at cycle %d in %.3f s (last new minimum I at cycle %d in %.3f s); teacher gaps %ld -> %ld, "
              "checksum %s\n",
              EndText(watch.HowItEnded()), watch.EndCycle(), watch.EndSeconds(), watch.MinimumOneCycle(),
              watch.MinimumOneSeconds(), before, TeacherGaps(), fixtures::PlacementChecksumText().c_str());
}

// The large school's two runs above.
void RunOnLargeSchool(double seconds, std::uint32_t seed) {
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
}

struct Options {
  double seconds = 20;
  std::uint32_t seed = 1;
  int cycles = 0;
  std::string file;
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seconds") == 0) o.seconds = std::strtod(argv[i + 1], nullptr);
    if (std::strcmp(argv[i], "--seed") == 0) o.seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    if (std::strcmp(argv[i], "--cycles") == 0) o.cycles = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--file") == 0) o.file = argv[i + 1];
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  int status = 0;
  if (o.file.empty()) {
    bench::StartWithLargeSchool(1, argv);
  } else {
    bench::StartEngine(1, argv);
    if (bench::OpenSettingsBeside(argv[0]) != files::SettingsOpen::Opened) {
      std::fprintf(stderr, "the settings file beside the program cannot be opened\n");
      status = 1;
    } else if (files::LoadDataFile(files::kKindTimetable, o.file) != 1) {
      std::fprintf(stderr, "cannot read %s\n", o.file.c_str());
      status = 1;
    }
  }
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vako_gap_removal_bench";
  std::filesystem::create_directories(folder);
  services::ShellState().currentFilePath = (folder / "colegio").string();
  if (o.file.empty()) {
    RunOnLargeSchool(o.seconds, o.seed);
  } else if (status == 0) {
    PlaceEveryUnit(o.seed);
    RemoveGapsToEnd(o.seed, o.cycles, o.seconds);
  }
  runs::UsePanelSurface(nullptr);
  std::filesystem::remove_all(folder);
  std::fflush(stdout);
  files::CloseSettingsFile();
  platform::ShutdownApplication();
  return status;
}
