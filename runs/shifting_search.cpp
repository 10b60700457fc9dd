/*
 * Tries to place one unit by moving other units out of its way. ChangeSearchOfUnit picks a cell E
 * that is free for the unit's group and runs phases of growing reach, whose moves go through
 * MoveAsideAndPlace or FreeTeacherHalfDay; a Shift carries the unit, E, the breadth and the
 * outcome between them. When the phases fail and the breadth is not 0, MultiUnitReshuffle takes
 * blocking units out and tries to place the whole list again by backtracking. Failed attempts
 * there depend on the step snapshot, which is saved after successful moves and restored when units
 * cannot go back.
 */
#include "runs/shifting_search.h"

#include <algorithm>
#include <vector>

#include "generator/generator.h"
#include "generator/multiple_rooms.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/working/generation_prep.h"
#include "model/working/occupancy.h"
#include "runs/change_search.h"
#include "runs/placing_moves.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/group_free_cell.h"
#include "runs/run_shorthands.h"
#include "services/random.h"

namespace runs {
namespace {

constexpr int kLikeIndefinidoWord = 17;  // "G - Ejecutar Poner/Cambiar como en Indefinido: "
// Negative, so that a marked cell counts neither as free (0) nor as held by a unit (above 0).
constexpr int kKeptOutMark = -5;
constexpr int kFreeDaysByte = 14;
constexpr int kMaxPassesOfReshuffle = 3;
constexpr int kLowestUnseen = 252;

std::int16_t* Row(int kind, int element) { return model::GetElementTimetableRow(kind, element); }

// One buffer shared by the evaluations that use it: its codes hold until the next evaluation, so
// read them before calling anything that evaluates again.
std::uint8_t* ShiftSlotCodes() {
  static std::vector<std::uint8_t> codes;
  codes.resize(static_cast<std::size_t>(std::max(Cells(), 1)));
  return codes.data();
}

// The code of m at t alone, with m's leader L out of its cell for the time of the evaluation.
int CodeWithLeaderOut(int leader, int m, int t) {
  int out = leader;
  const int old = model::UnitCellInWorkingTimetable(leader);
  const int entry = old != model::kNoCell ? generator::RemoveUnit(out) : model::kNoCell;
  generator::EvaluatePossibleSlots(m, ShiftSlotCodes(), model::kNoCell, t, 1, 0, 4, nullptr);
  // Puts the leader back at the cell RemoveUnit reported, so that the evaluation leaves it where
  // it was; a leader that was already out stays out.
  if (entry != model::kNoCell) generator::PlaceUnit(out, entry);
  return ShiftSlotCodes()[t];
}

// Takes codes 0 to 3 and the same four with 0x10 added: 0x12 passes, 4 and 0x14 do not.
bool MovableCode(int code) { return code < 4 || (code >= 0x10 && code <= 0x13); }

// The periods of the half day of a period (its shift).
struct HalfDayRange {
  int first = 0;
  int last = -1;
};

HalfDayRange HalfDayRangeOf(int period) {
  const model::DerivedDayTables& t = model::DayTables();
  // firstAfternoonPeriod counts from 1 and period from 0: with a value of 7, period 6 is the first
  // one of the second half.
  const int h = t.dayHalfCount == 2 && period >= t.firstAfternoonPeriod - 1 ? 1 : 0;
  return {t.dayHalfRanges[2 * h], t.dayHalfRanges[2 * h + 1]};
}

// The element of step 2: its kind and number, or kind -1.
struct Element {
  int kind = -1;
  int index = 0;
  bool multiple = false;
};

// The first plain group wins over the first multiple group, and that over the first room without a
// class maximum. Kind -1 comes back when the unit has none of them, and the search then ends at
// once.
Element ElementOf(int unit) {
  Element plain, multiple, room;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      const bool isMultiple = model::IsMultipleGroup(g) != 0;
      if (!isMultiple && plain.kind < 0) plain = {model::kGroups, g, false};
      if (isMultiple && multiple.kind < 0) multiple = {model::kGroups, g, true};
    });
    if (e.room > 0 && room.kind < 0 && model::GetRoomMaxClasses(e.room) == 0) room = {model::kRooms, e.room, false};
  });
  return plain.kind >= 0 ? plain : multiple.kind >= 0 ? multiple : room;
}

