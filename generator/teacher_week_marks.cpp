// The teacher tests of the whole-week phase for one entry: the positions of
// the subjects in the teacher's shifts, the maxima of modules per day, the
// partial and global maxima over sets of periods and cells, and the pairs of
// cell types a teacher may not use both.
#include <algorithm>
#include <array>
#include <utility>

#include "generator/engine_tables.h"
#include "generator/level_rule.h"
#include "generator/period_sets.h"
#include "generator/record_layout.h"
#include "generator/ring_free_cells.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_days.h"
#include "generator/teacher_free_bands.h"
#include "generator/teacher_rings.h"
#include "generator/week_marks.h"
#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr int kGlobalAlwaysByte = 210;
constexpr int kPartialRespectWord = 121;  // 121..124
constexpr int kGlobalRespectWord = 146;   // 146..149
constexpr int kGlobalMaximumSlot = 9;
constexpr int kCellSetOffset = 8810;  // ParameterBlock: per cell, bits 0-3 the MxG sets
constexpr int kBandsCode = 0x82;          // "Franjas"
                                          // 179, 181, 183 high nibble: the double pairs
constexpr int kBandRespectWord = 112;     // 112..117
constexpr int kCentralKind = 4;
constexpr int kAdjacentRule = 0x01;    // teacher type flags: the adjacent kind applies
constexpr int kCentralEdges = 0x08;    // teacher type flags: central classes at the edges count
constexpr int kInPositionRule = 0x08;  // UnitRunFlags: a unit of an adjacent subject
constexpr int kFirstKind = 1;
constexpr int kLastKind = 2;
constexpr int kExtremeKind = 3;

const std::int16_t* TeacherRow(int teacher) { return model::GetElementTimetableRow(model::kTeachers, teacher); }

int WeekLimitAt(const Evaluation& e, int word, bool always, int limit) {
  return generator::LimitAt(e.level, word, always, limit, 1);
}

// Marks the chain's start for the entry's unit at each period from..to of the day.
void MarkAdjusted(Evaluation& e, const WeekEntry& entry, int day, int from, int to, std::uint8_t code) {
  const int periods = model::PeriodsPerDay();
  for (int p = std::max(from, 0); p <= to && p < periods; ++p) {
    const int at = ChainStartPeriod(e, entry.index, day, p);
    if (at >= 0) Mark(e, day * periods + at, code);
  }
}

// The forbidden period p of the teacher: free 0x40, taken 0x02, at the chain's start.
void MarkAdjustedFreeTaken(Evaluation& e, const WeekEntry& entry, int day, int p) {
  const int periods = model::PeriodsPerDay();
  const int at = ChainStartPeriod(e, entry.index, day, p);
  if (at < 0) return;
  Mark(e, day * periods + at, TeacherRow(entry.teacher)[day * periods + p] > 0 ? kCodeTeacher : kCodeImpossible);
}

// A chain-adjusted period, or the shift start when the adjustment fails.
int AdjustedOrStart(const Evaluation& e, const WeekEntry& entry, int day, int period, int shift) {
  const int at = ChainStartPeriod(e, entry.index, day, period);
  return at >= 0 ? at : ShiftStart(shift);
}

// Whether a class of another chain than the unit's stands in the shift
// before (step -1) or after (step +1) the period.
bool OtherChainBeside(const std::int16_t* dayRow, int unit, int period, int shift, int step) {
  for (int q = period + step; q >= ShiftStart(shift) && q <= ShiftEnd(shift); q += step) {
    if (dayRow[q] > 0 && !model::AreUnitsInSameChain(dayRow[q], unit)) return true;
  }
  return false;
}

// The central and adjacent classes at the edges of the teacher's shifts, as
// the placed classes stand.
struct PositionEdges {
  int central = 0;   // central classes at an edge of a shift
  int adjacent = 0;  // adjacent runs
  // Per day and shift: the first and last central edge, the first and last
  // adjacent edge; -1 none.
  std::array<std::array<int, 4>, 2 * model::kMaxDays> at;
  PositionEdges() {
    for (std::array<int, 4>& a : at) a.fill(-1);
  }
  std::array<int, 4>& Of(int day, int shift) { return at[2 * day + shift]; }
};

enum EdgeSlot { kFirstCentral, kLastCentral, kFirstAdjacent, kLastAdjacent };

