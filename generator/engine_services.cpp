/*
 * Fills the model's table of engine callbacks, through which model code reaches the generator;
 * registration has to come before the first use of a callback.
 */
#include "generator/engine_services.h"

#include "generator/possible_cells.h"
#include "generator/remove_unit.h"
#include "generator/teacher_day_conditions.h"
#include "generator/timetable_snapshots.h"
#include "model/model.h"
#include "model/working/generation_prep.h"

namespace generator {

void RegisterEngineServices() {
  model::EngineServices& e = model::Engine();
  e.removeUnit = [](int unit) { RemoveUnit(unit); };
  e.evaluatePossibleSlots = [](int unit, std::uint8_t* codes) {
    // The week length is read on each call, not at registration, so a later change to it is
    // followed.
    EvaluatePossibleSlots(unit, codes, model::kNoCell, 0, model::Working().cellsPerWeek, kLevelAllCells, 0, nullptr);
  };
  e.saveTimetableSnapshot = SaveTimetableSnapshot;
  e.restoreTimetableSnapshot = RestoreTimetableSnapshot;
  e.countTeacherDayMisses = [](int teacher) { return CountTeacherDayMisses(teacher, nullptr); };
}

}  // namespace generator
