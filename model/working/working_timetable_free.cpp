// The state of the working timetable, its row access and the freeing of both
// halves.
#include "model/lists/criteria.h"
#include "model/records/element_totals.h"
#include "model/model.h"
#include "model/working/working_timetable.h"

namespace model {

// A namespace object for the inline accessor, constructed first as the
// model state is (model_state.cpp).
WorkingTimetable detail::workingTimetable __attribute__((init_priority(101)));

std::uint8_t* TeacherTypeCells(int teacher) {
  BaseTables& t = Working().base;
  if (teacher < 0 || static_cast<std::size_t>(teacher) >= t.teacherTypeRow.size() || t.teacherTypeRow[teacher] < 0) {
    return nullptr;
  }
  return t.teacherTypeCells.data() + static_cast<std::size_t>(t.teacherTypeRow[teacher]) * Working().cellsPerWeek;
}

std::uint8_t* GroupType6Cells(int group) {
  BaseTables& t = Working().base;
  if (group < 0 || static_cast<std::size_t>(group) >= t.groupType6Row.size() || t.groupType6Row[group] < 0) {
    return nullptr;
  }
  return t.groupType6Cells.data() + static_cast<std::size_t>(t.groupType6Row[group]) * Working().cellsPerWeek;
}

bool IsWorkingTimetableBuilt() { return !Working().base.unitCellTable.empty(); }

void FreeBaseTables(bool alsoUnitOffsets) {
  WorkingTimetable& w = Working();
  if (alsoUnitOffsets) {
    ListOffsetTables& offsets = Model().offsets;
    offsets.unitEntries = {};
    offsets.unitRelations = {};
    FreeSelectionElementCounts();
  }
  w.base = BaseTables{};
  FreeElementIndexTables();
  w.ringCount = 0;
  Model().workingUnitCells = nullptr;
  Model().workingUnitCellCount = 0;
}

void FreePlacementTables() { Working().placement = PlacementTables{}; }

}  // namespace model