// The next (step +1) or previous (-1) period of the shift that is not a
// break; -1 when none.
int NeighbourClassPeriod(int period, int shift, int step) {
  for (int q = period + step; q >= ShiftStart(shift) && q <= ShiftEnd(shift); q += step) {
    if (!model::IsNoClassPeriod(q)) return q;
  }
  return -1;
}

bool InPositionRule(int unit) { return unit > 0 && (UnitRunFlags(unit) & kInPositionRule); }

bool ClassAfter(const std::int16_t* dayRow, int period, int shift) {
  for (int q = period + 1; q <= ShiftEnd(shift); ++q) {
    if (dayRow[q] > 0) return true;
  }
  return false;
}

// A central class of another chain's edge, and the edges of adjacent runs.
void CountEdges(const std::int16_t* dayRow, int p, int h, int c, int previous, int teacher, std::array<int, 4>& at,
                PositionEdges& edges) {
  const int v = dayRow[p];
  if (v <= 0) return;
  if (c == kCentralKind && (previous == 0 || !model::AreUnitsInSameChain(previous, v))) {
    if (!OtherChainBeside(dayRow, v, p, h, -1)) {
      ++edges.central;
      at[kFirstCentral] = p;
    }
    if (!OtherChainBeside(dayRow, v, p, h, +1)) {
      ++edges.central;
      at[kLastCentral] = p;
    }
  } else if (c == kAdjacentKind && (At(Base().teacherTypeFlags, teacher) & kAdjacentRule)) {
    if (previous == 0) {
      const int q = NeighbourClassPeriod(p, h, +1);
      if (q < 0 || !InPositionRule(dayRow[q])) {
        ++edges.adjacent;
        at[kFirstAdjacent] = p;
      }
    }
    const int q = NeighbourClassPeriod(p, h, -1);
    if (!ClassAfter(dayRow, p, h) && (q < 0 || !InPositionRule(dayRow[q]))) {
      if (at[kFirstAdjacent] != p) ++edges.adjacent;
      at[kLastAdjacent] = p;
    }
  }
}

// The positions the teacher's placed classes ask for: a first class keeps the
// periods before it free, a last class those after it, an extreme class one
// side; the central and adjacent classes at the shifts' edges are counted.
PositionEdges TestPlacedPositions(Evaluation& e, const WeekEntry& entry, const std::uint8_t* codes) {
  PositionEdges edges;
  const int periods = model::PeriodsPerDay();
  const std::int16_t* row = TeacherRow(entry.teacher);
  for (int d = 0; d < model::DayCount(); ++d) {
    const std::int16_t* dayRow = row + d * periods;
    for (int h = 0; h < model::DayTables().dayHalfCount; ++h) {
      int previous = 0;
      for (int p = ShiftStart(h); p <= ShiftEnd(h); ++p) {
        const int v = dayRow[p];
        const int c = codes[d * periods + p];
        if (c == kFirstKind && p > ShiftStart(h)) {
          const int at = ChainStartPeriod(e, entry.index, d, p - 1);
          MarkPeriods(e, d, ShiftStart(h), at, kCodeImpossible);
        } else if (c == kLastKind && p < ShiftEnd(h)) {
          MarkPeriods(e, d, AdjustedOrStart(e, entry, d, p + 1, h), ShiftEnd(h), kCodeImpossible);
        } else if (c == kExtremeKind && v > 0 && (previous == 0 || !model::AreUnitsInSameChain(previous, v))) {
          if (!OtherChainBeside(dayRow, v, p, h, -1)) {
            if (OtherChainBeside(dayRow, v, p, h, +1)) {
              MarkPeriods(e, d, ShiftStart(h), ChainStartPeriod(e, entry.index, d, p - 1), kCodeImpossible);
            }
          } else {
            MarkPeriods(e, d, AdjustedOrStart(e, entry, d, p + 1, h), ShiftEnd(h), kCodeImpossible);
          }
        } else {
          CountEdges(dayRow, p, h, c, previous, entry.teacher, edges.Of(d, h), edges);
        }
        if (v > 0) previous = v;
      }
    }
  }
  return edges;
}

// The first and last class period of the teacher in the shift; -1 none.
std::pair<int, int> ShiftClasses(const std::int16_t* dayRow, int shift) {
  int first = -1;
  int last = -1;
  for (int p = ShiftStart(shift); p <= ShiftEnd(shift); ++p) {
    if (dayRow[p] <= 0) continue;
    if (first < 0) first = p;
    last = p;
  }
  return {first, last};
}

