#include "runs/run_finished.h"

#include <algorithm>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/panel_surface.h"
#include "runs/run_panel.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kStrFinishedPlaced = 16942;    // "Terminado - Unidades puestas: "
constexpr int kStrFinishedUnplaced = 16943;  // "Sin poner: "
constexpr int kStrFinishedTime = 16944;      // "Tiempo: "
constexpr int kStrFinishedOutside = 16945;   // "No seleccionadas sin poner: "
constexpr int kStrOutsideUnplaced = 16946;   // "Quedan sin poner unidades no seleccionadas a poner: "
constexpr int kStrOutsideSimple = 16947;     // "Se ponen con ... las unidades simples sin grupo (guardias, reuniones): "
constexpr int kStrOutsideOthers = 16948;     // "Las demás se eligen en ... Selección a poner"
constexpr int kStrFinishedSimple = 16952;    // "Se ponen con ... "Poner unidades simples sin grupo...": "
constexpr int kStrFinishedOthers = 16953;    // "Las demás se eligen en ... "Selección a poner": "
constexpr const char* kPartSeparator = " - ";
// Beside the "Cancelar" button's place (columns 60 on, lines 25 to 27),
// which is erased when the button goes; below it the panel's whole width.
constexpr int kBesideButtonColumns = 60;
constexpr int kLastLineBesideButton = 27;
// Below the unit line (28), the teacher (30) and the previous run's time (32).
constexpr int kFirstLineBelowPanel = 34;
constexpr int kLineStep = 2;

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

std::string Labelled(int id, int value) { return services::LoadResString(id) + std::to_string(value); }

// The parts of the finished text in two groups, each starting a line: the
// run's own counts and time, then what stays unplaced outside its selection.
std::vector<std::vector<std::string>> FinishedParts() {
  const UnitTotals totals = CountValidUnits();
  std::vector<std::vector<std::string>> groups{{Labelled(kStrFinishedPlaced, totals.placed),
                                                Labelled(kStrFinishedUnplaced, totals.unplaced),
                                                services::LoadResString(kStrFinishedTime) + ElapsedText()}};
  if (totals.outside == 0) return groups;
  std::vector<std::string>& outside = groups.emplace_back();
  outside.push_back(Labelled(kStrFinishedOutside, totals.outside));
  if (totals.simple > 0) outside.push_back(Labelled(kStrFinishedSimple, totals.simple));
  if (totals.outside > totals.simple) outside.push_back(Labelled(kStrFinishedOthers, totals.outside - totals.simple));
  return groups;
}

// The columns a line of the panel may fill: an item keeps clear of its last
// column.
int LineColumns(int line) {
  const int columns = line <= kLastLineBesideButton ? kBesideButtonColumns : std::max(Panel().Columns(), kBesideButtonColumns);
  return columns - 1;
}

}  // namespace

int FinishedLine(int index) { return index == 0 ? kFinishedLine : kFirstLineBelowPanel + (index - 1) * kLineStep; }

std::vector<std::string> RunFinishedLines() {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& group : FinishedParts()) {
    bool groupStarted = false;
    for (const std::string& part : group) {
      const bool noLineLeft = static_cast<int>(lines.size()) == kFinishedLines;
      if (groupStarted || noLineLeft) {
        const std::string joined = lines.back() + kPartSeparator + part;
        const int line = FinishedLine(static_cast<int>(lines.size()) - 1);
        if (noLineLeft || Panel().TextColumns(joined) <= LineColumns(line)) {
          lines.back() = joined;
          continue;
        }
      }
      lines.push_back(part);
      groupStarted = true;
    }
  }
  return lines;
}

std::string UnplacedOutsideRunText() {
  const UnitTotals totals = CountValidUnits();
  if (totals.outside == 0) return {};
  std::string text = services::LoadResString(kStrOutsideUnplaced) + std::to_string(totals.outside) + ".";
  if (totals.simple > 0) text += "\n" + services::LoadResString(kStrOutsideSimple) + std::to_string(totals.simple) + ".";
  if (totals.outside > totals.simple) text += "\n" + services::LoadResString(kStrOutsideOthers);
  return text;
}

void ShowRunFinished() {
  const std::vector<std::string> lines = RunFinishedLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int line = FinishedLine(static_cast<int>(i));
    DrawClearedText(0, line, lines[i], LineColumns(line) + 1);
  }
}

}  // namespace runs
