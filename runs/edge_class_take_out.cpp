#include "runs/edge_class_take_out.h"

#include "generator/generator.h"
#include "model/model.h"

namespace runs {
namespace {

constexpr int kStages = 4;
constexpr int kLargeUnit = 0x04;  // UnitPlacingFlags: more elements than "Ordenar antes unidades con más elementos de:"

struct HalfDay {
  int first;
  int last;
};

// The half-day of the period, or the whole day for a teacher whose two
// shifts count as one.
HalfDay HalfDayOf(int teacher, int period) {
  const model::DerivedDayTables& t = model::DayTables();
  const auto& r = t.dayHalfRanges;
  if (t.dayHalfCount < 2) return {r[0], r[1]};
  if (model::HasTeacherTwoShiftsFlag(teacher) != 0) return {r[0], r[3]};
  return period >= r[2] ? HalfDay{r[2], r[3]} : HalfDay{r[0], r[1]};
}

bool LargeUnit(int unit) {
  const model::ByteTable& flags = model::Working().base.unitTraitFlags;
  return static_cast<std::size_t>(unit) < flags.size() && (flags[static_cast<std::size_t>(unit)] & kLargeUnit) != 0;
}

bool InBand(int period) { return model::DayTables().periodBandClass[static_cast<std::size_t>(period)] != 0; }

// The unit at the cell of the teacher's row that this stage may take out
// and that opens or closes its half-day; 0 when none.
int EdgeUnitAt(int teacher, const std::int16_t* row, int cell, int stage) {
  const int unit = row[cell];
  if (unit <= 0 || !model::IsValidUnit(unit)) return 0;
  if ((model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunFixCode) != 0) return 0;
  if (LargeUnit(unit) != (stage >= 2)) return 0;
  const int periods = model::PeriodsPerDay();
  const int day = cell / periods;
  const int period = cell % periods;
  if (stage % 2 == 0 && InBand(period)) return 0;
  const HalfDay h = HalfDayOf(teacher, period);
  const std::int16_t* dayRow = row + day * periods;
  bool opens = true;
  for (int p = h.first; p < period && opens; ++p) opens = dayRow[p] <= 0;
  if (opens) return unit;
  for (int p = period + 1; p <= h.last; ++p) {
    if (dayRow[p] > 0) return 0;
  }
  return unit;
}

void StepTakeOut(TakeOutState& s, int cells) {
  s.cell = static_cast<std::uint8_t>((s.cell + 1) % cells);
  if (s.cell == s.start) s.stage = static_cast<std::uint8_t>((s.stage + 1) % kStages);
}

}  // namespace

TakeOutState TakeOutStateAt(int cell) {
  const auto c = static_cast<std::uint8_t>(cell);
  return {c, c, 0};
}

bool TakeOutEdgeClass(int teacher, TakeOutState& state) {
  const int cells = model::Working().cellsPerWeek;
  if (cells <= 0 || teacher <= 0) return false;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const TakeOutState began = state;
  do {
    int unit = EdgeUnitAt(teacher, row, state.cell, state.stage);
    StepTakeOut(state, cells);
    if (unit > 0) {
      generator::RemoveUnit(unit);
      return true;
    }
  } while (state.cell != began.cell || state.stage != began.stage);
  return false;
}

}  // namespace runs
