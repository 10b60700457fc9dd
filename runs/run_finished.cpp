#include "runs/run_finished.h"

#include "generator/generator.h"
#include "model/model.h"
#include "runs/panel_surface.h"
#include "runs/run_panel.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kStrFinishedPlaced = 16942;
constexpr int kStrFinishedUnplaced = 16943;
constexpr int kStrFinishedTime = 16944;
constexpr int kStrFinishedOutside = 16945;   // " - No seleccionadas sin poner: "
constexpr int kStrOutsideUnplaced = 16946;   // "Quedan sin poner unidades no seleccionadas a poner: "
constexpr int kStrOutsideSimple = 16947;     // "Unidades simples sin grupo ... Poner unidades simples sin grupo..."
constexpr int kStrOutsideOthers = 16948;     // "Las demás se eligen en ... Selección a poner"
// Left of the "Cancelar" button's place (column 60), which is erased when
// the button goes.
constexpr int kFinishedColumns = 60;

struct UnitTotals {
  int placed = 0;
  int unplaced = 0;  // of the units the runs are to place
  int outside = 0;   // the other valid units without a cell
  int simple = 0;    // of those, the ones left to "Poner unidades simples sin grupo..."
};

UnitTotals CountValidUnits() {
  UnitTotals totals;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (!model::IsValidUnit(u)) continue;
    if (model::GetUnitPlacementWord(u) != model::kNotPlaced) {
      ++totals.placed;
    } else if (setup::IsUnitToPlace(u)) {
      ++totals.unplaced;
    } else {
      ++totals.outside;
      if (setup::IsLeftToSimpleUnitsCommand(u)) ++totals.simple;
    }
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
  std::string text = services::LoadResString(kStrFinishedPlaced) + std::to_string(totals.placed) +
                     services::LoadResString(kStrFinishedUnplaced) + std::to_string(totals.unplaced);
  if (totals.outside > 0) text += services::LoadResString(kStrFinishedOutside) + std::to_string(totals.outside);
  return text + services::LoadResString(kStrFinishedTime) + ElapsedText();
}

std::string UnplacedOutsideRunText() {
  const UnitTotals totals = CountValidUnits();
  if (totals.outside == 0) return {};
  std::string text = services::LoadResString(kStrOutsideUnplaced) + std::to_string(totals.outside) + ".";
  if (totals.simple > 0) text += "\n" + services::LoadResString(kStrOutsideSimple) + std::to_string(totals.simple) + ".";
  if (totals.outside > totals.simple) text += "\n" + services::LoadResString(kStrOutsideOthers);
  return text;
}

void ShowRunFinished() { DrawItemText(0, kFinishedLine, RunFinishedText(), "", kFinishedColumns, kStyleNormal); }

}  // namespace runs