// For a multiple group the answer can differ from call to call, because GroupOccupantAt starts at
// a random row.
int OccupantOf(const Element& el, int cell) {
  return el.kind == model::kGroups ? GroupOccupantAt(el.index, cell) : Row(el.kind, el.index)[cell];
}

bool SameEntries(int a, int b) { return a > 0 && b > 0 && model::UnitEntriesDiffer(a, b) == 0; }

// Every teacher of the unit's entries.
template <typename Visit>
void ForEachTeacher(int unit, Visit visit) {
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (e.teacher > 0) visit(e.teacher);
  });
}

// The search's context: the unit served, the cell E and the breadth.
struct Shift {
  int unit;
  int spare;
  int a;
  int cell;
  int day;
  int period;
  int shift;
  int result = -1;
  bool done = false;  // a move placed the unit

  bool Move(int m, int c) {
    const int r = MoveAsideAndPlace(m, c, unit, spare);
    if (r > 0) {
      result = r;
      done = true;
    }
    return done;
  }
  // Cells() is one past the last cell, which MoveAsideAndPlace takes as "no target cell".
  bool MoveAway(int m) { return Move(m, Cells()); }
  bool FreeTeacher(int t) {
    // Only a positive answer means the unit was placed; -1 and -2 leave result and done untouched.
    if (FreeTeacherHalfDay(t, cell, day, period, shift, unit, spare) > 0) {
      result = 1;
      done = true;
    }
    return done;
  }
};

// Phase 1: other classes of the element moved into E, freeing their cells.
// Returns true when the search goes on with phase 2.
void SameElementPhase(Shift& s, const Element& el) {
  // The outcome is left in s.done and s.result. Without a teacher free at E nothing is tried here.
  if (AnyTeacherFreeAtCell(s.cell) == 0) return;
  const std::int16_t* row = Row(el.kind, el.index);
  const int start = RandomOccupiedCell(row);
  int previous = 0;
  for (int i = 1; i <= Cells(); ++i) {
    const int c = (start + i) % Cells();
    const int j = OccupantOf(el, c);
    // Neighbouring cells often hold units with the same entries; comparing with the last one
    // handled avoids repeating the same attempt.
    if (j <= 0 || SameEntries(j, previous)) continue;
    const int leader = model::LeadingUnitOfChain(j);
    if (IsFixed(leader)) continue;
    previous = j;
    bool attempted = false;
    int m = leader;
    int p = s.period;
    while (true) {
      const int t = s.day * Periods() + p;
      const int code = CodeWithLeaderOut(leader, m, t);
      if (MovableCode(code)) {
        if (s.Move(m, t)) return;
        attempted = true;
        // In a plain group or a room, E may have been filled by the attempt itself although the
        // unit was not placed. E is then no longer free for further moves.
        if (!el.multiple && Row(el.kind, el.index)[s.cell] > 0) return;
      } else if (s.a != 0 && m == leader && !(code & 0xF3)) {
        bool freed = false;
        ForEachTeacher(leader, [&](int t2) { freed = freed || s.FreeTeacher(t2); });
        if (freed) return;
      }
      // Each round pairs the previous member of the chain with an earlier free period of the day.
      // It ends when no such period is left or the ring is back at the leader.
      p = model::FindPreviousFreePeriod(p, s.day, m);
      if (p < 0) break;
      m = PreviousChainMember(m);
      if (m == leader) break;
    }
    // Breadth 0 stops after the first class for which a move was really tried; wider searches go
    // on round the week.
    if (attempted && s.a == 0) return;
  }
}

// Linked chains of equal length with equal entries: swapping one for the other would change
// nothing at E.
bool Twins(int a, int b) {
  return model::AreUnitsLinked(a, b) != 0 && model::CountChainUnits(a) == model::CountChainUnits(b) && SameEntries(a, b);
}