// A chain-adjusted period, -1 for none or when the adjustment fails.
int Adjusted(const Evaluation& e, const WeekEntry& entry, int day, int period) {
  return period < 0 ? -1 : ChainStartPeriod(e, entry.index, day, period);
}

// A central class: never beside a shift's edge or a marked cell, and, with
// the central classes at an edge at their limit, not at a shift's edge.
void TestCentralPosition(Evaluation& e, const WeekEntry& entry, PositionEdges& edges, int limit) {
  const int periods = model::PeriodsPerDay();
  const std::int16_t* row = TeacherRow(entry.teacher);
  for (int d = 0; d < model::DayCount(); ++d) {
    const std::int16_t* dayRow = row + d * periods;
    for (int p = 0; p < periods; ++p) {
      const int previous = model::FindPreviousFreePeriod(p, d, 0);
      if (previous < 0 || dayRow[previous] < 0) Mark(e, d * periods + p, kCodeImpossible);
      const int next = model::FindNextFreePeriod(p, d, 1, 0);
      if (next < 0 || dayRow[next] < 0) MarkAdjusted(e, entry, d, p, p, kCodeImpossible);
    }
    if (limit > edges.central + 1) continue;
    const bool atLimit = limit <= edges.central;
    for (int h = 0; h < model::DayTables().dayHalfCount; ++h) {
      const auto [first, last] = ShiftClasses(dayRow, h);
      const std::array<int, 4>& at = edges.Of(d, h);
      if (at[kFirstCentral] < 0) {
        const int before = first < 0 ? ShiftEnd(h) + 1 : (!atLimit ? 0 : Adjusted(e, entry, d, first));
        MarkPeriods(e, d, ShiftStart(h), before - 1, kCodeImpossible);
      }
      if (atLimit && at[kLastCentral] < 0 && first >= 0) {
        const int next = Adjusted(e, entry, d, NeighbourClassPeriod(last, h, +1));
        MarkPeriods(e, d, next >= 0 ? next : ShiftStart(h), ShiftEnd(h) - 1, kCodeImpossible);
      }
    }
  }
}

// The central classes at the edges at their limit: another class may not
// stand beyond the shift's central edges.
void MarkBeyondCentralEdges(Evaluation& e, const WeekEntry& entry, PositionEdges& edges) {
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int h = 0; h < model::DayTables().dayHalfCount; ++h) {
      const int e1 = Adjusted(e, entry, d, edges.Of(d, h)[kFirstCentral]);
      const int e2 = Adjusted(e, entry, d, edges.Of(d, h)[kLastCentral]);
      if (e2 < 0) {
        MarkPeriods(e, d, e1 < 0 ? ShiftStart(h) : e1 + 1, ShiftEnd(h), kCodeImpossible);
      } else {
        MarkPeriods(e, d, e1 < 0 ? ShiftStart(h) : e1 + 1, e2 - 1, kCodeImpossible);
      }
    }
  }
}

// An adjacent class with the adjacent runs at their limit: only beside the
// teacher's block of classes, where its edge class is of an adjacent subject.
void TestAdjacentPosition(Evaluation& e, const WeekEntry& entry) {
  const int periods = model::PeriodsPerDay();
  const std::int16_t* row = TeacherRow(entry.teacher);
  for (int d = 0; d < model::DayCount(); ++d) {
    const std::int16_t* dayRow = row + d * periods;
    for (int h = 0; h < model::DayTables().dayHalfCount; ++h) {
      const auto [first, last] = ShiftClasses(dayRow, h);
      if (first < 0) {
        MarkPeriods(e, d, ShiftStart(h), ShiftEnd(h), kCodeImpossible);
        continue;
      }
      const int start = InPositionRule(dayRow[first]) ? NeighbourClassPeriod(first, h, -1) : first;
      const int before = start < 0 ? -1 : NeighbourClassPeriod(start, h, -1);
      if (before >= 0) MarkPeriods(e, d, ShiftStart(h), Adjusted(e, entry, d, before), kCodeImpossible);
      const int end = InPositionRule(dayRow[last]) ? NeighbourClassPeriod(last, h, +1) : last;
      const int after = end < 0 ? -1 : NeighbourClassPeriod(end, h, +1);
      if (after >= 0) MarkPeriods(e, d, AdjustedOrStart(e, entry, d, after, h), ShiftEnd(h), kCodeImpossible);
    }
  }
}

