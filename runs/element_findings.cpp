/*
 * Turns a finding about one group, room or teacher into either a message or the unit-preference
 * window. ReportElementFinding lets the analysis choose: no result leads to the message, any other
 * to the window. The flag in the run state is shared by the window paths, so the window opens once
 * until that flag is reset elsewhere.
 */
#include "runs/element_findings.h"

#include "model/model.h"
#include "platform/text1252.h"
#include "runs/run_shorthands.h"
#include "runs/trial_panel.h"
#include "services/message_boxes.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kStrFindingBase = 15400;
constexpr int kStrPositionPrefix = 15414;
constexpr int kFirstPositionFinding = 15;
constexpr int kLastPositionFinding = 19;
constexpr int kAnyCode = 0;

}  // namespace

int ShowUnitPreferencesOnce(TrialRun& run, int kind) {
  if (run.unitPreferencesShown) return kTrialGoOn;
  // Set before the window opens, so it counts as shown even when the user stops there.
  run.unitPreferencesShown = true;
  return setup::TrialDialogs().showUnitPreferences(kind) != 0 ? kTrialStop : kTrialGoOn;
}

std::string ElementFindingTitle(int kind, int element) {
  char description[400] = {};
  model::DescribeElement(element, kind, description);
  const model::ConstRecord r = model::ElementRecordAt(kind, element);
  // Takes exactly kAbbreviationLength bytes, whatever they hold, so any padding stays in the
  // title.
  const std::string abbreviation(reinterpret_cast<const char*>(model::Abbreviation(r)), model::kAbbreviationLength);
  return Text(kStrElementOfKind + kind) + platform::Utf8From1252(abbreviation) + ":" +
         platform::Utf8From1252(description);
}

int ShowElementFinding(TrialRun& run, int kind, int element, int code, int number) {
  setup::TrialProblem problem;
  problem.title = ElementFindingTitle(kind, element);
  std::string text = Text(kStrFindingBase + code);
  // Code 16, for example, gives string 15414 followed by string 15416.
  if (code >= kFirstPositionFinding && code <= kLastPositionFinding) text = Text(kStrPositionPrefix) + text;
  problem.text = number != 0 ? setup::WithParenthesisNumbers(text, number) : text;
  problem.listMode = setup::kListValue;
  run.inHandStep = run.step;
  return ShowTrialProblem(run, problem) < 0 ? kTrialStop : kTrialGoOn;
}

int ReportElementFinding(TrialRun& run, int kind, int element, int analysisCode, int mode, int code, int number) {
  if (setup::AnalyseElementUnitPreferences(kind, element, nullptr, nullptr, mode, analysisCode) == 0) {
    return ShowElementFinding(run, kind, element, code, number);
  }
  return ShowUnitPreferencesOnce(run, kind);
}

int OfferUnitPreferences(TrialRun& run, int kind, int element, int mode) {
  // Tested before the analysis, which would be wasted once the window has been shown.
  if (run.unitPreferencesShown) return kTrialGoOn;
  if (setup::AnalyseElementUnitPreferences(kind, element, nullptr, nullptr, mode, kAnyCode) == 0) return kTrialGoOn;
  return ShowUnitPreferencesOnce(run, kind);
}

}  // namespace runs
