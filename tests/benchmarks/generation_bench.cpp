// Poner/Cambiar on a timetable file, as the program would run it after
// "Borrar horas NO fijas", without windows, dialogs or result files:
//   generation_bench FILE.tod [--seed N] [--seconds S] [--set K] [--depth D] [--busy K] [--trace] [--check]
// The run uses the file's run parameter set, or the default set K (1..4) of
// the settings file beside the program as the button "Defecto K" applies
// it; --depth sets the search's "Máxima profundidad" over the file's;
// --busy keeps K more threads spinning for the whole run, as the other
// programs of a loaded desktop would (with taskset, on the same cores).
// Reaching the time limit (default 120 s) stops the run as a confirmed stop
// that keeps the best timetable. --trace prints, before the result, a
// line at each new best count of unplaced units, and the steps per second:
//   <seconds> s: <unplaced> unplaced, <steps> steps
// (the steps are the panel's "Intentos: ", the units the search tried to
// place). Then one line:
//   <placed>/<to place> units[ (<n> by the conditions)], <gaps> teacher gaps, <seconds> s
// then the chains of units (whole, unplaced, partly placed, placed apart),
// and the fingerprint of the final placements (every unit's day, period and
// rooms; equal fingerprints: the same timetable) with the evaluations of a
// unit's possible cells the run did:
//   checksum <8 hex digits>, <evaluations> evaluations
// --check compares every evaluation the placing order takes from its memory
// with a fresh one, and prints after the checksum
//   memory: <answers> answers, <wrong> wrong
// (the fresh evaluations of the checks are not counted above).
// "To place" is every unit of the file left unplaced before the run; when
// the school's conditions leave some to other commands (lone units without
// a group within the lone-unit limit, such as guard duties), the count the
// run itself takes follows in brackets. The result is loaded back through
// the program's own checks and tables: when they refuse it the line is
//   INVALID: <the check's message>
// and the program exits with 3. Every message the run showed (a unit it
// cannot place, tables it could not build) is printed first as
//   message: <text>
// and the first unit the data make impossible, which the run names before
// its search and sets aside to place the others, as
//   impossible: unit <number>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/run_parameter_block.h"
#include "files/settings_file.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "platform/testing/message_boxes.h"
#include "runs/evaluation_memory.h"
#include "runs/panel_surface.h"
#include "runs/place_change_command.h"
#include "runs/run_poll.h"
#include "setup/setup.h"
#include "tests/benchmarks/busy_threads.h"
#include "tests/benchmarks/settings_beside.h"
#include "tests/fixtures/loaded_back.h"
#include "tests/fixtures/placement_checksum.h"

namespace {

constexpr int kRunBuildKind = 2;
constexpr int kRunBuildFlags = 32;
constexpr int kRespectAlways = 3;

struct Options {
  std::string file;
  std::uint32_t seed = 1;
  double seconds = 120;
  int set = 0;
  int depth = 0;  // 0: the file's
  int busy = 0;  // threads spinning beside the run
  bool trace = false;
  bool check = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      o.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
      o.seconds = std::strtod(argv[++i], nullptr);
    } else if (std::strcmp(argv[i], "--set") == 0 && hasValue) {
      o.set = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--depth") == 0 && hasValue) {
      o.depth = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--busy") == 0 && hasValue) {
      o.busy = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--trace") == 0) {
      o.trace = true;
    } else if (std::strcmp(argv[i], "--check") == 0) {
      o.check = true;
    } else if (o.file.empty() && argv[i][0] != '-') {
      o.file = argv[i];
    } else {
      return false;
    }
  }
  return !o.file.empty() && o.seconds > 0 && o.set >= 0 && o.set <= 4 && o.busy >= 0;
}

// The application and the settings file, closed on every way out of main.
struct BenchApplication {
  BenchApplication(int argc, char** argv) { platform::InitApplication(argc, argv); }
  ~BenchApplication() {
    files::CloseSettingsFile();
    platform::ShutdownApplication();
  }
  BenchApplication(const BenchApplication&) = delete;
  BenchApplication& operator=(const BenchApplication&) = delete;
};