// The adjacent runs at their limit: another class may not stand beyond the
// shift's adjacent edges.
void MarkBeyondAdjacentEdges(Evaluation& e, const WeekEntry& entry, PositionEdges& edges) {
  const bool inRule = InPositionRule(entry.unit);
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int h = 0; h < model::DayTables().dayHalfCount; ++h) {
      const int e1 = edges.Of(d, h)[kFirstAdjacent];
      const int e2 = edges.Of(d, h)[kLastAdjacent];
      if (e1 < 0 && e2 < 0) {
        MarkPeriods(e, d, ShiftStart(h), ShiftEnd(h), kCodeImpossible);
        continue;
      }
      int s = -1;
      if (e1 >= 0) {
        const int next = inRule ? NeighbourClassPeriod(e1, h, +1) : e1;
        s = AdjustedOrStart(e, entry, d, next < 0 ? ShiftEnd(h) : next, h);
        if (e2 < 0 || e2 == e1) MarkPeriods(e, d, s + 1, ShiftEnd(h), kCodeImpossible);
      }
      if (e2 < 0) continue;
      const int t2 = Adjusted(e, entry, d, inRule ? NeighbourClassPeriod(e2, h, -1) : e2);
      MarkPeriods(e, d, ShiftStart(h), t2 - 1, kCodeImpossible);
      if (e1 >= 0 && e1 != e2) MarkPeriods(e, d, s + 1, ShiftEnd(h), kCodeImpossible);
    }
  }
}

// The position of the entry's own subject: first, last or at an extreme of
// the teacher's classes of each shift.
void TestOwnPosition(Evaluation& e, const WeekEntry& entry, int kind) {
  if (kind < kFirstKind || kind > kExtremeKind) return;
  const int periods = model::PeriodsPerDay();
  const std::int16_t* row = TeacherRow(entry.teacher);
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int h = 0; h < model::DayTables().dayHalfCount; ++h) {
      const auto [first, last] = ShiftClasses(row + d * periods, h);
      if (first < 0) continue;
      const int f = AdjustedOrStart(e, entry, d, first, h);
      const int l = AdjustedOrStart(e, entry, d, last, h);
      if (kind == kFirstKind) MarkPeriods(e, d, f + 1, ShiftEnd(h), kCodeImpossible);
      if (kind == kLastKind) MarkPeriods(e, d, ShiftStart(h), l - 1, kCodeImpossible);
      if (kind == kExtremeKind) MarkPeriods(e, d, f + 1, l - 1, kCodeImpossible);
    }
  }
}

void TestPositions(Evaluation& e, const WeekEntry& entry) {
  if (!Applies(e.level, model::Condition(model::kWordSubjectPositionRespect)) || e.selection) return;
  const std::uint8_t* codes = model::TeacherTypeCells(entry.teacher);
  if (codes == nullptr) return;
  PositionEdges edges = TestPlacedPositions(e, entry, codes);
  const int flags = At(Base().teacherTypeFlags, entry.teacher);
  const int centralLimit = At(Base().typeCounters[0], entry.teacher);
  const int adjacentLimit = At(Base().typeCounters[1], entry.teacher);
  if (entry.kind == kCentralKind) {
    TestCentralPosition(e, entry, edges, centralLimit);
  } else if ((flags & kCentralEdges) && centralLimit <= edges.central) {
    MarkBeyondCentralEdges(e, entry, edges);
  }
  if (entry.kind == kAdjacentKind && (flags & kAdjacentRule) && adjacentLimit <= edges.adjacent + 1) {
    TestAdjacentPosition(e, entry);
  } else if ((flags & kAdjacentRule) && adjacentLimit <= edges.adjacent && edges.adjacent > 0) {
    MarkBeyondAdjacentEdges(e, entry, edges);
  }
  TestOwnPosition(e, entry, entry.kind);
}

