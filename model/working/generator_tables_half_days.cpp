// The half-day plan of a placing run: with the unfixed units taken out, the
// halves in which each teacher's pending chains can still go decide which
// mornings or afternoons the teacher keeps free.
#include <algorithm>
#include <vector>

#include "model/working/generation_prep.h"
#include "model/working/generator_tables.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"

namespace model {
namespace {

// Day by day, a half that may still get a class while the other half stays
// empty is kept as occupied, as far as the free half-day limits allow.
void MarkOccupiedHalves(BaseTables& t, int teacher, const std::array<int, 2>& emptyDays, int days) {
  // Each teacher has 16 bytes: byte 2 * day + half for up to seven days (half 0 morning, 1
  // afternoon), then bytes 14 and 15, the number of empty halves of each kind, which has to fall
  // whenever a zero half is marked below.
  std::uint8_t* counts = t.teacherHalfDayCounts[0].data() + 16 * teacher;
  std::array<int, 2> c{};
  // c[h] is the number of days on which the other half may get a class, so it caps how many halves
  // h can stay free. With 5 days and one bit set in emptyDays[1], c[0] is 4, and a morning limit
  // of 5 marks nothing.
  for (int h = 0; h < 2; ++h) c[h] = days - __builtin_popcount(static_cast<unsigned>(emptyDays[1 - h]));
  for (int d = 0; d < days; ++d) {
    for (int h = 0; h < 2; ++h) {
      const bool mayGetClass = !(emptyDays[h] >> d & 1);
      const bool otherEmpty = counts[2 * d + 1 - h] == 0;
      const int freeLimit = t.teacherHalfDayLimits[0][2 * teacher + h];
      if (!mayGetClass || !otherEmpty || freeLimit > c[h]) continue;
      // An empty half is marked only while more halves are empty than the limit asks for. With
      // limit 2 and three empty mornings, the first match lowers the count to 2 and later empty
      // mornings stay free; a half that already has a class is marked regardless.
      if (!(freeLimit < counts[14 + h] || counts[2 * d + h] != 0)) continue;
      if (counts[2 * d + h] == 0) --counts[14 + h];
      // The high bit makes the byte nonzero without touching the class count below it, so later
      // tests read the half as occupied.
      counts[2 * d + h] |= 0x80;
      break;
    }
  }
}

}  // namespace

int MarkIncompatibleSetVisited(int unit, std::vector<bool>& visited) {
  const BaseTables& t = Working().base;
  const auto mark = [&visited](int leader) {
    // Returning 0 for a leader already marked lets several relations lead to one chain and still
    // count it once.
    if (leader <= 0 || static_cast<std::size_t>(leader) >= visited.size() || visited[leader]) return 0;
    visited[leader] = true;
    return 1;
  };
  const int leader = LeadingUnitOfChain(unit);
  int chains = mark(leader);
  for (int m = leader; m != 0; m = NextChainMember(leader, m)) {
    const ConstWords words = GetUnitRelationWords(m);
    for (int i = 1; i <= CountUnitRelations(m); ++i) {
      const int word = WordAt(words, i);
      // The low 15 bits hold the unit number; the split flag is tested on the full word. Relations
      // start at word 1.
      const int related = word & 0x7FFF;
      if ((word & kSplitRelation) != 0 || !IsValidUnit(related) || static_cast<std::size_t>(related) >= t.unitCellTable.size()) {
        continue;
      }
      if (t.unitCellTable[related] != kNoCell || GetUnitFixCode(related) != 0) continue;
      chains += mark(LeadingUnitOfChain(related));
    }
  }
  return chains;
}

void PlanTeacherHalfDays() {
  WorkingTimetable& w = Working();
  BaseTables& t = w.base;
  EngineServices& engine = Engine();
  // All four services are needed, since units are really removed and must be put back. If one is
  // missing, limits and counts stay as they were.
  if (!engine.removeUnit || !engine.evaluatePossibleSlots || !engine.saveTimetableSnapshot || !engine.restoreTimetableSnapshot) {
    return;
  }
  const int days = DayCount();
  const int periods = PeriodsPerDay();
  const int teachers = ElementCountOfKind(kTeachers);
  // The stored period is 1-based while cell % periods is 0-based: a stored 7 makes index 6 the
  // first afternoon period.
  const int firstAfternoon = DayTables().firstAfternoonPeriod - 1;
  std::vector<std::array<int, 2>> emptyDays(static_cast<std::size_t>(teachers), {0, 0});
  std::vector<std::array<int, 2>> need(static_cast<std::size_t>(teachers), {0, 0});
  for (int teacher = 1; teacher < teachers; ++teacher) {
    for (int h = 0; h < 2; ++h) {
      for (int d = 0; d < days; ++d) {
        // Read before any unit is removed. Bits are only cleared later, so a half that has a class
        // now still counts as one that may get a class.
        if (t.teacherHalfDayCounts[0][16 * teacher + 2 * d + h] == 0) emptyDays[teacher][h] |= 1 << d;
      }
    }
  }
  // From here to the restore at the end there must be no early return, or the unfixed units would
  // stay out of the timetable.
  engine.saveTimetableSnapshot(0);
  const RunCounts& counts = PlacementRunCounts();
  for (int pos = counts.firstPlaced; pos < counts.firstUnplaced && pos <= w.units; ++pos) {
    const int u = t.unitPlacementOrder[pos];
    if (u > 0 && t.unitCellTable[u] != kNoCell && GetUnitFixCode(u) == 0) engine.removeUnit(u);
  }
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(w.cellsPerWeek), 0xFF);
  std::vector<bool> visited(static_cast<std::size_t>(w.units + 1), false);
  for (int u = 1; u <= w.units; ++u) {
    if (IsUnitInvalid(u)) continue;
    const int leader = LeadingUnitOfChain(u);
    const bool placedFixed = t.unitCellTable[leader] != kNoCell && GetUnitFixCode(leader) != 0;
    // Pending chains need run flag 0x04 and are handled once. A fixed placed chain skips the
    // visited test and may come up once per member, which just clears the same bits again.
    if (!placedFixed && (!(t.unitRunFlags[leader] & 0x04) || visited[leader])) continue;
    visited[leader] = true;
    const bool placed = t.unitCellTable[leader] != kNoCell;
    if (!placed) {
      engine.evaluatePossibleSlots(leader, codes.data());
      // Chains incompatible with this one are marked too, so they are not evaluated later; their
      // share enters through the related-unit count in need.
      MarkIncompatibleSetVisited(leader, visited);
    }
    for (int m = leader; m != 0; m = placed ? 0 : NextChainMember(leader, m)) {
      ForEachUnitEntry(m, [&](ConstWords, const UnpackedUnitEntry& e) {
        if (e.teacher == 0 || e.teacher >= teachers) return;
        if (placed) {
          const int cell = t.unitCellTable[leader];
          emptyDays[e.teacher][cell % periods >= firstAfternoon ? 1 : 0] &= ~(1 << (cell / periods));
          return;
        }
        std::array<bool, 2> possible{};
        for (int cell = 0; cell < w.cellsPerWeek; ++cell) {
          // Codes from 0x40 up rule a cell out, and the initial 0xFF does the same for a cell that
          // was not filled in.
          if (codes[cell] >= 0x40) continue;
          const int h = cell % periods >= firstAfternoon ? 1 : 0;
          emptyDays[e.teacher][h] &= ~(1 << (cell / periods));
          possible[h] = true;
        }
        // A chain that can go in both halves forces neither. One confined to a single half raises
        // that half's need to the largest related count found, not to a sum over chains.
        if (possible[0] != possible[1]) {
          const int h = possible[0] ? 0 : 1;
          need[e.teacher][h] = std::max(need[e.teacher][h], CountUnplacedRelatedUnitsWithTeacher(leader, e.teacher));
        }
      });
    }
  }
  for (int teacher = 1; teacher < teachers; ++teacher) {
    if (t.unplacedChainCounts[1][teacher] <= 4 || t.teacherMaxDays[teacher] < days || (t.teacherConditionTable[0][teacher] & 0x1F) == 0) {
      continue;
    }
    const int k = std::max<int>(t.teacherWholeDayLimit[0][teacher], t.teacherFullHalfDays[0][teacher]) + days;
    for (int h = 0; h < 2; ++h) {
      if (k - need[teacher][1 - h] >= days) continue;
      // With 5 days, a larger limit of 1 (k = 6), need 3 in the other half and 1 in this one,
      // max(6 - 3, 1) = 3 leaves 2 halves to keep free. The stored limit is only ever raised.
      const int wanted = days - std::max(k - need[teacher][1 - h], need[teacher][h]);
      std::uint8_t& limit = t.teacherHalfDayLimits[0][2 * teacher + h];
      limit = static_cast<std::uint8_t>(std::max<int>(limit, std::max(wanted, 0)));
    }
    // Has to follow the loop above, because it reads the limits just raised.
    MarkOccupiedHalves(t, teacher, emptyDays[teacher], days);
  }
  engine.restoreTimetableSnapshot(0);
}

}  // namespace model
