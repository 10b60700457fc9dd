/*
 * Marks the cells of the week where placing a unit would put more of its subject's classes, or
 * days with a class, into a period band or cell set than the limit allows. BandLimitCodes gathers
 * the unit's chain, asks Tolerance whether each requested limit binds at the current run level,
 * and hands those that do to ColumnLimits or SetLimits. Both compare the classes recorded through
 * RelatedClasses::Add with what the chain would add from each start cell, and write through one
 * Marker. The related classes must therefore be filled in before the call.
 */
#include "generator/band_limits.h"

#include <algorithm>
#include <vector>

#include "generator/day_pattern.h"
#include "generator/engine_tables.h"
#include "generator/run_state.h"
#include "generator/timetable_shape.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kColumnLimits = 512;   // ParameterBlock: 8 signed bytes per period, one per column
constexpr int kColumnModes = 1184;   // per column: bits 0-2 when, bit 6 also here, bit 7 days
constexpr int kSetCells = 9946;      // per cell: bit k for sets 2k and 2k + 1
constexpr int kSetLimits = 10202;
constexpr int kSetModes = 10218;
constexpr int kColumns = 8;
constexpr int kSets = 16;
constexpr int kAlsoHere = 0x40;
constexpr int kCountDays = 0x80;

// The tolerance under which the limit applies, -1 when it does not.
int Tolerance(int mode, int unit) {
  // Outside level 2 a limit binds only while the level is below its setting: setting 1 binds at
  // level 0 but not at level 1.
  const int setting = mode & 7;
  const RunState& run = Run();
  if (run.placingLevel != 2) return run.placingLevel < setting ? 0 : -1;
  // The result is added to the limit, so 1 lets the current unit go one class or day over. Other
  // units with setting 3 reach the last line and get 0.
  if (setting == 3 && unit == run.currentUnit) return 1;
  if (setting == 2) return run.levelTwoBudgets[1] < 1 || (At(Base().unitChainFlags, unit) & kPatternNoDayRule) ? 0 : 1;
  return setting > 1 ? 0 : -1;
}

// The chain's cells laid out from the start cell along the next free periods
// of its units (fewer when the day runs out).
std::vector<int> ChainLayout(const std::vector<int>& chain, int start) {
  std::vector<int> cells{start};
  int cell = start;
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const int p = model::FindNextFreePeriod(cell % Periods(), cell / Periods(), 1, chain[i]);
    // Stopping instead of skipping the unit keeps cells[i] matched to chain unit i, which the
    // callers rely on when they test bit i of the positions.
    if (p < 0) break;
    cell = cell - cell % Periods() + p;
    cells.push_back(cell);
  }
  return cells;
}

// The earliest start whose chain can reach the period: the period moved back
// once per preceding unit, or the first period of its half day.
int EarliestStart(const std::vector<int>& chain, int day, int period) {
  const std::array<int, 4>& halves = model::DayTables().dayHalfRanges;
  const int half = period >= halves[2] && halves[2] > halves[1] ? halves[2] : halves[0];
  int p = period;
  for (std::size_t i = chain.size() - 1; i > 0; --i) {
    const int q = model::FindPreviousFreePeriod(p, day, chain[i - 1]);
    // Falling back to the start of the half day can only offer too many starts. The caller lays
    // out each one and rejects those that do not reach the band.
    if (q < 0 || q < half) return half;
    p = q;
  }
  return p;
}

struct Marker {
  std::uint8_t* codes;
  std::uint8_t code;
  void operator()(int cell) const {
    // A cell that already carries the whole code is left alone, so overlapping bands and sets
    // raise its weight only once per code.
    if ((codes[cell] & code) == code) return;
    codes[cell] |= code;
    if (code <= 3) Placement().cellDisplacementWeight[static_cast<std::size_t>(cell)] += 2;
  }
};

void ColumnLimits(int b, int tolerance, const std::vector<int>& chain, std::uint64_t positions, const RelatedClasses& r,
                  const Marker& mark) {
  const std::uint8_t* parameters = model::Parameters();
  const bool countDays = (parameters[kColumnModes + b] & kCountDays) != 0;
  const int days = model::DayCount();
  const int others = static_cast<int>(chain.size()) - 1;
  for (const PeriodBand& band : ColumnBands(b)) {
    const int s = band.first;
    const int e = band.end;
    const int f = band.limit;
    // A band one period long is counted by classes even when the column counts days.
    const bool byDays = countDays && e - s > 1;
    int used = 0;
    for (int d = 0; d < days; ++d) {
      int classes = 0;
      for (int p = s; p < e; ++p) classes += r.perPeriod[static_cast<std::size_t>(8 * p + d)];
      used += byDays ? (classes > 0 ? 1 : 0) : classes;
    }
    // A chain adds at most others + 1, so below this bound no start can pass the limit. With limit
    // 2, tolerance 0 and one class used, a single unit stops here (0 + 1 < 2), while a chain of
    // two goes on.
    if (others + used >= tolerance + f) {
      for (int d = 0; d < days; ++d) {
        if (others == 0) {
          for (int p = s; p < e; ++p) mark(d * Periods() + p);
          continue;
        }
        // Starts before the band count too, because a later chain unit may land inside it. The
        // mark goes on the start cell, not on the cell in the band.
        for (int h = EarliestStart(chain, d, s); h < e; ++h) {
          int o = 0;
          const std::vector<int> cells = ChainLayout(chain, d * Periods() + h);
          for (std::size_t i = 0; i < cells.size(); ++i) {
            const int p = cells[i] % Periods();
            if ((positions >> i & 1) && p >= s && p < e) ++o;
          }
          if (byDays) o = std::min(o, 1);
          // A start that puts nothing in the band stays unmarked even if the band is full. With
          // limit 2 and one class used, two units inside give 3 and are marked; one gives 2 and is
          // not.
          if (o > 0 && tolerance + f < used + o) mark(d * Periods() + h);
        }
      }
    }
  }
}

