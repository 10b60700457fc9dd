// The stages of "Probar horario" that look at the units themselves: the
// units without any possible cell on the start state, and the clusters of
// related units, each placed alone on the start state.
#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/impossible_units.h"
#include "runs/run_shorthands.h"
#include "runs/trial_panel.h"
#include "runs/trial_placement.h"
#include "runs/trial_stages.h"
#include "services/message_boxes.h"

namespace runs {
namespace {

constexpr std::uint8_t kListedUnit = 2;
constexpr int kImpossibleMessageCode = 5124;
constexpr int kStrTryInEditor = 16030;
constexpr int kStrClusterTitle = 17419;
constexpr int kStrLeaveSelected = 17420;

setup::TrialProblem ListedUnitsProblem(const TrialRun& run) {
  setup::TrialProblem problem;
  problem.listMode = setup::kListMarked;
  // Index 0 is no unit, so the walk starts at 1; the units come out in rising order, and those
  // marked 1 are left out.
  for (std::size_t u = 1; u < run.unitMarks.size(); ++u) {
    if (run.unitMarks[u] == kListedUnit) problem.units.push_back(static_cast<int>(u));
  }
  return problem;
}

// Every unit of the cluster is listed and marked processed.
int ReportCluster(TrialRun& run, int cluster, int position) {
  model::WordTable& numbers = model::Working().base.unitClusterNumbers;
  std::fill(run.unitMarks.begin(), run.unitMarks.end(), 0);
  for (std::size_t u = 1; u < numbers.size() && u < run.unitMarks.size(); ++u) {
    // Both signs are matched because TryUnitClusters has already negated the members up to the one
    // that failed. For cluster 3, units numbered 3 and -3 are all listed and all end as -3.
    if (numbers[u] != cluster && numbers[u] != -cluster) continue;
    numbers[u] = static_cast<std::int16_t>(-cluster);
    run.unitMarks[u] = kListedUnit;
  }
  setup::TrialProblem problem = ListedUnitsProblem(run);
  problem.title = services::LoadResString(kStrClusterTitle) + std::to_string(position + 1);
  problem.text = services::LoadResString(kStrLeaveSelected) + services::LoadResString(kStrTryInEditor);
  run.inHandStep = position;
  if (ShowTrialProblem(run, problem) < 0) return kTrialStop;
  run.messageCode = kClusterMessageCode;
  return kTrialGoOn;
}

}  // namespace

int FindImpossibleUnits(TrialRun& run) {
  // The stage has a single step, so a resume point above 0 means it is already done; the point is
  // cleared so that the next stage starts at its beginning.
  if (run.resumeStep > 0) {
    run.resumeStep = 0;
    return kTrialGoOn;
  }
  ShowTrialStep(run, 0);
  generator::RunState& state = generator::Run();
  state.placingLevel = kFinalAttempt;
  state.placingPhase = 1;
  generator::ResetChangeSearch();
  std::fill(run.unitMarks.begin(), run.unitMarks.end(), 0);
  std::vector<bool> visited(static_cast<std::size_t>(LastPosition() + 1), false);
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(model::Working().cellsPerWeek));
  bool any = false;
  for (int position = state.firstPending; position <= LastPosition(); ++position) {
    const int u = UnitAt(position);
    // The upper bound keeps u inside visited, which has LastPosition() + 1 entries. A unit met
    // again at a later position is not tested twice.
    if (u <= 0 || u > LastPosition() || visited[u]) continue;
    visited[u] = true;
    if (IsPlaced(u) || ChainHasPossibleCell(u, codes)) continue;
    run.unitMarks[u] = kListedUnit;
    any = true;
  }
  run.resumeStep = 0;
  if (!any) return kTrialGoOn;
  run.messageCode = kImpossibleMessageCode;
  setup::TrialProblem problem = ListedUnitsProblem(run);
  problem.titleId = kStrImpossibleUnits;
  problem.textId = kStrTryInEditor;
  return ShowTrialProblem(run, problem) < 0 ? kTrialStop : kTrialGoOn;
}

// Walks the placement order and treats a cluster at the position of its first member. The sign of
// a cluster number records progress: positive is still to do, negative is done. Each cluster tried
// starts from the start snapshot, so what was placed for one cluster does not hinder the next.
int TryUnitClusters(TrialRun& run) {
  run.state = kTrialPlacing;
  model::NumberUnitClusters();
  model::WordTable& numbers = model::Working().base.unitClusterNumbers;
  for (int p = 1; p <= LastPosition(); ++p) {
    const int u = UnitAt(p);
    const int c = model::UnitClusterNumber(u);
    if (model::IsUnitInvalid(u) != 0 || c <= 0) continue;
    // Clusters before the resume point are still negated below, only not placed. With resumeStep
    // 10 and a cluster at positions 4 and 12, position 4 negates both members, so position 12 does
    // not try the cluster again.
    const bool tried = p >= run.resumeStep;
    if (tried) {
      ShowTrialStep(run, p);
      generator::RestoreTimetableSnapshot(kStartSnapshot);
    }
    for (int j = p; j <= LastPosition(); ++j) {
      const int w = UnitAt(j);
      if (model::UnitClusterNumber(w) != c) continue;
      numbers[w] = static_cast<std::int16_t>(-c);
      // A unit can already stand in a cell here, for instance when an earlier member's chain
      // brought it along.
      if (!tried || (model::UnitRunFlagsInWorkingTimetable(w) & model::kRunInRun) == 0 || IsPlaced(w)) continue;
      if (TrialPlaceUnitChain(w) != 0) continue;
      if (ReportCluster(run, c, p) == kTrialStop) return kTrialStop;
      // One failure settles the cluster. ReportCluster has negated the remaining members, so the
      // outer loop passes over them.
      break;
    }
  }
  run.resumeStep = 0;
  return kTrialGoOn;
}

}  // namespace runs
