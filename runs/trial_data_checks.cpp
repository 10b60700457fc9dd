#include "runs/trial_data_checks.h"

#include "model/model.h"
#include "runs/trial_panel.h"
#include "setup/trial_check_titles.h"

namespace runs {
namespace {

constexpr int kStaggeringTableOffset = 512;
constexpr int kStaggeringRow = 8;
constexpr int kCellTypeBytesOffset = 9946;
constexpr int kCellTypeCountsOffset = 10202;
constexpr int kBreakMinutes = 10;

bool Free(int group, int day, int period) {
  return model::GetGridMark(model::AvailabilityGrid(model::GroupRecord(group)), day, period) == 0;
}

}  // namespace

int RunTrialChecks(TrialRun& run, int count, const std::function<int(int)>& check) {
  for (int k = run.resumeStep; k < count; ++k) {
    ShowTrialStep(run, k);
    if (check(k) < 0) return kTrialStop;
  }
  return kTrialGoOn;
}

int ReportTrialFinding(TrialRun& run, int messageCode, int textId, int listMode, char substitute) {
  run.messageCode = messageCode;
  setup::TrialProblem problem;
  problem.titleId = setup::TrialCheckTitleId(run.stage, run.step);
  problem.textId = textId;
  problem.listMode = listMode;
  problem.substitute = substitute;
  return ShowTrialProblem(run, problem) < 0 ? kTrialStop : kTrialGoOn;
}

// Classes of the type may be given at any period on every day.
bool IsStaggeringTypeUndefined(int type) {
  const int periods = model::PeriodsPerDay();
  const int days = model::DayCount();
  for (int p = 0; p < periods; ++p) {
    const std::uint8_t* row = Block() + kStaggeringTableOffset + kStaggeringRow * p;
    if (row[type] < days) return false;
    if (p + 1 < periods && row[kStaggeringRow + type] == 0) return false;
  }
  return true;
}

// The type's count is not below the number of cells of the type.
bool IsCellTypeUndefined(int type) {
  int cells = 0;
  for (int c = 0; c < model::CellsPerWeek(); ++c) cells += (Block()[kCellTypeBytesOffset + c] >> (type / 2)) & 1;
  return Block()[kCellTypeCountsOffset + type] >= cells;
}

bool HasRecessPeriod() {
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (model::IsNoClassPeriod(p)) return true;
  }
  return false;
}

// A group free in two periods of one shift whose times lie more than ten
// minutes apart: from the shift's second period on, its first free period
// and any later one.
bool HasGroupBreakInterval() {
  const int periods = model::PeriodsPerDay();
  const int afternoon = model::DayTables().dayHalfCount >= 2 ? model::DayTables().firstAfternoonPeriod - 1 : periods;
  const int shifts[][2] = {{0, afternoon}, {afternoon, periods}};
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    if (model::IsFictitiousElement(model::kGroups, g) != 0) continue;
    for (int d = 0; d < model::DayCount(); ++d) {
      for (const auto& shift : shifts) {
        int first = -1;
        for (int p = shift[0] + 1; p < shift[1]; ++p) {
          if (!Free(g, d, p)) continue;
          if (first < 0) {
            first = p;
          } else if (model::PeriodHasTimeRange(first) && model::PeriodHasTimeRange(p) &&
                     model::PeriodStartMinute(p) - model::PeriodEndMinute(first) > kBreakMinutes) {
            return true;
          }
        }
      }
    }
  }
  return false;
}

}  // namespace runs