// Maximum modules per day in mode 2: a module day at its limit.
void TestWeekModulesPerDay(Evaluation& e, const WeekEntry& entry) {
  const std::uint8_t* record = model::TeacherRecord(entry.teacher);
  if (record[kMaxModulesByte] >= model::PeriodsPerDay() || (record[kModuleModeByte] & 3) != 2 ||
      !(model::SubjectByte163Inverted(entry.subject) & 8) || model::IsTeacherConditionIgnored(kModulesCode)) {
    return;
  }
  const std::uint8_t* modules = Base().teacherModuleDayCounts.data() + 8 * entry.teacher;
  const int limit = WeekLimitAt(e, model::Condition(model::kWordMaxModulesPerDayRespect), false, modules[7]);
  if (limit < 0) return;
  for (int d = 0; d < model::DayCount(); ++d) {
    if ((record[kModuleDaysByte] >> d & 1) && limit <= modules[d]) {
      MarkPeriods(e, d, 0, model::PeriodsPerDay() - 1, 0, entry.teacher);
    }
  }
}

// Partial maxima MxP1..MxP4: a day at the limit of a set of periods.
void TestPartialMaxima(Evaluation& e, const WeekEntry& entry) {
  const model::WorkingTimetable& w = model::Working();
  const std::uint8_t* record = model::TeacherRecord(entry.teacher);
  const int periods = model::PeriodsPerDay();
  for (int k = 0; k < 4; ++k) {
    const int level = w.runParameters.respectLevels[k];
    if (level == 0 && model::SubjectFlag80(entry.subject) != 0) continue;
    const std::uint8_t* counts = Base().teacherBandDayCounts.data() + 32 * entry.teacher + 8 * k;
    const int limit = WeekLimitAt(e, Word(kPartialRespectWord + k), record[kPartialAlwaysByte] >> k & 1, counts[7]);
    if (limit < 0) continue;
    for (int d = 0; d < model::DayCount(); ++d) {
      if (limit > counts[d]) continue;
      for (int p = 0; p < periods; ++p) {
        if ((model::Parameters()[model::kPeriodValuesOffset + p] >> k & 1) &&
            model::CountsUnderLevel(level, entry.subject, 1 << k, p)) {
          MarkAdjustedFreeTaken(e, entry, d, p);
        }
      }
    }
  }
}

// Global maxima MxG1..MxG4: the counters of a code at their limit close the
// cell sets and the shifts the code counts.
void TestGlobalMaxima(Evaluation& e, const WeekEntry& entry) {
  const model::WorkingTimetable& w = model::Working();
  const std::uint8_t* record = model::TeacherRecord(entry.teacher);
  const int periods = model::PeriodsPerDay();
  const int cells = w.cellsPerWeek;
  const std::int16_t* row = TeacherRow(entry.teacher);
  for (int k = 0; k < 4; ++k) {
    const int level = w.runParameters.respectLevels[4 + k];
    if (level == 0 && model::SubjectFlag80(entry.subject) != 0) continue;
    const int limit = WeekLimitAt(e, Word(kGlobalRespectWord + k), record[kGlobalAlwaysByte] >> k & 1,
                              At(Base().teacherConditionTable[kGlobalMaximumSlot + k], entry.teacher));
    if (limit < 0) continue;
    const int sum = model::SumTeacherCountersByCode(k, entry.teacher);
    const std::array<std::uint8_t, 6>& increments = w.runParameters.counterCodeLetters[k];
    for (int j = 0; j < 4; ++j) {
      if (increments[2 + j] == 0 || limit >= sum + increments[2 + j]) continue;
      for (int c = 0; c < cells; ++c) {
        if ((model::Parameters()[kCellSetOffset + c] >> j & 1) &&
            model::CountsUnderLevel(level, entry.subject, 0x10 << k, c % periods)) {
          MarkAdjustedFreeTaken(e, entry, c / periods, c % periods);
        }
      }
    }
    for (int h = 0; h < model::DayTables().dayHalfCount; ++h) {
      if (increments[h] == 0 || limit >= sum + increments[h]) continue;
      for (int d = 0; d < model::DayCount(); ++d) {
        const std::int16_t* dayRow = row + d * periods;
        const bool classes = std::any_of(dayRow + ShiftStart(h), dayRow + ShiftEnd(h) + 1, [](std::int16_t v) { return v > 0; });
        if (!classes) MarkPeriods(e, d, ShiftStart(h), ShiftEnd(h), kCodeImpossible);
      }
    }
  }
}