bool ApplyDefaultSet(int k) {
  std::array<std::uint8_t, files::kRunParameterSetBytes> set{};
  if (!files::ReadSettings(files::kDefaultRunParametersOffset + files::kRunParameterSetSize * (k - 1), set)) return false;
  std::copy(set.begin(), set.end(), files::RunParameterSet().begin());
  files::SetRunByte(files::RunParameterSet(), files::RunByte::ClearNonFixed, 0);
  model::SetCondition(model::kWordTeacherGapLimitsRespect, k == 1 ? 0 : kRespectAlways);
  return true;
}

constexpr int kInvalidResult = 3;

int PlacedUnits() {
  int placed = 0;
  for (int u = 1; u <= model::UnitCount(); ++u) placed += model::GetUnitPlacementWord(u) != model::kNotPlaced ? 1 : 0;
  return placed;
}

int ValidUnits() {
  int valid = 0;
  for (int u = 1; u <= model::UnitCount(); ++u) valid += model::IsUnitInvalid(u) ? 0 : 1;
  return valid;
}

// What read reports on the run's tables built for the units as they stand;
// -1 when the tables cannot be built.
template <typename Read>
long OnRunTables(Read read) {
  if (model::BuildPlacementTables(kRunBuildKind, kRunBuildFlags) != 0) return -1;
  const long value = read();
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  model::RebuildUnitIndex();
  return value;
}

// The chains of units as the run left them: whole (every unit placed, on one
// day, one after another), not placed at all, partly placed, or placed
// apart (on several days or with a hole between them).
struct ChainCounts {
  int whole = 0;
  int unplaced = 0;
  int partial = 0;
  int apart = 0;
};

// Periods of one day follow one another when only cells without classes
// (a recess) lie between them.
bool FollowOneAnother(int day, std::vector<int> periods) {
  std::sort(periods.begin(), periods.end());
  if (std::adjacent_find(periods.begin(), periods.end()) != periods.end()) return false;
  for (std::size_t i = 1; i < periods.size(); ++i) {
    for (int p = periods[i - 1] + 1; p < periods[i]; ++p) {
      if (!model::IsNoClassCell(day, p)) return false;
    }
  }
  return true;
}

ChainCounts CountChains() {
  ChainCounts counts;
  std::vector<bool> seen(static_cast<std::size_t>(model::UnitCount() + 1), false);
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (seen[u] || model::IsUnitInvalid(u)) continue;
    std::vector<int> members;
    for (int m = u; m != 0 && members.size() <= static_cast<std::size_t>(model::kMaxChainUnits); m = model::NextChainMember(u, m)) {
      members.push_back(m);
      if (m >= 1 && m <= model::UnitCount()) seen[m] = true;
    }
    if (members.size() < 2) continue;
    std::vector<int> periods;
    int day = -1;
    bool oneDay = true;
    for (int m : members) {
      const int word = model::GetUnitPlacementWord(m);
      if (word == model::kNotPlaced) continue;
      if (day >= 0 && model::DayOfPlacement(word) != day) oneDay = false;
      day = model::DayOfPlacement(word);
      periods.push_back(model::PeriodOfPlacement(word));
    }
    if (periods.empty()) {
      ++counts.unplaced;
    } else if (periods.size() < members.size()) {
      ++counts.partial;
    } else {
      ++(oneDay && FollowOneAnother(day, periods) ? counts.whole : counts.apart);
    }
  }
  return counts;
}

// The teachers' gaps of the timetable the units now hold.
long TeacherGaps() {
  return OnRunTables([] {
    generator::TotalTeacherGapsByType(0);
    return static_cast<long>(model::Working().placement.gapScoreboard.byTypeTotal);
  });
}

// The unplaced units the run takes to place.
long UnitsTheRunPlaces() {
  return OnRunTables([] { return static_cast<long>(model::PlacementRunCounts().unitsToPlace); });
}

// The run's progress for --trace, from the start of the run.
struct Trace {
  std::chrono::steady_clock::time_point start;
  int bestShown = -1;
};

Trace& RunTrace() {
  static Trace trace;
  return trace;
}

double SecondsSinceStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - RunTrace().start).count();
}

