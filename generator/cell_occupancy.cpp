/*
 * Lays a unit's chain out from a starting cell and gathers in the Evaluation, under that one cell,
 * what stands in the way of each of its units. The chain walk moves a Step from period to period,
 * and for each unit the tests run from cheap whole-unit checks to its entries' room, subject,
 * teacher and groups. Findings are either refusals, units to displace, or a need for capacity.
 * Refusals end the work early, while the other two let later tests add more. The chain's facts are
 * gathered once per Evaluation and shared by all the cells tested with it.
 */
#include "generator/cell_occupancy.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/level_rule.h"
#include "generator/multiple_groups.h"
#include "generator/multiple_rooms.h"
#include "generator/odd_gaps.h"
#include "generator/period_sets.h"
#include "generator/record_layout.h"
#include "generator/ring_choice.h"
#include "generator/run_state.h"
#include "generator/selection.h"
#include "generator/teacher_cell_tests.h"
#include "generator/teacher_condition_codes.h"
#include "generator/unit_entry_queries.h"
#include "model/lists/group_shares.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/lists/unit_queries_walk.h"
#include "model/working/generation_prep.h"
#include "model/working/occupancy.h"
#include "model/working/option_scope.h"

namespace generator {
namespace {

constexpr int kMixedCellFlag = 0x02;

// The unit being laid out at one cell of the chain.
struct Step {
  // Two cells are in play throughout: the tests look at Step::cell, where this unit would stand,
  // but write their result under the separate cell argument, where the chain starts.
  int unit;
  int index;  // k: its position in the chain
  int cell;   // ck
  int period;
  // Fixed for the whole walk, since a chain stays within one day. With 7 periods a day, cell 16
  // gives period 2 and dayStart 14, and a set period q is then looked up at 14 + q.
  int dayStart;
  bool last;  // its next unit is the evaluated unit
  // Decided once from the evaluated unit and the starting cell, then kept for the whole chain.
  bool conditions;  // the room, subject and teacher tests run
};

// Displaces every unit of the row standing at a period of the set class.
void DisplaceAtSetPeriods(Evaluation& e, int cell, const std::int16_t* row, const Step& s, int setClass, int code) {
  // Free and barred periods hold zero or less and are passed over; a positive value is the number
  // of the unit standing there.
  ForEachSetPeriod(s.period, setClass, [&](int q) {
    const int unit = row[s.dayStart + q];
    if (unit > 0) Displace(e, cell, unit, code);
  });
}

// TestOddGaps indexes the record by kind, so these constants must stay equal or a refusal would
// name its element in the wrong word.
static_assert(kRecordGroup == model::kGroups && kRecordRoom == model::kRooms && kRecordTeacher == model::kTeachers,
              "the blocking record holds an element in the word of its kind");

// The odd gaps the chain would leave a watched element, tested at the
// chain's last unit; a refusal names the element in the record word of its
// kind.
void TestOddGaps(Evaluation& e, int cell, const Step& s, int kind, int element, bool watched) {
  // The gaps depend on the chain's full extent, known once its last unit has a cell; index + 1 is
  // then the number of units in the chain. The record is optional, so the refusal stands even when
  // there is nowhere to name the element.
  if (!watched || !s.last) return;
  if (!BreaksOddGapLimits(kind, element, cell, s.cell, s.index + 1)) return;
  Refuse(e, cell);
  if (e.record != nullptr) e.record[kind] = static_cast<std::int16_t>(element);
}

// Refuses a start on the current day at the current period, or at a period that may not be used
// together with it when one of the low three set options is on. Later units of the chain are
// exempt.
void TestOwnCell(Evaluation& e, int cell, const Step& s) {
  if (s.index != 0 || e.currentDay != s.cell / model::PeriodsPerDay()) return;
  if (s.period == e.currentPeriod || ((PeriodSetOptions() & 7) && model::IsInNonSimultaneousSet(e.currentPeriod, s.period))) {
    Refuse(e, cell);
  }
}

void TestMixedClass(Evaluation& e, int cell, const Step& s, const ChainUnitFacts& u) {
  if (u.mixedClass && (model::Model().header[model::kCellChoiceMarksOffset + s.cell] & kMixedCellFlag)) Refuse(e, cell);
}

// Adds this unit's meeting entries to the load of the cell, and then to that of each period that
// shares the limit with it. With 2 entries, a load of 3 and a maximum of 5 the cell itself passes
// (5), but a linked period loaded with 1 makes 6 and sets the code. The code bit is set directly
// because no single unit is to blame.
void TestMeetingLoad(Evaluation& e, int cell, const Step& s, const ChainUnitFacts& u) {
  const int m = u.meetingEntries;
  if (!e.facts->meetingLoads || m <= 0) return;
  const model::PlacementTables& p = Placement();
  const int load = p.cellMeetingLoad[s.cell] + m;
  const int maximum = p.cellMeetingSlack[s.cell];
  if (load > maximum) e.codes[cell] |= kCodeRoomOrGroup;
  ForEachSetPeriod(s.period, kNonSimultaneousClass, [&](int q) {
    if (load + p.cellMeetingLoad[s.dayStart + q] > maximum) e.codes[cell] |= kCodeRoomOrGroup;
  });
}

// Bit k of roomLoadKinds says that load kind k concerns this unit, so the overload search is
// skipped for the other kinds.
void TestMultipleRoomLoads(Evaluation& e, int cell, const Step& s, const ChainUnitFacts& u) {
  for (int kind = 0; kind < kRoomLoadKinds; ++kind) {
    if ((u.roomLoadKinds >> kind & 1) && OverloadedRoom(s.unit, kind, s.cell, false) != 0) {
      e.codes[cell] |= kCodeRoomOrGroup;
    }
  }
}

void TestRoom(Evaluation& e, int cell, const Step& s, const ChainEntryFacts& x) {
  int room = x.room;
  // A room with rows of its own skips the timetable test here. For a room in a ring, the choice
  // made for this cell replaces the entry's room, and the odd-gap test below then looks at the
  // chosen one.
  if (!x.roomHasRows) {
    if (x.roomInRing) room = ChooseRoomInRing(room, s.cell, x.ringRooms, false);
    const std::int16_t* row = model::GetElementTimetableRow(model::kRooms, room);
    const int v = row[s.cell];
    if (v < 0) {
      Refuse(e, cell);
    } else if (v > 0) {
      Displace(e, cell, v, kCodeRoomOrGroup);
    } else if (PeriodSetOptions() & kCommonSets) {
      // The linked periods are looked at only when the cell itself is free; an occupied cell
      // already names a unit to displace.
      DisplaceAtSetPeriods(e, cell, row, s, kNonSimultaneousClass, kCodeRoomOrGroup);
    }
    if (IsImpossible(e, cell)) return;
  }
  TestOddGaps(e, cell, s, model::kRooms, room, s.last && OddGapsWatched(model::kRooms, room));
  if (IsImpossible(e, cell)) return;
  const int multiple = x.multipleRoom;
  if (multiple == 0) return;
  if (CellOf(model::kRooms, multiple, s.cell) < 0) {
    Refuse(e, cell);
    return;
  }
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // Follows the links from the multiple room to the larger ones, as each must be able to take the
  // demand. The step count bounds the walk at the number of rooms, so links that form a loop
  // cannot hang it. A negative code or 2 refuses at once, while 1 records the need and goes on.
  for (int r = multiple, step = 0; r > 0 && r < rooms && step < rooms; r = LargerRoom(r), ++step) {
    const int code = MultipleRoomCellCode(s.unit, r, s.cell, MultipleRoomDemand(s.unit, r), false);
    if (code < 0 || code == 2) {
      Refuse(e, cell);
      return;
    }
    if (code == 1) NeedCapacity(e, cell);
  }
}

// The table is laid out subject by subject, one week of cells each. A negative subject or an index
// past the end of the table bars nothing.
void TestSubject(Evaluation& e, int cell, const Step& s, int subject) {
  const model::ByteTable& flags = Base().subjectCellTable;
  const std::size_t index = static_cast<std::size_t>(subject) * model::Working().cellsPerWeek + s.cell;
  if (subject >= 0 && index < flags.size() && (flags[index] & 0x80)) Refuse(e, cell);
}

void TestTeacher(Evaluation& e, int cell, const Step& s, const ChainEntryFacts& x) {
  const int teacher = x.teacher;
  // A marked cell that passes these tests counts as free from here on.
  TestTeacherAtCell(e, cell, s.unit, s.cell, teacher);
  if (IsImpossible(e, cell)) return;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int v = row[s.cell];
  if (v >= 1) {
    Displace(e, cell, v, kCodeTeacher);
  } else {
    // Reached when no unit holds the teacher's cell. The common sets displace whatever stands at a
    // linked period, whereas the teacher's own sets below also look at the option scope of both
    // units.
    if (PeriodSetOptions() & kCommonSets) DisplaceAtSetPeriods(e, cell, row, s, kNonSimultaneousClass, kCodeTeacher);
    if ((PeriodSetOptions() & kTeacherSets) && model::IsTeacherConditionIgnored(kIncompatibleHoursCode) == 0) {
      int sets = model::GetTeacherGapModeMasked(teacher);
      const bool firstSetAlways = (model::Condition(model::kWordTeacherIncompatibleSetsAlways) & 0x09) != 0;
      // Drops the teacher's first set for a unit whose flag is still pending when the condition
      // word has bit 0x01 or 0x08; the other two sets still apply.
      if ((sets & 1) && firstSetAlways && (UnitPlacingFlags(s.unit) & kFirstSetPending)) sets &= ~1;
      for (int j = 0; j < 3; ++j) {
        if (!(sets >> j & 1)) continue;
        const int set = model::kFirstTeacherSet + j;
        ForEachSetPeriod(s.period, kTeacherSetClass + j, [&](int q) {
          const int unit = row[s.dayStart + q];
          // Units of the chain being moved do not conflict with each other, so they are left out.
          // A set counts only if both the standing unit and this one are in its scope.
          if (unit <= 0 || unit == s.unit || model::AreUnitsInSameChain(unit, s.unit)) return;
          if (model::IsUnitInOptionScopeOf(unit, set, teacher) && model::IsUnitInOptionScopeOf(s.unit, set, teacher)) {
            Displace(e, cell, unit, kCodeTeacher);
          }
        });
      }
    }
  }
  if (!IsImpossible(e, cell)) TestOddGaps(e, cell, s, model::kTeachers, teacher, x.teacherOddGaps);
}

void TestOrdinaryGroup(Evaluation& e, int cell, const Step& s, const ChainGroupFacts& g, const std::int16_t* row) {
  const int group = g.group;
  const int v = row[s.cell];
  if (v >= 1) {
    Displace(e, cell, v, kCodeRoomOrGroup);
  } else {
    if (PeriodSetOptions() & kCommonSets) DisplaceAtSetPeriods(e, cell, row, s, kNonSimultaneousClass, kCodeRoomOrGroup);
    if (PeriodSetOptions() & kGroupSets) {
      const int sets = model::GetGroupGapModeMasked(group);
      for (int j = 0; j < 3; ++j) {
        if (sets >> j & 1) DisplaceAtSetPeriods(e, cell, row, s, kGroupSetClass + j, kCodeRoomOrGroup);
      }
    }
  }
  if (!IsImpossible(e, cell)) TestOddGaps(e, cell, s, model::kGroups, group, g.oddGaps);
}

// Here the row holds a count of classes, not a unit number. The costlier cell code is asked for
// only when the spare classes are tight. With limit 3, v 1 and rows 1, extra is 1; 4 spare against
// 5 pending gives 3 <= 4, so it is consulted. With 9 spare, 8 <= 4 fails and the plain comparison
// of v + rows with the limit decides.
void TestMultipleGroup(Evaluation& e, int cell, const Step& s, int group, int rows, int v) {
  if (v == 0 && MultipleGroupFreeCells(group) < 1) {
    RefuseSoft(e, cell);
    return;
  }
  const int limit = model::GetGroupExtraCell(group, s.cell);
  const int extra = v < limit ? std::min(limit - v, rows) : 0;
  const int spare = MultipleGroupSpareClasses(group);
  if (spare < 1 || spare - extra <= GroupPendingClasses(group) - rows) {
    const int code = MultipleGroupCellCode(group, s.cell, rows, false);
    if (code < 0 || code == 2) {
      Refuse(e, cell);
    } else if (code == 1) {
      NeedCapacity(e, cell);
    }
  } else if (v + rows > limit) {
    NeedCapacity(e, cell);
  }
}

void TestLinkedGroups(Evaluation& e, int cell, const Step& s, const ChainGroupFacts& g, int rows, int v) {
  const int group = g.group;
  // Turns the cell into a number of classes: an ordinary group's row holds a unit number, so 57
  // counts as 1, while a multiple group's value is already a count.
  const int y = v < 1 ? 0 : (g.firstExtraRow == 0 ? 1 : v);
  const int first = FirstLinkedGroup(group);
  if (first == model::kNoPartner) {
    const int second = SecondLinkedGroup(group);
    if (second == model::kNoPartner) return;
    // z is how far the group would exceed what the second group already has in the cell. With y 1,
    // rows 1 and an occupant value of 1, z is 1, and capacity is needed if the second group's
    // pending classes fall below its linked count plus 1.
    const int z = y + rows - model::GetGroupCellOccupant(second, s.cell);
    if (z > 0 && GroupPendingClasses(second) < LinkedGroupCounts(second) + z) NeedCapacity(e, cell);
    return;
  }
  const int counts = LinkedGroupCounts(group);
  if (counts > 0 && GroupPendingClasses(group) - rows < counts &&
      model::GetGroupCellOccupant(first, s.cell) < y + rows) {
    NeedCapacity(e, cell);
  }
}

// A unit of a related group at the cell (or at a period that may not be used
// with it while the group's cell is free) must leave it too.
void TestRelatedGroups(Evaluation& e, int cell, const Step& s, const ChainGroupFacts& g) {
  for (int i = 0; i < g.relatedCount; ++i) {
    const ChainGroupFacts::Related& related = g.related[static_cast<std::size_t>(i)];
    const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, related.group);
    const bool taken = row[s.cell] > 0;
    const bool linked = row[s.cell] == 0 && (PeriodSetOptions() & kCommonSets);
    if (related.firstExtraRow == 0) {
      if (taken) Displace(e, cell, row[s.cell], kCodeRelatedGroup);
      if (linked) DisplaceAtSetPeriods(e, cell, row, s, kNonSimultaneousClass, kCodeRelatedGroup);
      continue;
    }
    // A related multiple group keeps its units in extra rows; its main row tells only whether the
    // cell is in use, so the units to displace are read from the extra rows.
    for (int r = related.extraRows - 1; r >= 0; --r) {
      const std::int16_t* extra = model::GetElementTimetableRow(model::kGroups, related.firstExtraRow + r);
      if (taken && extra[s.cell] > 0) Displace(e, cell, extra[s.cell], kCodeRelatedGroup);
      if (linked) DisplaceAtSetPeriods(e, cell, extra, s, kNonSimultaneousClass, kCodeRelatedGroup);
    }
  }
}

void TestGroup(Evaluation& e, int cell, const Step& s, ChainGroupFacts& g) {
  const int group = g.group;
  // A negative value means not counted yet. The count depends on the group and the unit, not on
  // the cell, so it is kept in the shared facts for the next cells.
  if (g.rows < 0) g.rows = CountGroupUseInUnit(group, s.unit);
  const int rows = g.rows;
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  const int v = row[s.cell];
  if (v < 0) {
    Refuse(e, cell);
    return;
  }
  // In the selected-cells form the capacities count only for a chain that
  // leaves the selection; the rows of the groups always do.
  if (g.firstExtraRow == 0) {
    TestOrdinaryGroup(e, cell, s, g, row);
  } else if (s.conditions) {
    TestMultipleGroup(e, cell, s, group, rows, v);
  }
  if (IsImpossible(e, cell)) return;
  if (s.conditions) TestLinkedGroups(e, cell, s, g, rows, v);
  TestRelatedGroups(e, cell, s, g);
}

void TestEntries(Evaluation& e, int cell, const Step& s, const ChainUnitFacts& u) {
  ChainFacts& facts = *e.facts;
  for (int i = u.firstEntry; i < u.endEntry; ++i) {
    const ChainEntryFacts& x = facts.entries[static_cast<std::size_t>(i)];
    if (s.conditions && x.room != 0) TestRoom(e, cell, s, x);
    if (s.conditions && !IsImpossible(e, cell)) TestSubject(e, cell, s, x.subject);
    if (s.conditions && !IsImpossible(e, cell) && x.teacher != 0) TestTeacher(e, cell, s, x);
    for (int g = x.firstGroup; g < x.endGroup && !IsImpossible(e, cell); ++g) {
      TestGroup(e, cell, s, facts.groups[static_cast<std::size_t>(g)]);
    }
    if (IsImpossible(e, cell)) return;
  }
}

void TestUnitAt(Evaluation& e, int cell, const Step& s, const ChainUnitFacts& u) {
  TestOwnCell(e, cell, s);
  if (!IsImpossible(e, cell)) TestMixedClass(e, cell, s, u);
  if (IsImpossible(e, cell)) return;
  if (s.conditions) {
    TestMeetingLoad(e, cell, s, u);
    TestMultipleRoomLoads(e, cell, s, u);
  }
  TestEntries(e, cell, s, u);
}

// A pause (a recess or a gap of more than ten minutes) lies between the two periods.
bool PauseBetween(int period, int nextPeriod) {
  // The ten minutes are exclusive: a period ending at minute 600 has no pause before one starting
  // at 610, but has one before 611.
  return model::PeriodEndMinute(period) + 10 < model::PeriodStartMinute(nextPeriod) ||
         model::HasBreakBetweenPeriods(period, nextPeriod);
}

}  // namespace

void TestChainAtCell(Evaluation& e, int cell) {
  if (!e.factsGathered) {
    GatherChainFacts(e);
    e.factsGathered = true;
  }
  const int periods = model::PeriodsPerDay();
  const int day = cell / periods;
  Step s{e.unit, 0, cell, cell % periods, cell - cell % periods, false, true};
  s.conditions = !e.selection || CountsOutsideSelection(e.unit, cell);
  for (const ChainUnitFacts& u : e.facts->units) {
    s.unit = u.unit;
    s.last = u.last;
    s.cell = s.dayStart + s.period;
    TestUnitAt(e, cell, s, u);
    if (IsImpossible(e, cell) || s.last) return;
    // The search starts after the period just used and asks for the next unit of the chain. A
    // negative result means the day has no place left for it, which refuses the starting cell as a
    // whole.
    const int nextPeriod = model::FindNextFreePeriod(s.period, day, 1, u.next);
    if (nextPeriod < 0 || (u.recessBars && PauseBetween(s.period, nextPeriod))) {
      Refuse(e, cell);
      return;
    }
    s.period = nextPeriod;
    ++s.index;
  }
}

}  // namespace generator
