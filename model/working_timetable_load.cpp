// The fill of the base tables from the model: the run's own loader when the
// run layer registered one, else the element marks and the unit cells.
#include "model/model.h"
#include "model/working_timetable.h"

namespace model {
namespace {

// Every element row of kinds 1..3 receives the element's marks, negated.
// Room 0 and teacher 0 keep counts, not marks.
void LoadElementMarks(WorkingTimetable& w) {
  const int periods = PeriodsPerDay();
  for (int kind = kGroups; kind <= kTeachers; ++kind) {
    const int first = kind == kGroups ? 0 : 1;
    for (int element = first; element < ElementCountOfKind(kind); ++element) {
      const std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kind, element));
      std::int16_t* row = GetElementTimetableRow(kind, element);
      for (int cell = 0; cell < w.cellsPerWeek; ++cell) {
        row[cell] = static_cast<std::int16_t>(-GetGridMark(grid, cell / periods, cell % periods));
      }
    }
  }
}

void LoadUnitCells(WorkingTimetable& w) {
  for (int unit = 1; unit <= w.units; ++unit) {
    if (IsUnitInvalid(unit)) continue;
    const int cell = CellOfPlacementWord(GetUnitPlacementWord(unit));
    w.base.unitCellTable[unit] = static_cast<std::uint8_t>(cell < w.cellsPerWeek ? cell : kNoCell);
  }
}

}  // namespace

int LoadWorkingTimetable() {
  WorkingTimetable& w = Working();
  if (w.runSetup.loadWorkingTimetable) return w.runSetup.loadWorkingTimetable();
  LoadElementMarks(w);
  LoadUnitCells(w);
  return 0;
}

}  // namespace model