// Phase 2: classes of the other groups moved inside E's half day. True when
// the search ends.
bool OtherGroupsPhase(Shift& s) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  if (groups == 0) return false;
  const HalfDayRange half = HalfDayRangeOf(s.period);
  const int first = services::RandomBelow(groups);
  for (int i = 1; i <= groups; ++i) {
    const int g = (first + i) % groups;
    const int j = GroupOccupantAt(g, s.cell);
    if (j <= 0 || IsFixed(j)) continue;
    // At breadth 255 the unit holding E is first sent anywhere else, before other classes of its
    // group are tried.
    if (s.a == 255 && s.MoveAway(j)) return true;
    const std::int16_t* row = Row(model::kGroups, g);
    const int start = RandomOccupiedCell(row);
    int previous = 0;
    bool nextGroup = false;
    for (int k = 1; k <= Cells() && !nextGroup; ++k) {
      const int c = (start + k) % Cells();
      if (c == s.cell) continue;
      const int unit = GroupOccupantAt(g, c);
      // Skips empty cells, the holder of E and its twins, fixed units, and a repeat of the unit
      // just handled.
      if (unit <= 0 || unit == j || IsFixed(unit) || Twins(unit, j) || SameEntries(unit, previous)) continue;
      previous = unit;
      const int leader = model::LeadingUnitOfChain(unit);
      bool attempted = false;
      for (int p0 = half.first; p0 <= half.last && !nextGroup; ++p0) {
        int m = leader;
        int p = p0;
        while (true) {
          const int t = s.day * Periods() + p;
          if (MovableCode(CodeWithLeaderOut(leader, m, t))) {
            if (s.Move(m, t)) return true;
            attempted = true;
            // The attempt has changed who holds E in this plain group, so j no longer describes
            // the cell and the scan passes to the next group.
            if (model::IsMultipleGroup(g) == 0 && GroupOccupantAt(g, s.cell) != j) {
              nextGroup = true;
              break;
            }
          }
          p = model::FindPreviousFreePeriod(p, s.day, m);
          if (p < 0) break;
          m = PreviousChainMember(m);
          if (m == leader) break;
        }
      }
      // Breadth 0 ends the whole search after one attempted class, placed or not, so true does not
      // mean success: the caller returns s.result. Breadth 1 leaves only this group, and higher
      // values try its other classes too.
      if (attempted && s.a == 0) return true;
      if (attempted && s.a == 1) break;
    }
  }
  return false;
}

// Phase 3: whatever holds E for the unit's rooms and teachers.
bool EntriesPhase(Shift& s) {
  bool ended = false;
  model::ForEachUnitEntry(s.unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    // The walk over the entries cannot be broken off from inside, so the flag turns the remaining
    // visits into no-ops.
    if (ended) return;
    if (e.room > 0) {
      const int holder = UnitToMoveForRoom(s.unit, e.room, s.cell);
      if (holder > 0 && !IsFixed(holder) && s.MoveAway(holder)) ended = true;
    }
    if (ended || e.teacher <= 0) return;
    const int holder = model::GetCellOccupant(model::kTeachers, e.teacher, s.cell, 1);
    if (holder > 0 && !IsFixed(holder) && s.MoveAway(holder)) ended = true;
    // Holder 0 means the teacher has no class at E, so what stands in the way may be the limits on
    // free half days or edge periods.
    if (!ended && holder == 0 && s.FreeTeacher(e.teacher)) ended = true;
    if (ended) return;
    const std::int16_t* row = Row(model::kTeachers, e.teacher);
    const int start = RandomOccupiedCell(row);
    for (int k = 1; k <= Cells(); ++k) {
      const int unit = row[(start + k) % Cells()];
      if (unit <= 0 || IsFixed(unit)) continue;
      // One unit per teacher is tried: the first one not fixed, counted from a random class of
      // that teacher.
      ended = s.MoveAway(unit);
      break;
    }
  });
  return ended;
}

