/*
 * Tests a chain's cells against the selection bits in the model header. The counting tests settle
 * the cases of no selection and of the unit's run flag first, and walk the chain only when neither
 * applies.
 */
#include "generator/selection.h"

#include "generator/engine_tables.h"
#include "generator/run_state.h"
#include "model/model.h"
#include "model/working/occupancy.h"

namespace generator {
namespace {

constexpr int kSelectedCell = 0x01;
constexpr int kRunAlwaysInSelection = 0x40;

}  // namespace

bool IsCellSelected(int cell) {
  if (cell < 0 || cell >= model::kMaxCells) return false;
  return (model::Model().header[model::kCellChoiceMarksOffset + cell] & kSelectedCell) != 0;
}

int ChainLeavesSelection(int unit, int cell) {
  const int periods = model::PeriodsPerDay();
  if (periods == 0) return 0;
  // With 6 periods a day, cell 8 is day 1, period 2; the day stays fixed while the period moves on
  // for each member.
  const int day = cell / periods;
  int period = cell % periods;
  int member = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    if (!IsCellSelected(day * periods + period)) return 1;
    member = model::NextUnitInChainUnchecked(member);
    // The chain links back to its start, so meeting the first unit again means its members have
    // been tested.
    if (member == unit || !model::IsValidUnit(member)) return 0;
    period = model::FindNextFreePeriod(period, day, 1, member);
    if (period < 0) return 0;
  }
  return 0;
}

int CountsOutsideSelection(int unit, int cell) {
  if (Run().selectedClassCells <= 0) return 1;
  const int periods = model::PeriodsPerDay();
  return periods == 0 ? 1 : CountsOutsideSelectionAt(unit, cell / periods, cell % periods);
}

int CountsOutsideSelectionAt(int unit, int day, int period) {
  if (UnitRunFlags(unit) & kRunAlwaysInSelection) return 1;
  return ChainLeavesSelection(unit, day * model::PeriodsPerDay() + period);
}

}  // namespace generator
