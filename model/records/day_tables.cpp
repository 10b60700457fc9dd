/*
 * Derives from the parameter block the tables that spare other code from working out the shape of
 * the day again: halves, class bounds, neighbours, distances and bands. BuildDayTables fills them
 * in a fixed order, because the later steps read the half ranges and the cleaned period sets. It
 * also repairs stored data that no longer fits the number of periods, so a rebuild can change the
 * parameters and the header. The lookup functions read the shared tables in the model state and
 * are valid only after a rebuild.
 */
#include "model/records/day_tables.h"

#include <algorithm>

#include "model/records/parameter_offsets.h"
#include "services/message_boxes.h"
#include "services/byte_fields.h"
#include "model/records/data_flags.h"
#include "model/records/day_halves.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/working/run_bounds.h"

namespace model {
namespace {

constexpr int kTeacherSetsFirst = 40;

int EntryClass(int index) {
  // Finds the last class that starts at or before `index`. The start table must hold a value above
  // any index passed, or the walk would run off its end.
  int c = 0;
  while (index >= kPeriodClassStart[c + 1]) ++c;
  return c;
}

int OptionByte(int period) { return Parameters()[kPeriodOptionOffset + period]; }

// Steps 2 and 3: the two halves of the day.
void BuildHalves(DerivedDayTables& t, int periods) {
  // The first afternoon period counts from 1, so 2 is the lowest value that leaves a morning
  // period. The raised value is written back to the parameters.
  if (ParameterWord(kFirstAfternoonOffset) < 2) SetParameterWord(kFirstAfternoonOffset, 2);
  const int firstAfternoon = ParameterWord(kFirstAfternoonOffset);
  if (periods >= firstAfternoon) {
    t.firstAfternoonPeriod = firstAfternoon;
    t.morningPeriodCount = firstAfternoon - 1;
    t.afternoonPeriodCount = periods - t.morningPeriodCount;
    t.dayHalfCount = 2;
  } else {
    // Placing the afternoon start just past the day leaves its range empty: 6 periods give the
    // ranges 0 to 5 and 6 to 5.
    t.firstAfternoonPeriod = periods + 1;
    t.morningPeriodCount = periods;
    t.afternoonPeriodCount = 0;
    t.dayHalfCount = 1;
  }
  // Ranges count from 0. With 6 periods and a first afternoon period of 4, they are 0 to 2 and 3
  // to 5.
  t.dayHalfRanges = {0, t.morningPeriodCount - 1, t.firstAfternoonPeriod - 1, periods - 1};
}

// Step 4: first and last class period of each half of each day.
void BuildClassBounds(DerivedDayTables& t) {
  for (int d = 0; d < kMaxDays; ++d) {
    for (int h = 0; h < 2; ++h) {
      const int first = t.dayHalfRanges[2 * h];
      const int last = t.dayHalfRanges[2 * h + 1];
      int lo = first;
      int hi = last;
      while (lo <= last && IsNoClassCell(d, lo)) ++lo;
      while (hi >= first && IsNoClassCell(d, hi)) --hi;
      // A half with no class cell at all keeps its full range, so callers do not get crossed
      // bounds from it.
      if (lo > last) {
        lo = first;
        hi = last;
      }
      t.dayClassBounds[d][2 * h] = static_cast<std::uint8_t>(lo);
      t.dayClassBounds[d][2 * h + 1] = static_cast<std::uint8_t>(hi);
    }
  }
}

// Step 7: flags of the period sets; erases entries beyond the periods.
bool ScanPeriodSets(DerivedDayTables& t, int periods) {
  bool removed = false;
  for (int p = 0; p < kMaxPeriods; ++p) {
    // Bit 8 tells that the periods do not all share the same option byte.
    if (p < periods && OptionByte(p) != OptionByte(0)) t.periodSetFlags |= 8;
    for (int i = 0; i < kNonSimultaneousRow; ++i) {
      const int entry = NonSimultaneousEntry(p, i);
      if (entry < 0) continue;
      if (entry < periods && p < periods) {
        // Bits 1, 2 and 4 tell which of the three parts of a row holds an entry, so other code can
        // skip set lookups when none does.
        t.periodSetFlags |= i < kNonSimultaneousFirst ? 1 : (i < kNonSimultaneousEnd ? 2 : 4);
        t.periodClassBits |= 1 << EntryClass(i);
      } else {
        SetNonSimultaneousEntry(p, i, -1);
        removed = true;
      }
    }
  }
  return removed;
}

bool IsInRowRange(int row, int q, int firstIndex, int endIndex) {
  for (int i = firstIndex; i < endIndex; ++i) {
    if (NonSimultaneousEntry(row, i) == q) return true;
  }
  return false;
}

// Step 9: nearest earlier and later period not tied by a non-simultaneous set.
void BuildNeighbours(DerivedDayTables& t) {
  // Plain neighbours first, so that rows outside the halves also hold a value.
  for (int p = 0; p < kMaxPeriods; ++p) {
    t.periodBefore[p] = p - 1;
    t.periodAfter[p] = p + 1;
  }
  for (int h = 0; h < t.dayHalfCount; ++h) {
    const int first = t.dayHalfRanges[2 * h];
    const int last = t.dayHalfRanges[2 * h + 1];
    for (int r = first; r <= last; ++r) {
      // If period 2 is tied to 3, the period before 3 becomes 1. When nothing free is left, the
      // result lies just outside the half: for the afternoon that is the last morning period, so
      // compare it with the half's bounds.
      int q = r - 1;
      while (q >= first && IsInNonSimultaneousSet(q, r)) --q;
      t.periodBefore[r] = q;
      q = r + 1;
      while (q <= last && IsInNonSimultaneousSet(q, r)) ++q;
      t.periodAfter[r] = q;
    }
  }
}

// Step 10: distinct steps between two periods.
void BuildDistances(DerivedDayTables& t, int periods) {
  for (auto& row : t.periodDistance) row.fill(0);
  for (int q = 0; q < periods; ++q) {
    int counter = 0;
    int k = q;
    for (int r = q + 1; r < periods; ++r) {
      // Counts a step only when r is not tied to the last counted period k. If 1 is tied to 2,
      // both are at distance 1 from 0, and 0 from each other. The range tested here reaches to the
      // end of the row, further than IsInNonSimultaneousSet looks.
      if (!IsInRowRange(k, r, kNonSimultaneousFirst, kNonSimultaneousRow)) {
        ++counter;
        k = r;
      }
      t.periodDistance[q][r] = t.periodDistance[r][q] = static_cast<std::uint8_t>(counter);
    }
  }
}

// Steps 12 and 13: first and last band of each period.
void BuildBandClasses(DerivedDayTables& t, int periods) {
  t.periodBandClass.fill(0);
  for (int h = 0; h < 2; ++h) {
    for (int e = 0; e < 2; ++e) {
      const int end = t.dayHalfRanges[2 * h + e];
      // Skips the start of an empty afternoon, which lies past the last period.
      if (end < 0 || end >= periods) continue;
      // Band 1 is the first and 2 the last. In a half of one period both ends coincide and the
      // later write leaves 2.
      t.periodBandClass[end] = static_cast<std::uint8_t>(e + 1);
      for (int i = kNonSimultaneousFirst; i < kNonSimultaneousEnd; ++i) {
        const int q = NonSimultaneousEntry(end, i);
        if (q >= 0 && q < kMaxPeriods) t.periodBandClass[q] = static_cast<std::uint8_t>(e + 1);
      }
    }
  }
  auto limit = [](int offset, int unset) {
    // The words count periods from 1 and 0 means no limit. The unset values -1 and 49 lie outside
    // every period, so the comparisons below then never hold.
    const int w = ParameterWord(offset);
    return w != 0 ? w - 1 : unset;
  };
  const int lastOfFirst[2] = {limit(kLastOfFirstMorningOffset, -1), limit(kLastOfFirstAfternoonOffset, -1)};
  const int firstOfLast[2] = {limit(kFirstOfLastMorningOffset, 49), limit(kFirstOfLastAfternoonOffset, 49)};
  for (int h = 0; h < t.dayHalfCount; ++h) {
    for (int r = t.dayHalfRanges[2 * h]; r <= t.dayHalfRanges[2 * h + 1]; ++r) {
      // The limits widen the bands set above and do not clear them. A period within both limits
      // gets band 1.
      if (r <= lastOfFirst[h]) {
        t.periodBandClass[r] = 1;
      } else if (r >= firstOfLast[h]) {
        t.periodBandClass[r] = 2;
      }
    }
  }
}

// Step 15: the periods shown by the views.
void RepairShownPeriods(DerivedDayTables& t, int days, int periods) {
  std::uint8_t* header = Model().header.data();
  // No period shown reads as every period: the views divide by the count.
  int count = std::clamp(services::ReadI32(header + kShownPeriodCountOffset), 0, periods);
  bool sound = count > 0;
  if (!sound) count = periods;
  services::WriteI32(header + kShownPeriodCountOffset, count);
  for (int i = 0; i < count && sound; ++i) {
    const int p = services::ReadI32(header + kShownPeriodsOffset + 4 * i);
    const int before = i == 0 ? -1 : services::ReadI32(header + kShownPeriodsOffset + 4 * (i - 1));
    // Shown periods must rise strictly and stay within the day; comparing the first with -1 also
    // refuses negative numbers.
    sound = p > before && p < periods;
  }
  if (!sound) {
    // Keeps the count and shows the first periods instead: a stored list 0, 2, 2, 5 becomes 0, 1,
    // 2, 3.
    for (int i = 0; i < count; ++i) services::WriteI32(header + kShownPeriodsOffset + 4 * i, i);
  }
  t.shownCellCount = days * count;
}

}  // namespace

const DerivedDayTables& DayTables() { return Model().dayTables; }

// Run this after any change to the days, the periods or the period sets. The halves come first,
// since bounds, neighbours and bands use their ranges, and the set scan precedes the steps that
// follow ties, so erased entries no longer count.
int BuildDayTables() {
  DerivedDayTables& t = Model().dayTables;
  const int days = DayCount();
  const int periods = PeriodsPerDay();
  t.cellsPerWeek = days * periods;
  BuildHalves(t, periods);
  BuildClassBounds(t);
  // Cleared here because the scan only adds bits.
  t.periodSetFlags = 0;
  t.periodClassBits = 0;
  ResetPeriodsFrom(periods);
  if (ScanPeriodSets(t, periods)) services::ShowErrorById(kIncompatibilitiesErasedMessage);
  BuildNeighbours(t);
  BuildDistances(t, periods);
  t.periodBitsUnion = 0;
  for (int p = 0; p < periods; ++p) t.periodBitsUnion |= OptionByte(p);
  BuildBandClasses(t, periods);
  t.viewDays = days;
  t.viewPeriods = periods;
  t.viewLayout = days > 5 ? 4 : 5;
  t.gridScroll.fill(0);
  RepairShownPeriods(t, days, periods);
  const ModelNotifications& n = Model().notifications;
  // Minutes become milliseconds: 10 gives 601000. The extra second keeps the interval above zero
  // when the word is 0.
  if (n.setMainTimer) n.setMainTimer(ParameterWord(kTimerMinutesOffset) * 60000 + 1000);
  CopyRunParameters();
  CountGroupUnits();
  ClearNoClassCellBytes();
  return RecomputePeriodFlag();
}

int CellsPerWeek() { return Model().dayTables.cellsPerWeek; }

// Inverse of day * periods + period: with 6 periods, cell 20 is day 3, period 2. With no periods
// it gives 0 instead of dividing by zero.
int DayOfCell(int cell) {
  const unsigned periods = static_cast<unsigned>(PeriodsPerDay());
  return periods == 0 ? 0 : static_cast<int>(static_cast<unsigned>(cell) / periods);
}

int PeriodOfCell(int cell) {
  const unsigned periods = static_cast<unsigned>(PeriodsPerDay());
  return periods == 0 ? 0 : static_cast<int>(static_cast<unsigned>(cell) % periods);
}

int IsInNonSimultaneousSet(int p, int q) {
  return IsInRowRange(p, q, kNonSimultaneousFirst, kNonSimultaneousEnd) ? 1 : 0;
}

// Moves `count` steps on, passing over periods tied to the one it stands on, and gives -1 when the
// half ends first. With a half of 0 to 3 and 1 tied to 2, one step from 1 gives 3 and two steps
// give -1. A count of 0 returns p itself.
int NextPeriodInHalf(int p, int count) {
  const DerivedDayTables& t = Model().dayTables;
  const int last = p < t.firstAfternoonPeriod - 1 ? t.dayHalfRanges[1] : PeriodsPerDay() - 1;
  const bool skip = (t.periodSetFlags & 2) != 0;
  int current = p;
  for (int step = 0; step < count; ++step) {
    int next = current + 1;
    while (skip && next <= last && IsInNonSimultaneousSet(current, next)) ++next;
    if (next > last) return -1;
    current = next;
  }
  return current;
}

int DayHalfOfPeriod(int period) {
  const DerivedDayTables& t = Model().dayTables;
  return t.dayHalfCount == 2 && period >= t.dayHalfRanges[2] ? 1 : 0;
}

// Gives -1 when the half has no earlier untied period, in the afternoon too, unlike the
// periodBefore table, which then holds the period just before the half.
int PreviousPeriodInHalf(int p) {
  const DerivedDayTables& t = Model().dayTables;
  const int first = p < t.firstAfternoonPeriod - 1 ? 0 : t.firstAfternoonPeriod - 1;
  const bool skip = (t.periodSetFlags & 2) != 0;
  int previous = p - 1;
  while (skip && previous >= first && IsInNonSimultaneousSet(p, previous)) --previous;
  return previous < first ? -1 : previous;
}

// One match in either mask is enough. Bit i selects settings byte i, so a days mask of 4 tests
// only the byte of day 2.
int TestDayPeriodFlag(int daysMask, int periodsMask) {
  for (int i = 0; i < 8; ++i) {
    if ((daysMask >> i & 1) != 0 && (Parameters()[kDaySettingsOffset + i] & 0x40) != 0) return 1;
  }
  for (int j = 0; j < 16; ++j) {
    if ((periodsMask >> j & 1) != 0 && (Parameters()[kPeriodBandSettingsOffset + j] & 0x40) != 0) return 1;
  }
  return 0;
}

void ClearNoClassCellBytes() {
  const int periods = PeriodsPerDay();
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      const int cell = d * periods + p;
      // The tables hold 256 cells, while 7 days of 48 periods would make 336, so cells beyond the
      // end are left out.
      if (cell < 256 && IsNoClassCell(d, p)) {
        Parameters()[kCellBytes1Offset + cell] = 0;
        Parameters()[kCellBytes2Offset + cell] = 0;
      }
    }
  }
}

void CopyRunParameters() {
  // These are byte offsets, twice the word number: words 52, 60, 23, 50 and 3. The copies keep
  // their values until this runs again, even if the words change.
  constexpr int kOffsets[5] = {104, 120, 46, 100, 6};
  for (int i = 0; i < 5; ++i) Model().runParameters.values[i] = ParameterWord(kOffsets[i]);
}

}  // namespace model