bool AllTeachersPhase(Shift& s) {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  if (teachers < 2) return false;
  int t = services::RandomBelow(teachers - 1);
  for (int i = 0; i < teachers - 1; ++i) {
    // Teacher 0 is left out and the others are visited once each: with a count of 5 and a draw of
    // 2 the order is 3, 4, 1, 2.
    t = t + 1 >= teachers ? 1 : t + 1;
    if (s.FreeTeacher(t)) return true;
  }
  return false;
}

// Day, period and shift all derive from E and must be set before the first phase reads them. The
// result is 1 when the unit was placed, -1 when no element, cell or move served, and 0 when the
// final reshuffle failed.
int ChangeSearch(Shift& s) {
  const Element el = ElementOf(s.unit);
  if (el.kind < 0) return -1;
  s.cell = FindGroupFreeCell(s.unit, services::RandomBelow(Cells()), Cells());
  if (s.cell == kNoFreeCell) return -1;
  s.day = s.cell / Periods();
  s.period = s.cell % Periods();
  s.shift = model::DayTables().dayHalfCount == 2 && s.period >= model::DayTables().firstAfternoonPeriod - 1 ? 1 : 0;
  SameElementPhase(s, el);
  if (s.done || OtherGroupsPhase(s) || s.a == 0) return s.result;
  if (EntriesPhase(s)) return s.result;
  if (s.a > 1 && AllTeachersPhase(s)) return s.result;
  ResetStepCounters(2);
  s.result = MultiUnitReshuffle(s.unit, model::kNoCell);
  if (s.result != 0) generator::SaveTimetableSnapshot(kStepSnapshot);
  return s.result;
}

// The teacher's units in the periods of the day whose band class is the
// given one, moved away until one move places the unit.
bool MoveEdgeClasses(int teacher, int day, int periodClass, Shift& s, const std::uint8_t* flags, int flagIndex) {
  const std::int16_t* row = Row(model::kTeachers, teacher);
  for (int p = 0; p < Periods(); ++p) {
    if (model::DayTables().periodBandClass[p] != periodClass) continue;
    const int unit = row[day * Periods() + p];
    if (unit <= 0 || IsFixed(unit)) continue;
    if (s.MoveAway(unit)) return true;
    // The counts are read again after each move. Once this day's count is 0 the edge is free and
    // further moves are pointless; the caller checks the same count to tell this from a plain
    // failure.
    if (flags[2 * day + flagIndex] == 0) return false;
  }
  return false;
}

}  // namespace

// A room with a class maximum can hold several units at once, so the generator picks which of them
// should leave; other rooms have a single occupant.
int UnitToMoveForRoom(int unit, int room, int cell) {
  if (model::GetRoomMaxClasses(room) > 0) {
    return generator::PickUnitToFreeMultipleRoom(unit, room, cell, generator::MultipleRoomDemand(unit, room), false);
  }
  return model::GetCellOccupant(model::kRooms, room, cell, 0);
}

int AnyTeacherFreeAtCell(int cell) {
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    if (model::GetCellOccupant(model::kTeachers, t, cell, 1) == 0) return 1;
  }
  return 0;
}

// For a multiple group this looks through its separate rows from a random one and prefers a unit
// that is not fixed. If all those found are fixed it returns the last of them, so a caller's
// IsFixed test still rejects the cell. Zero or a negative mark in the group's own row is returned
// as it is.
int GroupOccupantAt(int group, int cell) {
  if (model::IsMultipleGroup(group) == 0) return model::GetCellOccupant(model::kGroups, group, cell, 1);
  const int own = Row(model::kGroups, group)[cell];
  if (own <= 0) return own;
  const model::BaseTables& b = model::Working().base;
  const int firstRow = group < static_cast<int>(b.multipleGroupRowStart.size()) ? b.multipleGroupRowStart[group] : 0;
  const int rows = group < static_cast<int>(b.multipleGroupRowCount.size()) ? b.multipleGroupRowCount[group] : 0;
  if (firstRow == 0 || rows == 0) return own;
  const int start = services::RandomBelow(rows);
  int fixed = own;
  for (int i = 0; i < rows; ++i) {
    const int unit = Row(model::kGroups, firstRow + (start + i) % rows)[cell];
    if (unit <= 0) continue;
    if (!IsFixed(unit)) return unit;
    fixed = unit;
  }
  return fixed;
}

