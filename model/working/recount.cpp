// RecountTeacherGroupOccupancy: ring slots, multiple-group excess, partner
// deficits, the classes of unplaced chains and the free runs of the elements
// that take part in chains of consecutive classes.
#include "model/working/recount.h"

#include <algorithm>
#include <vector>

#include "model/working/chain_spread.h"
#include "model/working/generation_prep.h"
#include "model/model.h"
#include "model/relations/multiple_rooms_periods.h"
#include "model/working/occupancy.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

constexpr int kPeriodSlotOffset = 584;  // ModelHeader byte per period

// These are the same bits that CountChain tests as literals. The flag table is indexed by element
// number for all three kinds, so the bit is what keeps a group, a room and a teacher with the same
// number apart.
int ChainBit(int kind) { return kind == kGroups ? 0x20 : kind == kRooms ? 0x40 : 0x80; }

void RecountRings(WorkingTimetable& w) {
  BaseTables& t = w.base;
  if (w.ringCount <= 0) return;
  std::fill(t.ringCellCounts.begin(), t.ringCellCounts.end(), 0);
  const int periods = PeriodsPerDay();
  for (int c = 0; c < w.ringCount; ++c) {
    // Teacher 0 is not searched, so 0 can mean that the ring has no teacher and is skipped.
    int first = 0;
    for (int teacher = 1; teacher < ElementCountOfKind(kTeachers); ++teacher) {
      if (t.teacherRingOf[teacher] == c) {
        first = teacher;
        break;
      }
    }
    if (first == 0) continue;
    int freeSlots = TeacherRecord(first)[159];
    int m = first;
    // The walk normally ends on coming back to the first teacher; the limit of 512 steps stops it
    // when the links never do.
    for (int steps = 0; steps < 512; ++steps) {
      const std::int16_t* row = GetElementTimetableRow(kTeachers, m);
      for (int cell = 0; cell < w.cellsPerWeek; ++cell) {
        if (row[cell] <= 0) continue;
        const int slot = Model().header[kPeriodSlotOffset + cell % periods];
        // Cells are laid out by ring, then day, then slot. With 35 cells a week and 7 periods a
        // day, cell 9 of ring 1 in slot 3 goes to 35 + 7 + 3 = 45.
        const std::size_t index = static_cast<std::size_t>(c) * w.cellsPerWeek + (cell / periods) * periods + slot;
        // Only the first class found in a slot uses it up; further classes there raise the count
        // but leave the free slots alone.
        if (index < t.ringCellCounts.size() && t.ringCellCounts[index]++ == 0) --freeSlots;
      }
      m = NextSameTimetableTeacher(m);
      if (m == first || m <= 0) break;
    }
    if (static_cast<std::size_t>(c) < t.ringFreeSlots.size()) t.ringFreeSlots[c] = static_cast<std::int16_t>(freeSlots);
    if (GetTeacherField155(first) & 1) RecomputeSameTimetableSpan(first, c, GetTeacherField155(first) & 2);
  }
}

int Occupancy(int group, int cell) {
  // Marks below 0 count as empty. An ordinary group's value is a unit number, so it is reduced to
  // 1, while a multiple group's value is used as an amount.
  const int v = GetElementTimetableRow(kGroups, group)[cell];
  if (v < 1) return 0;
  return IsMultipleGroup(group) ? v : 1;
}