// Pairs of cell types the teacher may not both use: once one type holds a
// class of the teacher, the cells of the other are refused (soft).
void TestCellTypePairs(Evaluation& e, const WeekEntry& entry) {
  if (model::IsTeacherConditionIgnored(kCellTypesCode)) return;
  const std::uint8_t* record = model::TeacherRecord(entry.teacher);
  const std::uint8_t* types = model::Parameters() + model::kCellBytes1Offset;
  const int cells = model::Working().cellsPerWeek;
  const int periods = model::PeriodsPerDay();
  const std::int16_t* row = TeacherRow(entry.teacher);
  for (int i = 0; i < 2; ++i) {
    const int byte = record[kCellTypePairsByte + i];
    const int a = byte & 7;
    const int b = byte >> 3 & 7;
    if (a == b || e.level >= (byte >> 6 & 3)) continue;
    bool usedA = false;
    bool usedB = false;
    for (int c = 0; c < cells; ++c) {
      if (row[c] <= 0) continue;
      usedA = usedA || (types[c] >> a & 1);
      usedB = usedB || (types[c] >> b & 1);
    }
    if (usedA == usedB) continue;
    const int other = usedA ? b : a;
    for (int c = 0; c < cells; ++c) {
      if (types[c] >> other & 1) MarkAdjusted(e, entry, c / periods, c % periods, c % periods, SoftCode(e));
    }
  }
}

bool InBand(int band, int period) { return model::Parameters()[kPeriodBandsOffset + period] >> (2 + band) & 1; }

void MarkBandOfDay(Evaluation& e, const WeekEntry& entry, int band, int day) {
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (InBand(band, p)) MarkAdjusted(e, entry, day, p, p, kCodeImpossible);
  }
}

// The busy days of each band, counted when first needed.
struct BandDays {
  BandDayMasks busy{};
  int known = 0;  // bit b: band b counted
  int Free(int teacher, int band) {
    const int free = CountTeacherFreeBandDays(teacher, band, busy[band]);
    known |= 1 << band;
    return free;
  }
  void Count(int teacher, int band) {
    if (!(known >> band & 1)) Free(teacher, band);
  }
};

// Free bands: with no more free days left than the teacher asks, the band's
// periods are closed on the free days.
void TestFreeBands(Evaluation& e, const WeekEntry& entry, BandDays& days) {
  const std::uint8_t* record = model::TeacherRecord(entry.teacher);
  for (int b = 0; b < kFreeBands; ++b) {
    const int nibble = record[kBandRecordByte + b] & 15;
    const int required = generator::LimitAt(e.level, Word(kBandRespectWord + b), nibble & 8, nibble & 7, -1);
    if (required < 0 || days.Free(entry.teacher, b) > required) continue;
    for (int d = 0; d < model::DayCount(); ++d) {
      if (!(days.busy[b] >> d & 1)) MarkBandOfDay(e, entry, b, d);
    }
  }
}

// The chain's start from which a later unit of the chain lands on a period
// of band `to` after passing a period of band `from` on the way back.
void MarkChainCrossing(Evaluation& e, const WeekEntry& entry, int day, int from, int to) {
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    if (!InBand(to, p) || InBand(from, p)) continue;
    int q = p;
    bool passed = false;
    for (int i = entry.index; i > 0 && q >= 0; --i) {
      q = model::FindPreviousFreePeriod(q, day, e.chain[i - 1]);
      passed = passed || (q >= 0 && InBand(from, q));
    }
    if (q >= 0 && passed) Mark(e, day * model::PeriodsPerDay() + q, kCodeImpossible);
  }
}

// Double bands: with as many days busy in both bands as the teacher allows,
// a band is closed on the days the other band is busy and it is free.
void TestDoubleBands(Evaluation& e, const WeekEntry& entry, BandDays& days) {
  const std::uint8_t* record = model::TeacherRecord(entry.teacher);
  const int disabled = model::Working().runParameters.bandDoubleDayBits;
  for (int j = 0; j < kDoubleBandPairs; ++j) {
    const int word = Word(kDoublePairWord + j);
    // The partner comes from the file: a high byte outside 1..6 names no band.
    const int partner = (word >> 8 & 0xFF) - 1;
    if ((disabled >> j & 1) || partner < 0 || partner >= kFreeBands) continue;
    const int nibble = record[kBandRecordByte + 2 * j] >> 4;
    const int allowed = WeekLimitAt(e, word & 7, nibble & 8, nibble & 7);
    if (allowed < 0) continue;
    const int a = 2 * j;
    days.Count(entry.teacher, a);
    days.Count(entry.teacher, partner);
    const int both = CountDaysInBothBands(a, partner, days.busy);
    if (allowed > both) continue;
    for (int d = 0; d < model::DayCount(); ++d) {
      const bool busyA = days.busy[a] >> d & 1;
      const bool busyB = days.busy[partner] >> d & 1;
      if (!busyA && busyB) MarkBandOfDay(e, entry, a, d);
      if (busyA && !busyB) MarkBandOfDay(e, entry, partner, d);
      if (entry.index > 0 && both == allowed) {
        MarkChainCrossing(e, entry, d, a, partner);
        MarkChainCrossing(e, entry, d, partner, a);
      }
    }
  }
}