// Links only point forward, so the ring is followed until a member points back at the unit: in 5,
// 8, 9 the answer for 5 is 9. A unit without a usable link is its own predecessor. The step limit
// ends the walk on a ring that never returns to the unit.
int PreviousChainMember(int unit) {
  int member = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    const int link = model::GetUnitChainLink(member);
    if (link & 0x8000) return unit;
    const int next = link & 0x7FFF;
    if (next == unit) return member;
    if (!model::IsValidUnit(next)) return unit;
    member = next;
  }
  return unit;
}

// Returns the cell before a randomly drawn occupied one, because callers start their scans at
// start + 1. With 30 cells, drawing 7 gives 6 and drawing 0 gives 29. An empty row also gives 29,
// so the scan begins at cell 0.
int RandomOccupiedCell(const std::int16_t* row) {
  std::vector<int> held;
  for (int c = 0; c < Cells(); ++c) {
    if (row[c] > 0) held.push_back(c);
  }
  if (held.empty()) return Cells() - 1;
  const int c = held[static_cast<std::size_t>(services::RandomBelow(static_cast<int>(held.size())))];
  return c == 0 ? Cells() - 1 : c - 1;
}

int ChangeSearchOfUnit(int unit, int breadth, int spare) {
  const int level = generator::Run().placingLevel;
  // A nonzero parameter word forces breadth 0 whatever the caller asked for. The last four zeros
  // are filled in by ChangeSearch once E is known.
  Shift s{unit, spare, model::ParameterWord(2 * kLikeIndefinidoWord) != 0 ? 0 : breadth, 0, 0, 0, 0};
  const int result = ChangeSearch(s);
  ResetStepCounters(level);
  return result;
}

// Tries up to four searches: the unit at the cell, the member at the cell, the unit anywhere, and
// last the unit again at level 2. Returns 1 when the unit is placed, also if it already was on
// entry, else 0. The level found on entry is handed back to ResetStepCounters on both ways out.
int MoveAsideAndPlace(int member, int cell, int unit, int spare) {
  (void)spare;
  generator::RunState& run = generator::Run();
  const int level = run.placingLevel;
  int result = 0;
  if (run.runMode != kRunRemoveGaps) DrawElapsedTime(kClockLine, 0, 0);
  if (IsPlaced(unit)) {
    ResetStepCounters(level);
    return 1;
  }
  const bool isCell = cell >= 0 && cell < Cells();
  model::MarkDataModified();
  run.searchTargetCell = isCell ? cell : generator::kNoTargetCell;
  ResetStepCounters(1);
  if (StartChangeSearch(unit, cell) > 0) {
    result = 1;
  } else {
    ResetStepCounters(1);
    const int r = StartChangeSearch(member, cell);
    // The cell stays the target only if the member's search returned 0 and the cell is a real one;
    // the last attempt below likewise aims at it only after a 0.
    run.searchTargetCell = r == 0 && isCell ? cell : generator::kNoTargetCell;
    ResetStepCounters(1);
    if (StartChangeSearch(unit, Cells()) > 0) {
      result = 1;
    } else {
      ResetStepCounters(2);
      run.searchTargetCell = generator::kNoTargetCell;
      result = StartChangeSearch(unit, r == 0 ? cell : Cells()) > 0 ? 1 : 0;
    }
  }
  if (result == 1) generator::SaveTimetableSnapshot(kStepSnapshot);
  ResetStepCounters(level);
  return result;
}

