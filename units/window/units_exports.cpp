// The exports of the units window's "Archivo" menu: the field export and the
// general export of the listed units' classes, and the exports of the
// listed units to the school-administration systems.
#include "units/window/units_exports.h"

#include "interchange/timetable_exports.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kFirstFieldExportCommand = 1061;  // "Formato DBF...", "Formato SDF...", "Formato DEL..."

// The system of each export command of this window.
int ExportSystemOf(int id) {
  switch (id) {
    case 1086: return 0;
    case 1089: return 1;
    case 1092: return 2;
    case 1136: return 3;
    case 1173: return 4;
    case 1834: return 5;
    default: return -1;
  }
}

}  // namespace

void ExportListedUnitFields(int id) { interchange::ExportDataCommand(UnitsWindow().window, id - kFirstFieldExportCommand, false); }

void ExportListedUnitClasses(int) { interchange::ExportAllDataCommand(UnitsWindow().window, false); }

void ExportListedUnitsToSystem(int id) { interchange::ExportToAdministrationSystem(ExportSystemOf(id), UnitsWindow().window, false); }

}  // namespace units
