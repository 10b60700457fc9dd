#include "generator/teacher_day_gaps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <vector>

#include "generator/engine_tables.h"
#include "generator/pending_units.h"
#include "generator/period_sets.h"
#include "generator/record_layout.h"
#include "generator/shift_periods.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/working/option_scope.h"
#include "services/byte_fields.h"
#include "services/random.h"

namespace generator {
namespace {

constexpr int kReservedByMove = -5;     // a cell a gap-removal move holds for the moment: free here
constexpr int kCountIncompatibleGaps = 0x80;  // "Contar huecos Inc.Prof."
constexpr int kPartialBits = 0x0F;
constexpr int kPartialMaxima = 4;

// The totals set ("Incomp. totales") and the three teacher sets of a period row.
constexpr int kTotalSet = 3;

enum PeriodState : std::uint8_t { kFree, kClass, kBlocked, kUnavailable, kCounted };

// The periods tied to each period, one bit a period: by its totals set and
// by each of the three teacher sets.
struct TiedPeriods {
  std::array<std::uint64_t, model::kMaxPeriods> totals{};
  std::array<std::array<std::uint64_t, model::kMaxPeriods>, 3> teacherSets{};
};

static_assert(model::kMaxPeriods <= 64, "a period's ties fit one 64-bit mask");

std::uint64_t SetMask(int period, int set, int periods) {
  const std::uint8_t* row = model::NonSimultaneousRow(period);
  std::uint64_t mask = 0;
  for (int i = model::kPeriodClassStart[set]; i < model::kPeriodClassStart[set + 1]; ++i) {
    const int q = services::ReadI16(row + 2 * i);
    if (q >= 0 && q < periods) mask |= std::uint64_t{1} << q;
  }
  return mask;
}

// The ties as the sets of the periods in use now stand: made again only
// when those rows differ from the copy they were made from, so that every
// count does not read the sets again.
const TiedPeriods& CurrentTiedPeriods(int periods) {
  static std::vector<std::uint8_t> source;
  static TiedPeriods tied;
  const std::uint8_t* rows = model::NonSimultaneousRow(0);
  const std::size_t bytes = static_cast<std::size_t>(2 * model::kNonSimultaneousRow * periods);
  if (source.size() == bytes && std::equal(source.begin(), source.end(), rows)) return tied;
  source.assign(rows, rows + bytes);
  tied = TiedPeriods{};
  for (int p = 0; p < periods; ++p) {
    tied.totals[static_cast<std::size_t>(p)] = SetMask(p, kTotalSet, periods);
    for (int j = 0; j < 3; ++j) {
      tied.teacherSets[static_cast<std::size_t>(j)][static_cast<std::size_t>(p)] = SetMask(p, model::kFirstTeacherSet + j, periods);
    }
  }
  return tied;
}

// What one count reads once, outside its loops.
struct GapRules {
  const std::uint8_t* periodBytes;  // per period: MxP hours (bits 0-3), counts double (bit 7)
  int periods;
  int teacherSets;           // the teacher sets that apply (bit j: set 4 + j)
  bool countTeacherSetGaps;  // "Contar huecos Inc.Prof."
  const TiedPeriods& tied;