int FreeTeacherHalfDay(int teacher, int cell, int day, int period, int shift, int unit, int spare) {
  int result = -1;
  // A context of its own with breadth 0: its outcome reaches the caller's Shift only through the
  // return value, which is 1 for placed, -2 when a half day was worked on without placing, and -1
  // otherwise.
  Shift s{unit, spare, 0, cell, day, period, shift};
  std::int16_t* row = Row(model::kTeachers, teacher);
  const model::BaseTables& b = model::Working().base;
  const int days = model::DayCount();
  auto finish = [&] {
    for (int c = 0; c < Cells(); ++c) {
      // Marks must be gone before the snapshot is taken, or a later restore would bring them back
      // as blocked cells.
      if (row[c] == kKeptOutMark) row[c] = 0;
    }
    generator::SaveTimetableSnapshot(kStepSnapshot);
    return s.done ? 1 : result;
  };
  if (model::GetCellOccupant(model::kTeachers, teacher, cell, 1) != 0) return finish();
  // The teacher's 16 bytes hold two counts per day, at 2 * day + shift, and the free half days in
  // bytes 14 and 15. Day 2 in the second shift is byte 5, so at most seven days fit.
  const std::uint8_t* halves = b.teacherHalfDayCounts[0].data() + 16 * teacher;
  // 2. Free half days.
  const bool twoShifts = model::DayTables().dayHalfCount == 2;
  const int freeHalves = halves[kFreeDaysByte + shift];
  const int minFree = b.teacherHalfDayLimits[0][2 * teacher + shift];
  const int maxFull = b.teacherWholeDayLimit[0][teacher];
  // The teacher has nothing in this half day yet, and using it would break a limit. With 2 free
  // half days and a minimum of 2, for instance, another half day has to be emptied first.
  if (twoShifts && halves[2 * day + shift] == 0 &&
      ((freeHalves <= minFree && minFree < days) || (maxFull != 0 && b.teacherFullHalfDays[0][teacher] >= maxFull))) {
    const HalfDayRange half = HalfDayRangeOf(period);
    const int firstDay = services::RandomBelow(days);
    // Half days with a single class come before those with two, since they take fewer moves to
    // empty.
    for (int classes = 1; classes <= 2 && !s.done; ++classes) {
      for (int i = 1; i <= days && !s.done; ++i) {
        const int d = (firstDay + i) % days;
        if (halves[2 * d + shift] != classes) continue;
        for (int p = half.first; p <= half.last; ++p) {
          // Closes the free periods of this half day, so that a class moved away cannot land in it
          // again; cells freed further down are closed at once for the same reason.
          if (row[d * Periods() + p] == 0) row[d * Periods() + p] = kKeptOutMark;
        }
        result = -2;
        for (int p = half.first; p <= half.last && !s.done; ++p) {
          const int c = d * Periods() + p;
          const int there = row[c];
          if (there <= 0 || IsFixed(there)) continue;
          s.MoveAway(there);
          if (row[c] == 0) row[c] = kKeptOutMark;
        }
        for (int p = half.first; p <= half.last; ++p) {
          if (row[d * Periods() + p] == kKeptOutMark) row[d * Periods() + p] = 0;
        }
        // An emptied half day is enough to stop, even if the unit is still out: the result is then
        // -2.
        if (s.done || halves[2 * d + shift] == 0) return finish();
      }
    }
  }
  // 3. First and last free periods.
  const int periodClass = model::DayTables().periodBandClass[period];
  if (periodClass == 1 || periodClass == 2) {
    const int k = periodClass - 1;
    const std::uint8_t* edges = b.teacherHalfDayCounts[1 + shift].data() + 16 * teacher;
    const int minEdge = b.teacherHalfDayLimits[1 + shift][2 * teacher + k];
    const int maxDouble = b.teacherWholeDayLimit[1 + shift][teacher];
    const bool doubleReached = maxDouble != 0 && b.teacherFullHalfDays[1 + shift][teacher] >= maxDouble;
    // The same reasoning as for half days, now for the band class of the period: nothing of that
    // class is held on this day, and its free count is at the minimum or the limit on days with
    // both edges is reached.
    if (edges[2 * day + k] == 0 && ((edges[kFreeDaysByte + k] <= minEdge && minEdge < days) || doubleReached)) {
      const int firstDay = services::RandomBelow(days);
      int stoppedAt = firstDay;
      if (edges[2 * day + 1 - k] == 0 || maxDouble != 0) {
        for (int i = 1; i <= days; ++i) {
          const int d = (firstDay + i) % days;
          stoppedAt = d;
          if (edges[2 * d + k] != 1 && edges[2 * d + k] != 2) continue;
          if (MoveEdgeClasses(teacher, d, periodClass, s, edges, k) || edges[2 * d + k] == 0) return finish();
        }
      }
      // The other edge of the day is held, so the new class would make one more day with both. The
      // loop tries to clear the opposite edge, on this day or on another that has both, going on
      // from where the first loop stopped.
      if (edges[2 * day + 1 - k] != 0 && doubleReached) {
        for (int i = 1; i <= days; ++i) {
          const int d = (stoppedAt + i) % days;
          const bool opposite = edges[2 * d + 1 - k] == 1 || edges[2 * d + 1 - k] == 2;
          if (d != day && !(opposite && edges[2 * d + k] != 0)) continue;
          if (MoveEdgeClasses(teacher, d, 3 - periodClass, s, edges, 1 - k) || edges[2 * d + 1 - k] == 0) break;
        }
      }
    }
  }
  return finish();
}

