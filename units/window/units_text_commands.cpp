// "Importar...", "Exportar..." and "Grabar unidades selección..." of the
// units window: the units as comma-separated text, one line per unit; and the timetables exported by
// the administration systems read into units.
#include "files/files.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "units/selection/related_records_saving.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kUndoImportUnits = 107;
constexpr int kOpenFileMode = 0;
constexpr int kSaveFileAsMode = 3;
constexpr int kSenecaSystem = 0;
constexpr int kItacaSystem = 5;
constexpr int kSavedUnitsListKind = 6;

}  // namespace

void ImportUnitsText(int) {
  model::TakeUndoSnapshot(kUndoImportUnits, 0);
  if (files::ChooseDataFile(UnitsWindow().window, files::kKindUnitsText, kOpenFileMode) == 1) ReapplyUnitSelection();
}

// A reading that was not kept has put the units back: the selection follows
// them either way.
void ImportSenecaTimetableFile(int) {
  interchange::ImportTimetableFile(UnitsWindow().window, kSenecaSystem);
  ReapplyUnitSelection();
}

void ImportItacaTimetableFile(int) {
  interchange::ImportTimetableFile(UnitsWindow().window, kItacaSystem);
  ReapplyUnitSelection();
}

void ExportUnitsText(int) {
  ParkUnitsSelection();
  files::ChooseDataFile(UnitsWindow().window, files::kKindUnitsText, kSaveFileAsMode);
}

// "Grabar unidades selección...": the listed units with the units tied to
// them.
void SaveListedUnitsCommand(int) {
  ParkUnitsSelection();
  SaveRecordsWithRelated(UnitsWindow().window, kSavedUnitsListKind, model::UnitsOfParkedSelection());
}

}  // namespace units