void RecountGroups(WorkingTimetable& w) {
  BaseTables& t = w.base;
  for (int g = 0; g < ElementCountOfKind(kGroups); ++g) {
    if (t.multipleGroupRowStart[g] != 0) {
      const int firstFree = MultipleGroupFirstFreeCount(g);
      int parts = firstFree < 0 ? 0xFF : GroupRecord(g)[151];
      const int extra = GetGroupExtraIndex(g);
      const std::int16_t* row = GetElementTimetableRow(kGroups, g);
      int excess = 0;
      for (int cell = 0; cell < w.cellsPerWeek; ++cell) {
        const int counted = extra >= 0 && static_cast<std::size_t>((extra + 1) * w.cellsPerWeek) <= t.extraGroupCellCounts.size()
                                ? t.extraGroupCellCounts[extra * w.cellsPerWeek + cell]
                                : 0;
        // The decrement runs only for occupied cells, and parts can drop below 0. Once the parts
        // are used up, further occupied cells add no excess.
        if (row[cell] > 0 && parts-- > 0) excess += std::max(0, counted - row[cell]);
        if (firstFree < 0 && row[cell] == 0) excess += counted;
      }
      // Parts left without a cell are charged at the first free count: 5 parts with 3 occupied
      // cells leave 2, and a first free count of 4 adds 8.
      if (firstFree >= 0) excess += firstFree * std::max(0, parts);
      t.multipleGroupExcess[g] = static_cast<std::int16_t>(excess);
      t.multipleGroupPartCounts[g] = static_cast<std::int16_t>(parts);
    }
    const int partner = t.groupPartnerLess[g];
    int deficit = 0;
    if (partner != kNoPartner && partner < ElementCountOfKind(kGroups)) {
      // Each cell is clamped on its own, so a surplus in one cell does not make up for a shortage
      // in another: 3 against 1 adds 2, and 1 against 3 adds 0.
      for (int cell = 0; cell < w.cellsPerWeek; ++cell) deficit += std::max(0, Occupancy(partner, cell) - Occupancy(g, cell));
    }
    t.partnerDeficit[g] = static_cast<std::int16_t>(deficit);
  }
}

void Bump(std::uint8_t& counter) {
  // Stops at 255, since wrapping to 0 would make a heavily loaded teacher look free.
  if (counter < 255) ++counter;
}

// Step 4: the classes of one unplaced chain.
void CountChain(WorkingTimetable& w, int u, std::array<std::vector<int>, 4>& unfixedClasses) {
  BaseTables& t = w.base;
  const ByteTable& flags = w.placement.elementFlags;
  auto flag = [&](int e, int bit) { return e < static_cast<int>(flags.size()) && (flags[e] & bit); };
  // Serves here as scratch for one chain: bits 1 and 2 record that a teacher was already added to
  // the two type counters. It must be cleared for each chain, or later chains would not be
  // counted.
  std::fill(t.teacherType5Count.begin(), t.teacherType5Count.end(), 0);
  std::array<std::vector<int>, 4> counted;
  for (int k = kGroups; k <= kTeachers; ++k) counted[k].assign(unfixedClasses[k].size(), 0);
  int members = 0;
  for (int m = u; m != 0; m = NextChainMember(u, m)) {
    ++members;
    // Takes away the bit that RecountTeacherGroupOccupancy tests before it counts a chain.
    t.unitChainRunFlags[m] &= static_cast<std::uint8_t>(~0x02);
    const bool unfixed = GetUnitFixCode(m) == 0;
    std::vector<int> seen;
    ForEachUnitEntry(m, [&](ConstWords e, const UnpackedUnitEntry& x) {
      // The first counter covers this chain only, the second adds up over all chains and is later
      // read by CountFreeRuns. Fixed units enter neither.
      if (unfixed && flag(x.teacher, 0x80)) ++counted[kTeachers][x.teacher], ++unfixedClasses[kTeachers][x.teacher];
      if (unfixed && flag(x.room, 0x40)) ++counted[kRooms][x.room], ++unfixedClasses[kRooms][x.room];
      if (x.teacher != 0 && x.teacher < ElementCountOfKind(kTeachers)) {
        Bump(t.unplacedChainCounts[0][x.teacher]);
        if (!SubjectFlag04(x.subject)) Bump(t.unplacedChainCounts[1][x.teacher]);
        if (t.unitRunFlags[m] & kRunInRun) Bump(t.unplacedChainCounts[2][x.teacher]);
        std::uint8_t& scratch = t.teacherType5Count[x.teacher];
        if ((t.teacherTypeFlags[x.teacher] & 0x08) && !(scratch & 1) && GetSubjectField156Low(x.subject) != 4) {
          scratch |= 1;
          Bump(t.typeCounters[0][x.teacher]);
        }
        if ((t.teacherTypeFlags[x.teacher] & 0x01) && !(scratch & 2) && (t.unitRunFlags[m] & kRunHasGroups)) {
          scratch |= 2;
          Bump(t.typeCounters[1][x.teacher]);
        }
      }
      ForEachGroupOfEntry(e, [&](ConstWords, int g) {
        if (g >= ElementCountOfKind(kGroups)) return;
        // A multiple group is counted for every entry that names it, an ordinary group once per
        // unit, which is what the seen list is for.
        if (IsMultipleGroup(g)) {
          ++t.groupUnitCounts[g];
          return;
        }
        if (std::find(seen.begin(), seen.end(), g) != seen.end()) return;
        seen.push_back(g);
        ++t.groupUnitCounts[g];
        if (unfixed && flag(g, 0x20)) ++counted[kGroups][g], ++unfixedClasses[kGroups][g];
      });
    });
  }
  ByteTable& elementFlags = w.placement.elementFlags;
  for (int k = kGroups; k <= kTeachers; ++k) {
    for (std::size_t e = 0; e < counted[k].size(); ++e) {
      const int c = counted[k][e];
      // A count equal to the number of members is taken as the element running through the whole
      // chain: with 3 members and a count of 3 the balance falls by 3 and one odd run is added.
      if (c == members) {
        if (c > 1) t.elementRunBalance[k][e] = static_cast<std::int16_t>(t.elementRunBalance[k][e] - c);
        if (c & 1) ++t.elementOddRuns[k][e];
      } else if (c > 0) {
        // An element with only part of the chain loses its chain flag. Later chains then no longer
        // count it, and CountFreeRuns passes it over.
        elementFlags[e] &= static_cast<std::uint8_t>(~ChainBit(k));
      }
    }
  }
}