int PutListedUnitsBack(const ReshuffleList& list, int first, int count) {
  for (int i = first; i < first + count && i < kReshuffleLength; ++i) {
    const ListedUnit& l = list[i];
    if (l.unit == 0) continue;
    // The evaluation is limited to the old cell and must return that very cell. If it does not, or
    // placing fails, the step snapshot replaces the whole timetable and 1 tells the caller not to
    // put anything back itself.
    if (generator::EvaluatePossibleSlots(l.unit, ShiftSlotCodes(), model::kNoCell, l.cell, 1, generator::kLevelProbe, 0, nullptr) != l.cell ||
        generator::TryPlaceUnit(l.unit, l.cell) != 0) {
      generator::RestoreTimetableSnapshot(kStepSnapshot);
      return 1;
    }
  }
  return 0;
}

// Expects the first length units of the list to be out. Returns length with all of them placed, or
// 0 with all of them out again, which the reshuffle relies on when it puts them back.
int PlaceListByBacktracking(ReshuffleList& list, int length) {
  PollOrStop();
  DrawSearchClock();
  std::array<std::vector<std::uint8_t>, kReshuffleLength> codes;
  std::array<int, kReshuffleLength> start{}, tried{};
  int i = 0;
  bool fresh = true;
  while (true) {
    if (fresh) {
      codes[i].assign(static_cast<std::size_t>(Cells()), 0);
      // Evaluated on arrival at a position, because the units placed before it change which cells
      // are possible.
      generator::EvaluatePossibleSlots(list[i].unit, codes[i].data(), model::kNoCell, 0, Cells(), generator::kLevelAllCells, 0, nullptr);
      start[i] = services::RandomBelow(Cells());
      tried[i] = 0;
      fresh = false;
    }
    bool placed = false;
    while (tried[i] < Cells() && !placed) {
      // The counter moves on even when the cell is taken, so a return to this position continues
      // with the next cell: from 28 of 30 the order is 28, 29, 0.
      const int c = (start[i] + tried[i]++) % Cells();
      placed = codes[i][c] == 0 && generator::TryPlaceUnit(list[i].unit, c) == 0;
    }
    if (placed) {
      if (++i == length) return length;
      fresh = true;
      continue;
    }
    if (i == 0) return 0;
    // Back to the previous position: its unit comes out again, so that a
    // list that cannot be placed leaves every listed unit out as it found them.
    --i;
    int out = list[i].unit;
    generator::RemoveUnit(out);
    // In a list of two or more, the first unit gets one placing only; when the rest fails under it
    // the search gives up, which keeps the backtracking short.
    if (i == 0 && length >= 2) return 0;
  }
}

