// "Probar horario" on a timetable file, from its first stage, as the program
// runs it, without windows:
//   trial_file_bench FILE.tod [--seed N] [--rounds R] [--all]
// The stages and placing options are the file's own; --all selects every
// stage and every placing option. Every finding is answered by going on and
// the timetable found is not kept. Prints the option word, the time of a
// round (median, least and most) and the findings and evaluations of the
// last round; each round starts from the same seed, so every round makes
// the same choices.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/files.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/trial_settings.h"
#include "model/undo/undo.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "runs/panel_surface.h"
#include "runs/trial_command.h"
#include "runs/trial_state.h"
#include "services/random.h"
#include "tests/benchmarks/median.h"

namespace {

constexpr int kEveryStageAndOption = 0x7FFFFFFF;

struct Options {
  std::string file;
  std::uint32_t seed = 1;
  int rounds = 3;
  bool all = false;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      o.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (std::strcmp(argv[i], "--rounds") == 0 && hasValue) {
      o.rounds = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--all") == 0) {
      o.all = true;
    } else if (argv[i][0] != '-' && o.file.empty()) {
      o.file = argv[i];
    } else {
      return false;
    }
  }
  return !o.file.empty();
}

// Answers every dialog of the trial by going on; counts the findings.
void GoOnAtEveryFinding(int& findings) {
  runs::TrialFrontEnd& dialogs = runs::TrialDialogs();
  dialogs.chooseStages = [](bool*) { return 1; };
  dialogs.showProblem = [&findings](const runs::TrialProblem&) { return ++findings, 0; };
  dialogs.askKeepTimetable = [](const std::string&) { return false; };
  dialogs.reviewSubjectPreferences = [](int) { return 1; };
  dialogs.showGroupProblem = [&findings](const runs::GroupFinding&) { return ++findings, 0; };
  dialogs.showPreCheckProblem = [&findings](const runs::GroupFinding&) { return ++findings, 0; };
  dialogs.showUnitPreferences = [](int) { return 0; };
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr, "usage: %s FILE.tod [--seed N] [--rounds R] [--all]\n", argv[0]);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  generator::RegisterEngineServices();
  if (files::LoadDataFile(files::kKindTimetable, o.file) != 1) {
    std::fprintf(stderr, "cannot read %s\n", o.file.c_str());
    platform::ShutdownApplication();
    return 1;
  }
  model::AllocateUndoBuffers();
  runs::UsePanelSurface(&runs::NullPanelSurface());
  if (o.all) model::SetTrialOptionWord(kEveryStageAndOption);
  std::printf("stage options %08x\n", static_cast<unsigned>(model::TrialOptionWord()));
  int findings = 0;
  GoOnAtEveryFinding(findings);
  std::uint64_t evaluations = 0;
  const std::vector<double> ms = bench::TimeRounds(o.rounds, [&] {
    findings = 0;
    services::SeedRandomWith(o.seed);
    model::SetTrialResumePoint(model::kFirstTrialStage, 0);
    const std::uint64_t before = generator::EvaluationsDone();
    runs::RunTrialPlacement();
    evaluations = generator::EvaluationsDone() - before;
  });
  bench::PrintMedian(o.file.c_str(), ms);
  std::printf("%d findings, %llu evaluations\n", findings, static_cast<unsigned long long>(evaluations));
  platform::ShutdownApplication();
  return 0;
}
