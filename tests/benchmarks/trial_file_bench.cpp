// "Probar horario" on a timetable file, from its first stage, as the program
// runs it, without windows, going on at every question and finding:
//   trial_file_bench FILE.tod [--seed N] [--rounds R] [--all]
// The stages and placing options are the file's own; --all selects every
// stage and every placing option. Every finding is answered by going on and
// the timetable found is not kept. Prints the option word, the time of a
// round (median, least and most), the findings and evaluations of the last
// round with the stage and step where the trial stopped, and every message
// box shown; each round starts from the same seed, so every round makes the
// same choices.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/settings_file.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/trial_settings.h"
#include "model/undo/undo.h"
#include "platform/application.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/driver.h"
#include "platform/testing/message_boxes.h"
#include "runs/panel_surface.h"
#include "runs/trial_command.h"
#include "runs/trial_state.h"
#include "services/random.h"
#include "tests/benchmarks/median.h"
#include "tests/benchmarks/settings_beside.h"

namespace {

constexpr int kEveryStageAndOption = 0x7FFFFFFF;
// Every question of a round ("¿Continuar?") is answered yes, and the
// dialogs the checks open to review the data are accepted as they stand.
constexpr int kQuestionsAnswered = 100000;
constexpr int kDialogsAccepted = 1000;
constexpr int kOk = 1;
const char* const kReviewDialogs[] = {"ElijaPrefRec"};

void AcceptReviewDialogs() {
  platform::driver::ClearDialogScripts();
  for (const char* name : kReviewDialogs) {
    for (int i = 0; i < kDialogsAccepted; ++i) {
      platform::driver::OnDialog(name, [](platform::driver::DialogDriver& d) {
        d.Focus(kOk);
        d.Click(kOk);
      });
    }
  }
}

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
  setup::TrialFrontEnd& dialogs = setup::TrialDialogs();
  dialogs.chooseStages = [](bool*) { return 1; };
  dialogs.showProblem = [&findings](const setup::TrialProblem&) { return ++findings, 0; };
  dialogs.askKeepTimetable = [](int, int) { return false; };
  dialogs.reviewSubjectPreferences = [](int) { return 1; };
  dialogs.showGroupProblem = [&findings](const setup::GroupFinding&) { return ++findings, 0; };
  dialogs.showPreCheckProblem = [&findings](const setup::GroupFinding&) { return ++findings, 0; };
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
  if (bench::OpenSettingsBeside(argv[0]) != files::SettingsOpen::Opened) {
    std::fprintf(stderr, "no settings file beside the program, or another run holds it\n");
    platform::ShutdownApplication();
    return 1;
  }
  if (files::LoadDataFile(files::kKindTimetable, o.file) != 1) {
    std::fprintf(stderr, "cannot read %s\n", o.file.c_str());
    files::CloseSettingsFile();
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
    platform::driver::ClearShownMessageBoxes();
    AcceptReviewDialogs();
    platform::driver::ScriptMessageBoxAnswers(std::vector<int>(kQuestionsAnswered, platform::kAnswerYes));
    services::SeedRandomWith(o.seed);
    model::SetTrialResumePoint(model::kFirstTrialStage, 0);
    const std::uint64_t before = generator::EvaluationsDone();
    runs::RunTrialPlacement();
    evaluations = generator::EvaluationsDone() - before;
  });
  bench::PrintMedian(o.file.c_str(), ms);
  std::printf("%d findings, %llu evaluations, stopped at stage %d step %d\n", findings,
              static_cast<unsigned long long>(evaluations), model::TrialResumeStage(), model::TrialResumeStep());
  for (const platform::MessageBoxSpec& box : platform::driver::ShownMessageBoxes()) {
    std::printf("message: %s\n", box.text.c_str());
  }
  for (const std::string& dialog : platform::driver::UnscriptedDialogs()) std::printf("dialog cancelled: %s\n", dialog.c_str());
  files::CloseSettingsFile();
  platform::ShutdownApplication();
  return 0;
}