namespace {

enum class Reshuffle { kPlaced, kGaveUp, kRestored };

// Takes the units that block the cell for the asking unit out, one by one
// (each by its leading unit, stopping at a fixed one), into the list from
// position n while it has room: the new length. lowest keeps the least of
// (old cell + chain length) of the units taken out.
int TakeOutCellBlockers(ReshuffleList& list, int n, int asking, int cell, int& lowest) {
  while (n < kReshuffleLength) {
    const int b = generator::FindBlockingUnit(asking, cell, 0);
    if (b <= 0) break;
    int out = model::LeadingUnitOfChain(b);
    if (IsFixed(out)) break;
    const int old = generator::RemoveUnit(out);
    if (old == model::kNoCell) break;
    list[n++] = {out, old};
    // A chain of 2 taken out of cell 12 counts as 14, the first cell after it.
    lowest = std::min(lowest, old + model::CountChainUnits(out));
  }
  return n;
}

// The units of positions [0, n) are out, those of [first, n) taken out at
// this level. Tries to place them all; else, while the list has room, frees
// for the first unit of this level each other cell it could take by taking
// its blockers out too, one level deeper. A level that gives up puts its
// units back; when that fails the step snapshot is back (kRestored).
Reshuffle ReshuffleFrom(ReshuffleList& list, int first, int n, int level) {
  if (PlaceListByBacktracking(list, n) != 0) return Reshuffle::kPlaced;
  // Levels 0 and 1 may go deeper, level 2 may not, and neither may a list that already has more
  // than three units.
  if (level + 1 >= kMaxPassesOfReshuffle || n > 3) return Reshuffle::kGaveUp;
  const ListedUnit moved = list[first];
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(Cells()));
  const int from = (moved.cell + 1) % Cells();
  generator::EvaluatePossibleSlots(moved.unit, codes.data(), model::kNoCell, from, Cells(), generator::kLevelAllCells, 0, nullptr);
  for (int i = 0; i < Cells(); ++i) {
    const int c = (from + i) % Cells();
    if (c == moved.cell || codes[c] >= 4) continue;
    int lowest = kLowestUnseen;
    const int m = TakeOutCellBlockers(list, n, moved.unit, c, lowest);
    // Nothing could be taken out for this cell, so the list would be the one that has just failed.
    if (m == n) continue;
    const Reshuffle r = ReshuffleFrom(list, n, m, level + 1);
    // kRestored is passed up untouched: the snapshot has already put the units back, and doing it
    // again would place them twice.
    if (r != Reshuffle::kGaveUp) return r;
    if (PutListedUnitsBack(list, n, m - n) != 0) return Reshuffle::kRestored;
    for (int k = n; k < m; ++k) list[k] = {};
  }
  return Reshuffle::kGaveUp;
}

}  // namespace

int MultiUnitReshuffle(int unit, int spare) {
  if (IsPlaced(unit)) return 1;
  ReshuffleList list{};
  list[0] = {model::LeadingUnitOfChain(unit), spare};
  if (PlaceListByBacktracking(list, 1) != 0) return 1;
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(Cells()));
  generator::EvaluatePossibleSlots(list[0].unit, codes.data(), model::kNoCell, 0, Cells(), generator::kLevelAllCells, 0, nullptr);
  const int startCell = services::RandomBelow(Cells());
  for (int i = 0; i < Cells(); ++i) {
    const int c = (startCell + i) % Cells();
    if (codes[c] >= 4) continue;
    int lowest = kLowestUnseen;
    const int n = TakeOutCellBlockers(list, 1, list[0].unit, c, lowest);
    if (n == 1) continue;
    const Reshuffle r = ReshuffleFrom(list, 1, n, 0);
    if (r != Reshuffle::kGaveUp) return r == Reshuffle::kPlaced ? 1 : 0;
    if (PutListedUnitsBack(list, 1, n - 1) != 0) return 0;
    for (int k = 1; k < kReshuffleLength; ++k) list[k] = {};
    // The cells the blockers' chains held hold them again: the scan goes on after them.
    if (lowest > c + 1 && lowest != kLowestUnseen) i += lowest - (c + 1);
  }
  return 0;
}

}  // namespace runs
