// Times stage "Varios grupos" of "Probar horario" on the large school with
// religion taught per two courses through a multiple group: the groups of
// the two courses are the candidates of the multiple group, whose
// combinations the stage walks. Every finding is answered by going on.
// Prints the time of the stage (median of the rounds) and the findings of
// the last round; gives up after --seconds (default 120) and says so.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/records/trial_settings.h"
#include "model/undo/undo.h"
#include "platform/application.h"
#include "platform/testing/driver.h"
#include "runs/panel_surface.h"
#include "runs/trial_command.h"
#include "runs/trial_state.h"
#include "tests/benchmarks/median.h"
#include "tests/fixtures/school_builder.h"

namespace {

constexpr int kRounds = 3;
constexpr int kGroupsStage = 4;
constexpr int kCycleCells = 1;

int SecondsAllowed(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0) return std::atoi(argv[i + 1]);
  }
  return 120;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::InitApplication(argc, argv);
  platform::driver::InstallTestDriver();
  generator::RegisterEngineServices();
  fixtures::SchoolSize size = fixtures::LargeSchool();
  size.religionCycleCells = kCycleCells;
  const int units = fixtures::BuildSchool(size);
  model::AllocateUndoBuffers();
  runs::UsePanelSurface(&runs::NullPanelSurface());
  const int seconds = SecondsAllowed(argc, argv);
  std::thread([seconds] {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::printf("large school: stage Varios grupos did not end within %d s\n", seconds);
    std::fflush(stdout);
    std::_Exit(2);
  }).detach();
  int findings = 0;
  setup::TrialFrontEnd& dialogs = setup::TrialDialogs();
  dialogs.chooseStages = [](bool*) { return 1; };
  dialogs.showProblem = [&findings](const setup::TrialProblem&) { return ++findings, 0; };
  dialogs.askKeepTimetable = [](int, int) { return false; };
  dialogs.reviewSubjectPreferences = [](int) { return 1; };
  dialogs.showGroupProblem = [&findings](const setup::GroupFinding&) { return ++findings, 0; };
  dialogs.showPreCheckProblem = [&findings](const setup::GroupFinding&) { return ++findings, 0; };
  dialogs.showUnitPreferences = [](int) { return 0; };
  model::SetCondition(model::kWordSearchDepth, 4);
  const std::vector<double> ms = bench::TimeRounds(kRounds, [&] {
    findings = 0;
    model::SetTrialResumePoint(kGroupsStage, 0);
    model::SetTrialOptionWord(1 << (kGroupsStage + 7));
    runs::RunTrialPlacement();
  });
  std::printf("large school with religion per two courses: %d units; stage Varios grupos: %.1f ms (median of %d "
              "rounds), %d findings\n",
              units, bench::Median(ms), kRounds, findings);
  platform::ShutdownApplication();
  return 0;
}
