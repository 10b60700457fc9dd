/*
 * Overlays a teacher's scratch row with the units the search stack is still freeing cells for.
 * Each stacked unit with a pending cell is followed along its chain, and the members that have the
 * teacher are written at the periods they would take. The scratch row must be filled beforehand,
 * since only those periods are overwritten.
 */
#include "generator/pending_units.h"

#include "generator/run_state.h"
#include "generator/selection.h"
#include "model/model.h"
#include "model/working/occupancy.h"

namespace generator {
namespace {

// The cell the search is freeing for the unit, or -1.
int PendingCell(int unit) {
  const model::WorkingTimetable& w = model::Working();
  const model::ByteTable& marks = w.placement.searchMarks;
  if (unit <= 0 || static_cast<std::size_t>(unit) >= marks.size()) return -1;
  // A mark at or above the week's cell count means no pending cell.
  return marks[unit] < w.cellsPerWeek ? marks[unit] : -1;
}



}  // namespace

int AddPendingUnitsToTeacherRow(int teacher) {
  const RunState& run = Run();
  model::WorkingTimetable& w = model::Working();
  std::int16_t* row = w.base.teacherScratchRow.data();
  const int periods = model::PeriodsPerDay();
  int written = 0;
  for (int j = 0; j <= run.searchDepth && static_cast<std::size_t>(j) < w.placement.searchUnitPerDepth.size(); ++j) {
    const int unit = w.placement.searchUnitPerDepth[j];
    const int cell = PendingCell(unit);
    if (cell < 0 || CountsOutsideSelection(unit, cell) == 0) continue;
    const int day = cell / periods;
    int period = cell % periods;
    int member = unit;
    // The step limit ends the walk even if the links never lead back to the starting unit.
    for (int step = 0; step < model::kMaxChainUnits; ++step) {
      if (model::SubjectOfTeacherInUnit(teacher, member) >= 0) {
        row[day * periods + period] = static_cast<std::int16_t>(member);
        ++written;
      }
      member = model::NextUnitInChain(member);
      if (member == unit || !model::IsValidUnit(member)) break;
      // The period advances for members without the teacher too, because the next member is sought
      // from it.
      period = model::FindNextFreePeriod(period, day, 1, member);
      if (period < 0) break;
    }
  }
  return written;
}

}  // namespace generator
