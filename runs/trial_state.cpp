#include "runs/trial_state.h"

#include "runs/trial_panel.h"

namespace runs {

TrialFrontEnd& TrialDialogs() {
  static TrialFrontEnd dialogs;
  return dialogs;
}

int ShowTrialProblem(const TrialRun& run, TrialProblem problem) {
  problem.messageCode = run.messageCode;
  problem.listKind = run.listKind;
  return TrialDialogs().showProblem(problem);
}

void ShowTrialStep(TrialRun& run, int step) {
  run.step = step;
  ShowTrialStageOnPanel(run.stage, step);
}

}  // namespace runs