void TraceNewBest() {
  const runs::PlaceChangeProgress progress = runs::CurrentPlaceChangeProgress();
  if (progress.bestUnplaced == RunTrace().bestShown) return;
  RunTrace().bestShown = progress.bestUnplaced;
  std::printf("%.3f s: %d unplaced, %d steps\n", SecondsSinceStart(), progress.bestUnplaced, progress.steps);
}

// Poner/Cambiar with `busy` threads spinning beside it for the whole run;
// its seconds.
double TimedRun(std::uint32_t seed, int busy) {
  const bench::BusyThreads spinning(busy);
  RunTrace().start = std::chrono::steady_clock::now();
  runs::PlaceChangeUnattended(seed);
  return SecondsSinceStart();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr, "usage: %s FILE.tod [--seed N] [--seconds S] [--set K] [--depth D] [--busy K] [--trace] [--check]\n", argv[0]);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  BenchApplication application(argc, argv);
  platform::driver::InstallTestDriver();
  generator::RegisterEngineServices();
  const files::SettingsOpen settings = bench::OpenSettingsBeside(argv[0]);
  if (settings != files::SettingsOpen::Opened) {
    std::fprintf(stderr, settings == files::SettingsOpen::HeldByOther
                             ? "the settings file beside the program is held by another run\n"
                             : "no settings file beside the program\n");
    return 1;
  }
  if (files::LoadDataFile(files::kKindTimetable, o.file) != 1) {
    std::fprintf(stderr, "cannot read %s\n", o.file.c_str());
    return 1;
  }
  if (o.set > 0 && !ApplyDefaultSet(o.set)) {
    std::fprintf(stderr, "cannot read default set %d\n", o.set);
    return 1;
  }
  if (o.depth > 0) model::SetCondition(model::kWordSearchDepth, o.depth);
  setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
  const long runPlaces = UnitsTheRunPlaces();
  const int placedBefore = PlacedUnits();
  const int toPlace = ValidUnits() - placedBefore;
  runs::UsePanelSurface(&runs::NullPanelSurface());
  platform::driver::ClearShownMessageBoxes();
  runs::RunHeadlessFor(static_cast<std::uint32_t>(o.seconds * 1000), o.trace ? TraceNewBest : nullptr);
  runs::EvaluationMemory::CheckAnswers(o.check);
  const std::uint64_t evaluationsBefore = generator::EvaluationsDone();
  const double seconds = TimedRun(o.seed, o.busy);
  const std::uint64_t evaluations = generator::EvaluationsDone() - evaluationsBefore;
  const long checkEvaluations = runs::EvaluationMemory::CheckEvaluations();
  runs::EndHeadlessRun();
  for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) {
    std::printf("message: %s\n", box.text.c_str());
  }
  if (const int impossible = runs::CurrentPlaceChangeProgress().impossibleUnit; impossible != 0) {
    std::printf("impossible: unit %d\n", impossible);
  }
  if (o.trace) {
    TraceNewBest();
    const int steps = runs::CurrentPlaceChangeProgress().steps;
    std::printf("%d steps, %.0f steps per second\n", steps, steps / seconds);
  }
  const std::string fault = fixtures::LoadBackFault();
  int status = 0;
  if (!fault.empty()) {
    std::printf("INVALID: %s\n", fault.c_str());
    status = kInvalidResult;
  } else {
    const std::string conditions = runPlaces != toPlace ? " (" + std::to_string(runPlaces) + " by the conditions)" : "";
    std::printf("%d/%d units%s, %ld teacher gaps, %.2f s\n", PlacedUnits() - placedBefore, toPlace, conditions.c_str(),
                TeacherGaps(), seconds);
    const ChainCounts chains = CountChains();
    std::printf("chains: %d whole, %d unplaced, %d partly placed, %d placed apart\n", chains.whole, chains.unplaced, chains.partial,
                chains.apart);
    if (chains.apart > 0) status = kInvalidResult;
    std::printf("checksum %s, %llu evaluations\n", fixtures::PlacementChecksumText().c_str(),
                static_cast<unsigned long long>(evaluations - static_cast<std::uint64_t>(checkEvaluations)));
    if (o.check) {
      std::printf("memory: %ld answers, %d wrong\n", runs::EvaluationMemory::AnswersFromMemory(),
                  runs::EvaluationMemory::WrongAnswers());
    }
  }
  std::fflush(stdout);
  return status;
}
