#include "generator/alternate_days.h"

#include <bit>

#include "generator/engine_tables.h"
#include "generator/run_state.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kAlternate = 0x01;
constexpr int kWrapsWeek = 0x02;
constexpr int kNoDayRule = 0x20;      // UnitChainFlags
constexpr int kDayRelation = 0x8000;  // relation word bit 15
constexpr int kPatternWord = 37;      // 37 + days used: when the pattern is respected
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
      const int cell = UnitCell(word & 0x7FFF);
      if (cell >= model::Working().cellsPerWeek) {
        unplaced = true;
      } else {
        mask |= 1 << (cell / model::PeriodsPerDay());
      }
    }
  }
  return unplaced ? -1 : mask;
}

// Whether the pattern applies for a subject with `used` days placed.
bool PatternApplies(int unit, int used) {
  int word = model::ParameterWord(2 * (kPatternWord + used));
  if (UnitPlacingFlags(unit) & model::kTraitSpreadSubject) word = 4;
  if (word == 3) word = 2;
  const RunState& run = Run();
  int level = run.placingLevel == 2 && unit != run.currentUnit ? 1 : run.placingLevel;
  if (word == 2 && level == 2) level = 1;
  return level < word;
}

void Forbid(std::array<std::uint8_t, 8>& days, int day) {
  if (day >= 0 && day < model::DayCount()) days[day] |= kForbidden;
}

}  // namespace

void AlternateDayCodes(int unit, std::array<std::uint8_t, 8>& days) {
  days.fill(0);
  const int pattern = At(Base().unitChainFlags, unit);
  if ((pattern & kNoDayRule) || !(pattern & kAlternate)) return;
  const int mask = IncompatibleDays(unit);
  const int n = mask < 0 ? 0 : std::popcount(static_cast<unsigned>(mask));
  const int count = model::DayCount();
  if (n == 0 || n >= 4 || n + 1 >= count) return;
  for (int d = 0; d < count; ++d) {
    if (mask >> d & 1) days[d] = kIncompatibleDay;
  }
  if (!PatternApplies(unit, n)) return;
  const bool wraps = n < 3 && n + 2 < count && (pattern & kWrapsWeek);
  const int first = std::countr_zero(static_cast<unsigned>(mask));
  const int last = 31 - std::countl_zero(static_cast<unsigned>(mask));
  const int g = last - first;
  if (g < n) {
    Forbid(days, first > 0 || !wraps ? first - 1 : count - 1);
    Forbid(days, first + n < count || !wraps ? first + n : 0);
  } else if (g == n) {
    for (int d = first + 1; d < last; ++d) Forbid(days, d);
  } else if (wraps && g == count - n) {
    for (int d = 0; d < first; ++d) Forbid(days, d);
    for (int d = last + 1; d < count; ++d) Forbid(days, d);
  } else if (wraps && g > count - n) {
    Forbid(days, 1);
    Forbid(days, count - 2);
  }
}

}  // namespace generator
