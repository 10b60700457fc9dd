// "Importar..." and "Exportar..." of the units window: the units as
// comma-separated text, one line per unit.
#include "files/files.h"
#include "model/model.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kUndoImportUnits = 107;
constexpr int kOpenFileMode = 0;
constexpr int kSaveFileAsMode = 3;

}  // namespace

void ImportUnitsText(int) {
  model::TakeUndoSnapshot(kUndoImportUnits, 0);
  if (files::ChooseDataFile(UnitsWindow().window, files::kKindUnitsText, kOpenFileMode) == 1) ReapplyUnitSelection();
}

void ExportUnitsText(int) {
  ParkUnitsSelection();
  files::ChooseDataFile(UnitsWindow().window, files::kKindUnitsText, kSaveFileAsMode);
}

}  // namespace units