void CountFreeRuns(WorkingTimetable& w, const std::array<std::vector<int>, 4>& unfixedClasses) {
  BaseTables& t = w.base;
  const ByteTable& flags = w.placement.elementFlags;
  for (int k = kGroups; k <= kTeachers; ++k) {
    for (int e = 0; e < ElementCountOfKind(k) && e < static_cast<int>(flags.size()); ++e) {
      if (!(flags[e] & ChainBit(k))) continue;
      int sum = 0;
      int odd = 0;
      for (int cell = 0; cell < w.cellsPerWeek; ++cell) {
        int before = 0;
        int after = 0;
        // Moves the loop to the last cell of the run, so the next pass starts behind it and no run
        // is measured twice.
        cell = MeasureFreeRun(k, e, cell, &before, &after);
        const int length = before + after;
        if (length > 1) t.elementRunBalance[k][e] = static_cast<std::int16_t>(t.elementRunBalance[k][e] + length);
        if (length & 1) ++odd;
        sum += length;
      }
      // Adds the free cells beyond the unfixed classes and takes off the odd free runs. With 2 odd
      // chains, 10 free cells, 7 unfixed classes and 3 odd runs the result is 2 + 3 - 3 = 2.
      t.elementOddRuns[k][e] = static_cast<std::int16_t>(t.elementOddRuns[k][e] + std::max(0, sum - unfixedClasses[k][e]) - odd);
    }
  }
}

// Whether two periods of a free run join: a pause of more than 10 minutes
// ends the run when the element's flag for its kind asks for it.
bool FreePeriodsJoin(int kind, int element, int earlier, int later) {
  const ByteTable& flags = Working().placement.elementFlags;
  const bool pauses = element < static_cast<int>(flags.size()) && (flags[element] & (1 << kind));
  // The limit is inclusive: after an end at minute 600, a start at 610 still joins and one at 611
  // does not.
  return !pauses || PeriodStartMinute(later) <= PeriodEndMinute(earlier) + 10;
}

}  // namespace

int CountFreeRunBefore(int kind, int element, int cell) {
  const int periods = PeriodsPerDay();
  const int dayStart = cell - cell % periods;
  int count = 0;
  for (int at = cell;;) {
    const int q = PreviousPeriodOfShift(at, element, kind);
    // The kind doubles as the switch for the gap-mode sets, so any kind other than 0 also looks
    // through them.
    const bool free = q >= 0 && GetCellOccupant(kind, element, dayStart + q, kind) == 0;
    if (!free || !FreePeriodsJoin(kind, element, q, at % periods)) return count;
    ++count;
    at = dayStart + q;
  }
}