// Sets 2k and 2k + 1 share the same cells but have their own limit and mode.
bool InSet(int cell, int j) { return (model::Parameters()[kSetCells + cell] >> (j / 2) & 1) != 0; }

void SetLimits(int j, int tolerance, const std::vector<int>& chain, std::uint64_t positions, const RelatedClasses& r,
               const Marker& mark) {
  const std::uint8_t* parameters = model::Parameters();
  const bool countDays = (parameters[kSetModes + j] & kCountDays) != 0;
  const int limit = static_cast<std::int8_t>(parameters[kSetLimits + j]);
  const int cells = model::Working().cellsPerWeek;
  const int others = static_cast<int>(chain.size()) - 1;
  int used = 0;
  int countedDays = 0;
  for (int c = 0; c < cells; ++c) {
    if (!InSet(c, j) || !r.cells[static_cast<std::size_t>(c)]) continue;
    const int dayBit = 1 << (c / Periods());
    // When days are counted, the bit mask lets each day add one at most, however many of its cells
    // hold a class.
    if (countDays && (countedDays & dayBit)) continue;
    countedDays |= dayBit;
    ++used;
  }
  if (others + used < tolerance + limit) return;
  for (int c = 0; c < cells; ++c) {
    if (!InSet(c, j)) continue;
    if (others == 0) {
      mark(c);
      continue;
    }
    int o = 0;
    const std::vector<int> laid = ChainLayout(chain, c);
    for (std::size_t i = 0; i < laid.size(); ++i) {
      if ((positions >> i & 1) && InSet(laid[i], j)) ++o;
    }
    if (countDays) o = std::min(o, 1);
    if (o > 0 && tolerance + limit < used + o) mark(c);
  }
}

}  // namespace

std::vector<PeriodBand> ColumnBands(int column) {
  const std::uint8_t* parameters = model::Parameters();
  auto limitAt = [&](int p) { return static_cast<std::int8_t>(parameters[kColumnLimits + 8 * p + column]); };
  std::vector<PeriodBand> bands;
  for (int s = 0; s < Periods(); ++s) {
    // A negative limit continues the band before it; negative periods ahead of the first limit
    // belong to no band. Limits -1, 2, -1, 1 give periods 1 to 2 with limit 2 and period 3 with
    // limit 1.
    if (limitAt(s) < 0) continue;
    int e = s + 1;
    while (e < Periods() && limitAt(e) < 0) ++e;
    bands.push_back({s, e, limitAt(s)});
    // The loop's own increment then moves to the period where the next band begins.
    s = e - 1;
  }
  return bands;
}

bool ColumnApplies(int column, int unit) { return Tolerance(model::Parameters()[kColumnModes + column], unit) >= 0; }

// Two classes in one cell count twice in perPeriod but leave a single mark in cells, so column
// limits see both and set limits see one.
void RelatedClasses::Add(int cell) {
  const int periods = model::PeriodsPerDay();
  const int day = cell / periods;
  const int period = cell % periods;
  if (period >= model::kMaxPeriods || day >= 7 || cell >= static_cast<int>(cells.size())) return;
  ++perPeriod[static_cast<std::size_t>(8 * period + day)];
  ++perPeriod[static_cast<std::size_t>(8 * period + 7)];
  cells[static_cast<std::size_t>(cell)] = 1;
}

void BandLimitCodes(int columns, int sets, int unit, int chainOthers, std::uint8_t* codes, std::uint64_t positions,
                    bool dayRelations, std::uint8_t code, const RelatedClasses& related) {
  if (columns == 0 && sets == 0) return;
  std::vector<int> chain;
  int member = unit;
  for (int i = 0; i <= chainOthers && model::IsValidUnit(member); ++i) {
    chain.push_back(member);
    member = model::NextUnitInChainUnchecked(member);
  }
  // A unit that is no chain member lays out alone.
  if (!(UnitRunFlags(unit) & model::kRunChainDiffers) && (positions & 1)) chain.resize(1);
  const Marker mark{codes, code};
  const std::uint8_t* parameters = model::Parameters();
  for (int b = 0; b < kColumns; ++b) {
    // Under dayRelations a column without the also-here bit is skipped before its tolerance is
    // looked at.
    if (!(columns >> b & 1) || (dayRelations && !(parameters[kColumnModes + b] & kAlsoHere))) continue;
    const int t = Tolerance(parameters[kColumnModes + b], unit);
    if (t >= 0) ColumnLimits(b, t, chain, positions, related, mark);
  }
  for (int j = 0; j < kSets; ++j) {
    if (!(sets >> j & 1) || (dayRelations && !(parameters[kSetModes + j] & kAlsoHere))) continue;
    const int t = Tolerance(parameters[kSetModes + j], unit);
    if (t >= 0) SetLimits(j, t, chain, positions, related, mark);
  }
}

}  // namespace generator
