/*
 * Turns the findings of the tests into code bits in the evaluation's cell array and, where a cell
 * has a price, into the displacement lists and weights of the placement tables. Codes are OR-ed
 * in, so marks of several tests add up in a cell. Whole-week marks pass through Mark or
 * MarkWeighted, which apply the selected-cells rule; Displace and NeedCapacity write without it.
 */
#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/evaluation.h"
#include "generator/run_state.h"
#include "generator/selection.h"
#include "model/model.h"

namespace generator {
namespace {

bool MayBeDisplaced(const Evaluation& e, int occupant) {
  if (IsUnitKept(occupant)) return false;
  if ((e.options & kOptionKeepStepUnplaced) && IsChainUnplacedAtStepStart(occupant)) return false;
  return !((e.options & kOptionKeepProtected) && (UnitPlacingFlags(occupant) & 0x80));
}

}  // namespace

void Displace(Evaluation& e, int cell, int occupant, int code) {
  if (!MayBeDisplaced(e, occupant)) {
    Refuse(e, cell);
    return;
  }
  e.codes[cell] |= static_cast<std::uint8_t>(code);
  std::uint16_t* list = Placement().cellDisplacementList.data() + cell * model::kDisplacementSlots;
  for (int i = 0; i < model::kDisplacementSlots; ++i) {
    // A unit met twice at the cell returns here, before its weight is added again. Slot value 0
    // means empty, so the list fills from the front.
    if (list[i] == occupant) return;
    if (list[i] == 0) {
      list[i] = static_cast<std::uint16_t>(occupant);
      break;
    }
  }
  Placement().cellDisplacementWeight[cell] += UnitWeight(occupant);
}

int ChainStartPeriod(const Evaluation& e, int k, int day, int period) {
  // For k = 2 the period steps back with chain[1], then with chain[0]; a negative period ends the
  // loop at once.
  for (int i = k; i > 0 && period >= 0; --i) period = model::FindPreviousFreePeriod(period, day, e.chain[i - 1]);
  return period;
}

void Mark(Evaluation& e, int cell, std::uint8_t code) {
  if (e.selection && !CountsOutsideSelection(e.unit, cell)) return;
  e.codes[cell] |= code;
}

void MarkWeighted(Evaluation& e, int cell, std::uint8_t code) {
  if (e.selection && !CountsOutsideSelection(e.unit, cell)) return;
  e.codes[cell] |= code;
  Placement().cellDisplacementWeight[cell] += 2;
}

void MarkFreeTaken(Evaluation& e, int teacher, int cell) {
  Mark(e, cell, CellOf(model::kTeachers, teacher, cell) > 0 ? kCodeTeacher : kCodeImpossible);
}

void MarkPeriods(Evaluation& e, int day, int from, int to, std::uint8_t code, int teacher) {
  const int dayStart = day * model::PeriodsPerDay();
  for (int p = std::max(from, 0); p <= to && p < model::PeriodsPerDay(); ++p) {
    // A teacher overrides the code argument: the mark then depends on the teacher's own row.
    if (teacher >= 0) {
      MarkFreeTaken(e, teacher, dayStart + p);
    } else {
      Mark(e, dayStart + p, code);
    }
  }
}

int ShiftStart(int shift) { return model::DayTables().dayHalfRanges[2 * shift]; }
int ShiftEnd(int shift) { return model::DayTables().dayHalfRanges[2 * shift + 1]; }
int ShiftOf(int period) {
  const model::DerivedDayTables& dt = model::DayTables();
  return dt.dayHalfCount == 2 && period >= dt.dayHalfRanges[2] ? 1 : 0;
}

void NeedCapacity(Evaluation& e, int cell) {
  e.codes[cell] |= kCodeRoomOrGroup;
  Placement().cellDisplacementWeight[cell] += 2;
}

}  // namespace generator