int CountFreeRunAfter(int kind, int element, int cell, int* last) {
  const int periods = PeriodsPerDay();
  const int dayStart = cell - cell % periods;
  int count = 0;
  int at = cell;
  for (;;) {
    const int q = NextPeriodOfShift(at, element, kind);
    const bool free = q >= 0 && GetCellOccupant(kind, element, dayStart + q, kind) == 0;
    if (!free || !FreePeriodsJoin(kind, element, at % periods, q)) break;
    ++count;
    at = dayStart + q;
  }
  // When no free period follows, this is the starting cell itself.
  if (last != nullptr) *last = at;
  return count;
}

// The cell itself is counted in after, so before + after is the whole run. If cells 2 to 4 are
// free, measuring at 3 gives 1 and 2 and returns 4. An occupied cell gives two zeros and returns
// itself, which still lets a caller's loop move on.
int MeasureFreeRun(int kind, int element, int cell, int* before, int* after) {
  *before = 0;
  *after = 0;
  if (GetCellOccupant(kind, element, cell, kind) != 0) return cell;
  int last = cell;
  *before = CountFreeRunBefore(kind, element, cell);
  *after = 1 + CountFreeRunAfter(kind, element, cell, &last);
  return last;
}

// Returns how many free afternoons are still missing from the number asked for, so 3 asked and 1
// free gives 2. It is 0 when nothing is asked, the teacher has no ring or the day does not have
// two halves.
int CheckTeacherShiftBalance(int teacher) {
  const WorkingTimetable& w = Working();
  const DerivedDayTables& dt = DayTables();
  if (dt.dayHalfCount != 2 || w.ringCount <= 0 || teacher >= static_cast<int>(w.base.teacherRingOf.size()) ||
      w.base.teacherRingOf[teacher] == kNoRing) {
    return 0;
  }
  const int n = (GetTeacherField155(teacher) >> 2) & 7;
  if (n == 0) return 0;
  int freeAfternoons = 0;
  for (int d = 0; d < DayCount(); ++d) {
    bool busy = false;
    int m = teacher;
    for (int steps = 0; steps < 512 && !busy; ++steps) {
      // Each teacher has 16 counters, two per day, and the + 1 picks the second half. One class of
      // any teacher in the same-timetable chain makes the afternoon busy for all of them.
      busy = (w.base.teacherHalfDayCounts[0][16 * m + 2 * d + 1] != 0);
      m = NextSameTimetableTeacher(m);
      if (m == teacher || m <= 0) break;
    }
    if (!busy) ++freeAfternoons;
  }
  return std::max(0, n - freeAfternoons);
}

// Rebuilds the counters from the current timetable. All totals are cleared first because the steps
// only add to them, and the free runs come last because they need the class totals and the chain
// flags left by the chain pass.
void RecountTeacherGroupOccupancy() {
  WorkingTimetable& w = Working();
  BaseTables& t = w.base;
  RecountRings(w);
  RecountGroups(w);
  std::fill(t.groupUnitCounts.begin(), t.groupUnitCounts.end(), 0);
  for (int k = kGroups; k <= kTeachers; ++k) {
    std::fill(t.elementRunBalance[k].begin(), t.elementRunBalance[k].end(), 0);
    std::fill(t.elementOddRuns[k].begin(), t.elementOddRuns[k].end(), 0);
  }
  for (ByteTable& c : t.unplacedChainCounts) std::fill(c.begin(), c.end(), 0);
  for (ByteTable& c : t.typeCounters) std::fill(c.begin(), c.end(), 0);
  std::fill(t.unitChainRunFlags.begin(), t.unitChainRunFlags.end(), 0xFF);
  std::array<std::vector<int>, 4> unfixedClasses;
  for (int k = kGroups; k <= kTeachers; ++k) unfixedClasses[k].assign(static_cast<std::size_t>(ElementCountOfKind(k)), 0);
  for (int pos = 1; pos <= w.units; ++pos) {
    const int u = t.unitPlacementOrder[pos];
    if (u < 1 || IsUnitInvalid(u)) continue;
    UpdateChainRunFlags(u, false);
    // Runs after UpdateChainRunFlags, whose result it reads; a unit that already has a cell does
    // not start a chain count.
    if ((t.unitChainRunFlags[u] & 0x02) && t.unitCellTable[u] == kNoCell) CountChain(w, u, unfixedClasses);
  }
  CountFreeRuns(w, unfixedClasses);
}

}  // namespace model
