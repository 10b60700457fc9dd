#include "runs/run_finished.h"

#include "generator/generator.h"
#include "model/model.h"
#include "runs/panel_surface.h"
#include "runs/run_panel.h"
#include "services/message_boxes.h"
#include "services/polling.h"

namespace runs {
namespace {

constexpr int kStrFinishedPlaced = 16942;
constexpr int kStrFinishedUnplaced = 16943;
constexpr int kStrFinishedTime = 16944;
// Left of the "Cancelar" button's place (column 60), which is erased when
// the button goes.
constexpr int kFinishedColumns = 60;

struct UnitTotals {
  int placed = 0;
  int unplaced = 0;
};

UnitTotals CountValidUnits() {
  UnitTotals totals;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (!model::IsValidUnit(u)) continue;
    ++(model::GetUnitPlacementWord(u) != model::kNotPlaced ? totals.placed : totals.unplaced);
  }
  return totals;
}

std::string ElapsedText() {
  const services::ClockFields f =
      services::SplitElapsed(static_cast<int>((services::RunClockNow() - generator::Run().timers[0]) / 1000));
  const std::string letters = services::LoadResString(kStrTimeLetters);
  if (letters.size() < 5) return {};
  return std::to_string(f.hours) + " " + letters.substr(0, 1) + " " + std::to_string(f.minutes) + " " +
         letters.substr(1, 3) + " " + std::to_string(f.seconds) + " " + letters.substr(4, 1);
}

}  // namespace

std::string RunFinishedText() {
  const UnitTotals totals = CountValidUnits();
  return services::LoadResString(kStrFinishedPlaced) + std::to_string(totals.placed) +
         services::LoadResString(kStrFinishedUnplaced) + std::to_string(totals.unplaced) +
         services::LoadResString(kStrFinishedTime) + ElapsedText();
}

void ShowRunFinished() { DrawItemText(0, kFinishedLine, RunFinishedText(), "", kFinishedColumns, kStyleNormal); }

}  // namespace runs
