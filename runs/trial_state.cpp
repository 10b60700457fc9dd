/*
 * Passes findings on to the set-up dialogs and the step in hand to the panel, filling both from
 * the run's fields.
 */
#include "runs/trial_state.h"

#include "runs/trial_panel.h"

namespace runs {

int ShowTrialProblem(const TrialRun& run, setup::TrialProblem problem) {
  problem.messageCode = run.messageCode;
  problem.listKind = run.listKind;
  return setup::TrialDialogs().showProblem(problem);
}

void ShowTrialStep(TrialRun& run, int step) {
  run.step = step;
  ShowTrialStageOnPanel(run.stage, step);
}

}  // namespace runs