// Free afternoons of the same-timetable set: with no more free afternoons
// left than the set asks, those afternoons are closed.
void TestSetFreeAfternoons(Evaluation& e, const WeekEntry& entry) {
  int busy = 0;
  const int asked = model::TeacherRecord(entry.teacher)[kSetRuleByte] >> 2 & 7;
  if (model::DayTables().dayHalfCount != 2 || asked == 0 || CountRingFreeAfternoons(entry.teacher, busy) > asked) return;
  for (int d = 0; d < model::DayCount(); ++d) {
    if (!(busy >> d & 1)) MarkAdjusted(e, entry, d, ShiftStart(1), ShiftEnd(1), kCodeImpossible);
  }
}

bool HasChainClasses(const Evaluation& e, int teacher) {
  return std::any_of(e.teachers.begin(), e.teachers.end(), [&](const Evaluation::ChainTeacher& t) { return t.teacher == teacher; });
}

// A cell of the ring's type refused for the entry's unit, and the periods of
// its set row from which the chain would reach it.
void MarkRingCell(Evaluation& e, const WeekEntry& entry, int day, int period) {
  const std::uint8_t code = SoftCode(e);
  MarkAdjusted(e, entry, day, period, period, code);
  if (entry.index == 0 || !(PeriodSetOptions() & kCommonSets)) return;
  ForEachSetPeriod(period, kNonSimultaneousClass, [&](int q) {
    int p = q;
    for (int k = 1; k <= entry.index && p >= 0; ++k) p = model::FindNextFreePeriod(p, day, 1, e.chain[k]);
    if (p == period) Mark(e, day * model::PeriodsPerDay() + q, code);
  });
}

// Free cells of a ring of teachers ("BLiTo"): the ring keeps a number of its
// teachers without classes in the cells of a type; the teachers of the chain
// may not take the last of them.
void TestRingFreeCells(Evaluation& e, const WeekEntry& entry) {
  if (model::IsTeacherConditionIgnored(kRingCellsCode)) return;
  const int periods = model::PeriodsPerDay();
  for (int s = 0; s < model::DayTables().dayHalfCount; ++s) {
    const int required = RingFreeTeachersRequired(entry.teacher, s, Applies(e.level, Word(kRingRespectWord + s)));
    if (required < 0) continue;
    const int type = RingCellType(entry.teacher, s);
    const bool perDay = RingCountsPerDay(entry.teacher, s);
    for (int d = perDay ? 0 : -1; d < (perDay ? model::DayCount() : 0); ++d) {
      int free = 0;
      int inChain = 0;
      ForEachRingTeacher(entry.teacher, model::NextAccumulatedTeacher, [&](int t) {
        free += TeachesInCellType(t, type, d) ? 0 : 1;
        inChain += HasChainClasses(e, t) ? 1 : 0;
      });
      if (inChain == 0 || free >= required + inChain) continue;
      const int from = d < 0 ? 0 : d * periods;
      const int to = d < 0 ? model::Working().cellsPerWeek : from + periods;
      for (int c = from; c < to; ++c) {
        if (IsCellOfType(c, type)) MarkRingCell(e, entry, c / periods, c % periods);
      }
    }
  }
}

void TestBands(Evaluation& e, const WeekEntry& entry) {
  if (model::IsTeacherConditionIgnored(kBandsCode)) return;
  BandDays days;
  TestFreeBands(e, entry, days);
  TestDoubleBands(e, entry, days);
}

}  // namespace

void TestTeacherWeek(Evaluation& e, const WeekEntry& entry) {
  TestPositions(e, entry);
  TestBands(e, entry);
  TestWeekModulesPerDay(e, entry);
  TestPartialMaxima(e, entry);
  TestGlobalMaxima(e, entry);
  TestSetFreeAfternoons(e, entry);
  TestCellTypePairs(e, entry);
  TestRingFreeCells(e, entry);
}

}  // namespace generator
