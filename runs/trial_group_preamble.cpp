// Before the group stages of "Probar horario": each ordinary group whose
// own data already show more classes than available cells is reported with
// the numbers of its data check.
#include "model/model.h"
#include "runs/element_findings.h"
#include "runs/trial_stages.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kMoreClassesThanCells = 1;

}  // namespace

int ReportGroupsBeyondTheirCells(TrialRun& run) {
  run.listKind = model::kGroups;
  for (int p = 0; p < model::ElementCountOfKind(model::kGroups); ++p) {
    const int g = model::ElementAtOrderPosition(model::kGroups, p);
    if (model::IsMultipleGroup(g) != 0) continue;
    int values = 0;
    const int found = setup::AnalyseElementUnitPreferences(model::kGroups, g, nullptr, &values, setup::kAnalysePlain,
                                                           kMoreClassesThanCells);
    if (found == kMoreClassesThanCells &&
        ShowElementFinding(run, model::kGroups, g, kMoreClassesThanCells, values) == kTrialStop) {
      return kTrialStop;
    }
  }
  return kTrialGoOn;
}

}  // namespace runs
