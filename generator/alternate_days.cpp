/*
 * Marks the days that a unit's alternate-day pattern closes to it. IncompatibleDays gathers the
 * days in use as a bit mask, which AlternateDayCodes reduces to a count, a first and a last day
 * for ApplyDayPattern. The array is cleared first, so each early return leaves no day marked.
 */
#include "generator/alternate_days.h"

#include <bit>

#include "generator/day_pattern.h"
#include "generator/engine_tables.h"
#include "generator/run_state.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr std::uint8_t kForbidden = 0x10;
constexpr std::uint8_t kIncompatibleDay = 64;

// The days (bit d) of the placed units incompatible with the chain; -1 when
// one of them is not placed.
int IncompatibleDays(int unit) {
  int mask = 0;
  bool unplaced = false;
  for (int m = unit; m != 0 && !unplaced; m = model::NextChainMember(unit, m)) {
    const model::ConstWords words = model::GetUnitRelationWords(m);
    for (int i = 1; i <= model::CountUnitRelations(m); ++i) {
      const int word = model::WordAt(words, i);
      if (word & kDayRelation) continue;
      // The low 15 bits name the other unit; a cell at or past the week's end means it is not
      // placed.
      const int cell = UnitCell(word & 0x7FFF);
      if (cell >= model::Working().cellsPerWeek) {
        unplaced = true;
      } else {
        // With 6 periods a day, cell 13 lies on day 2 and sets bit 2.
        mask |= 1 << (cell / model::PeriodsPerDay());
      }
    }
  }
  return unplaced ? -1 : mask;
}

}  // namespace

void AlternateDayCodes(int unit, std::array<std::uint8_t, 8>& days) {
  days.fill(0);
  const int pattern = At(Base().unitChainFlags, unit);
  if ((pattern & kPatternNoDayRule) || !(pattern & kPatternAlternate)) return;
  const int mask = IncompatibleDays(unit);
  const int n = mask < 0 ? 0 : std::popcount(static_cast<unsigned>(mask));
  const int count = model::DayCount();
  // At least two days must remain unused: three used days pass in a week of five but not in one of
  // four.
  if (n == 0 || n >= 4 || n + 1 >= count) return;
  for (int d = 0; d < count && d < static_cast<int>(days.size()); ++d) {
    if (mask >> d & 1) days[static_cast<std::size_t>(d)] = kIncompatibleDay;
  }
  DaysUsed used;
  used.count = n;
  // Mask 01010 in binary gives count 2, first day 1 and last day 3.
  used.first = std::countr_zero(static_cast<unsigned>(mask));
  used.last = 31 - std::countl_zero(static_cast<unsigned>(mask));
  const bool always = (UnitPlacingFlags(unit) & model::kTraitSpreadSubject) != 0;
  ApplyDayPattern(pattern, used, kForbidden, days, false, EvaluationLevel(unit), count, always);
}

}  // namespace generator
