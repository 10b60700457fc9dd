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

std::string WithParenthesisNumbers(const std::string& text, int n) {
  std::string out;
  int seen = 0;
  for (const char c : text) {
    out += c;
    if (c != '(' || seen >= 2) continue;
    const unsigned u = static_cast<unsigned>(n);
    out += std::to_string(seen == 0 ? (u & 0xFFFF) : (u >> 16));
    ++seen;
  }
  return out;
}

void ShowTrialStep(TrialRun& run, int step) {
  run.step = step;
  ShowTrialStageOnPanel(run.stage, step);
}

}  // namespace runs