  // The periods tied to a period by the teacher's own sets.
  std::uint64_t TeacherSetTies(int period) const {
    std::uint64_t mask = 0;
    for (int j = 0; j < 3; ++j) {
      if (teacherSets & (1 << j)) mask |= tied.teacherSets[static_cast<std::size_t>(j)][static_cast<std::size_t>(period)];
    }
    return mask;
  }
  // The periods tied to a period: its totals set and, unless their gaps
  // count, the teacher's own sets.
  std::uint64_t Ties(int period, bool withTeacherSets) const {
    const std::uint64_t totals = tied.totals[static_cast<std::size_t>(period)];
    return withTeacherSets ? totals | TeacherSetTies(period) : totals;
  }
};

template <typename Visit>
void ForEachBit(std::uint64_t mask, Visit visit) {
  for (; mask != 0; mask &= mask - 1) visit(std::countr_zero(mask));
}

void GiveStates(const GapRules& r, const std::int16_t* dayRow, PeriodState* state) {
  std::fill(state, state + r.periods, kFree);
  for (int p = 0; p < r.periods; ++p) {
    const int v = dayRow[p];
    if (v > 0) {
      state[p] = kClass;
      ForEachBit(r.Ties(p, false), [&](int q) { state[q] = kBlocked; });
      if (r.countTeacherSetGaps) continue;
      ForEachBit(r.TeacherSetTies(p), [&](int q) {
        if (state[q] != kClass) state[q] = kBlocked;
      });
    } else if (v < 0 && v != kReservedByMove) {
      state[p] = kUnavailable;
    }
  }
}

// One gap at period p: listed, counted with its tied periods, and its hours
// of the partial maxima added to the day's counts.
void TakeGap(const GapRules& r, int cell, int p, PeriodState* state, std::uint8_t* list, int& listed,
             std::array<int, kPartialMaxima>& partialGaps) {
  list[1 + listed++] = static_cast<std::uint8_t>(cell);
  state[p] = kCounted;
  int bits = r.periodBytes[p] & kPartialBits;
  ForEachBit(r.Ties(p, !r.countTeacherSetGaps), [&](int q) {
    bits |= r.periodBytes[q] & kPartialBits;
    if (state[q] == kFree) state[q] = kCounted;
  });
  for (int k = 0; k < kPartialMaxima; ++k) partialGaps[k] += (bits >> k) & 1;
}

// The free periods from `from` to `to` that are gaps; with `heldDayRow`,
// the cells a move holds in that row are not.
int TakeGapsBetween(const GapRules& r, int dayCell, int from, int to, PeriodState* state, std::uint8_t* list,
                    int& listed, std::array<int, kPartialMaxima>& partialGaps, const std::int16_t* heldDayRow = nullptr) {
  int gaps = 0;
  for (int p = from; p <= to; ++p) {
    if (state[p] != kFree || model::IsNoClassPeriod(p)) continue;
    if (heldDayRow != nullptr && heldDayRow[p] == kReservedByMove) continue;
    TakeGap(r, dayCell + p, p, state, list, listed, partialGaps);
    ++gaps;
  }
  return gaps;
}

// Breaks a teacher needs after each MxCS classes are not gaps.
int ForcedBreaks(int teacher, int day, int shift, int shiftLength) {
  const model::BaseTables& b = model::Working().base;
  const int most = b.teacherConditionTable[1][teacher];  // MxCS, 96 when not considered
  if (model::Condition(model::kWordMaxConsecutiveClassesRespect) == 0 || most == 0 || most >= shiftLength) return 0;
  const int classes = b.teacherLimitedCounts[16 * teacher + 2 * day + shift];
  return classes == 0 ? 0 : (classes - 1) / most;
}

// The gaps the partial maxima MxP1..MxP4 let off: beyond the teacher's
// maximum of the day in those hours, up to the maximum's "Disminuir:".
int LowerByPartialMaxima(int teacher, int day, int gaps, const std::array<int, kPartialMaxima>& partialGaps) {
  const model::BaseTables& b = model::Working().base;
  const int always = model::TeacherRecord(teacher)[kPartialAlwaysByte];
  for (int k = 0; k < kPartialMaxima; ++k) {
    const bool respected = (always & (1 << k)) || model::Condition(model::kWordMxPRespect, k) != 0;
    if (!respected || partialGaps[k] == 0) continue;
    const std::uint8_t* counts = b.teacherBandDayCounts.data() + 32 * teacher + 8 * k;
    const int excess = counts[day] + partialGaps[k] - counts[7];
    if (excess > 0) gaps = std::max(0, gaps - std::min(excess, model::Condition(model::kWordMxPGapDiscount, k)));
  }
  return gaps;
}

// The count of CountTeacherDayGaps; `scored` counts the gaps between the
// shifts as the run's scores do without incompatible periods of teachers:
// only cells that are truly free, listed before the afternoon's own gaps.
int CountWeekGaps(int teacher, std::uint8_t* dayGaps, int midday, int* pending, std::uint8_t* shiftRanges, bool scored) {
  model::WorkingTimetable& w = model::Working();
  model::BaseTables& b = w.base;
  const model::DerivedDayTables& dt = model::DayTables();
  const int days = model::DayCount();
  std::fill(dayGaps, dayGaps + days, 0);
  std::uint8_t* list = b.teacherGapList.data();
  if (b.teacherClassGapLimit[teacher] == 1) {
    list[0] = 0;
    return 0;
  }
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  if (pending != nullptr) {
    std::copy(row, row + w.cellsPerWeek, b.teacherScratchRow.begin());
    *pending = AddPendingUnitsToTeacherRow(teacher);
    row = b.teacherScratchRow.data();
  }
  const GapRules rules{model::Parameters() + model::kPeriodValuesOffset, model::PeriodsPerDay(),
                       model::GetTeacherGapModeMasked(teacher),
                       (model::Parameters()[model::kTeacherSetScopeOffset] & kCountIncompatibleGaps) != 0,
                       CurrentTiedPeriods(model::PeriodsPerDay())};
  const int periods = rules.periods;
  int listed = 0;
  int total = 0;
  std::array<PeriodState, model::kMaxPeriods> state{};
  for (int d = 0; d < days; ++d) {
    const int dayCell = d * periods;
    GiveStates(rules, row + dayCell, state.data());
    std::array<int, kPartialMaxima> partialGaps{};
    int lastMorningClass = -1;
    int firstAfternoonClass = -1;
    int gaps = 0;
    for (int h = 0; h < dt.dayHalfCount; ++h) {
      const int start = dt.dayHalfRanges[2 * h];
      const int end = dt.dayHalfRanges[2 * h + 1];
      int first = start;
      while (first <= end && state[first] != kClass) ++first;
      int last = end;
      while (last >= start && state[last] != kClass) --last;
      if (shiftRanges != nullptr) {
        shiftRanges[4 * d + 2 * h] = static_cast<std::uint8_t>(first);
        shiftRanges[4 * d + 2 * h + 1] = static_cast<std::uint8_t>(last);
      }
      if (first > end) continue;
      if (h == 0) lastMorningClass = last;
      if (h == 1) firstAfternoonClass = first;
      if (scored && h == 1 && midday != 0 && lastMorningClass >= 0) {
        gaps += TakeGapsBetween(rules, dayCell, lastMorningClass + 1, first - 1, state.data(), list, listed, partialGaps,
                                row + dayCell);
      }
      int shiftGaps = TakeGapsBetween(rules, dayCell, first, last, state.data(), list, listed, partialGaps);
      if (shiftGaps > 0) shiftGaps = std::max(0, shiftGaps - ForcedBreaks(teacher, d, h, ShiftCountedPeriods(h)));
      gaps += shiftGaps;
    }
    if (!scored && midday != 0 && lastMorningClass >= 0 && firstAfternoonClass >= 0) {
      gaps += TakeGapsBetween(rules, dayCell, lastMorningClass + 1, firstAfternoonClass - 1, state.data(), list, listed,
                              partialGaps);
    }
    gaps = LowerByPartialMaxima(teacher, d, gaps, partialGaps);
    dayGaps[d] = static_cast<std::uint8_t>(gaps);
    total += gaps;
  }
  assert(listed <= 2 * w.cellsPerWeek);
  list[0] = static_cast<std::uint8_t>(listed);
  return total;
}

}  // namespace

int CountTeacherDayGaps(int teacher, std::uint8_t* dayGaps, int midday, int* pending, std::uint8_t* shiftRanges) {
  return CountWeekGaps(teacher, dayGaps, midday, pending, shiftRanges, false);
}

int CountScoredTeacherGaps(int teacher, std::uint8_t* dayGaps, int midday) {
  const bool teacherSets = (PeriodSetOptions() & (kCommonSets | kTeacherSets)) != 0;
  return CountWeekGaps(teacher, dayGaps, midday, nullptr, nullptr, !teacherSets);
}

int PickEdgeClassToDisplace(int teacher, int cell) {
  model::BaseTables& b = model::Working().base;
  const model::DerivedDayTables& dt = model::DayTables();
  const int periods = model::PeriodsPerDay();
  std::int16_t* work = b.teacherScratchRow.data();
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  work[cell] = 1;
  // Candidate cells, those of units without multiple-room loads first.
  std::array<std::vector<int>, 2> candidates;
  auto consider = [&](int c) {
    if (work[c] != row[c]) return;
    candidates[(UnitPlacingFlags(row[c]) & model::kTraitLarge) ? 1 : 0].push_back(c);
  };
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int h = 0; h < dt.dayHalfCount; ++h) {
      int first = -1;
      int last = -1;
      for (int p = dt.dayHalfRanges[2 * h]; p <= dt.dayHalfRanges[2 * h + 1]; ++p) {
        if (work[d * periods + p] <= 0) continue;
        if (first < 0) first = p;
        last = p;
      }
      if (first < 0) continue;
      consider(d * periods + first);
      if (last != first) consider(d * periods + last);
    }
  }
  for (const std::vector<int>& cells : candidates) {
    if (!cells.empty()) return row[cells[static_cast<std::size_t>(services::RandomBelow(static_cast<int>(cells.size())))]];
  }
  return 0;
}

}  // namespace generator
