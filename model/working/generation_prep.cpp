/*
 * Keeps the options, engine services and equivalent-room count of a run in one static object, and
 * answers questions about periods, availability marks and unit entries. AddElementMarksToMask is
 * the base of the unit mask: marks of several elements are merged into one byte per cell.
 * EquivalentRoomCount only returns what CountEquivalentRoomEntries last stored, so the count has
 * to be taken first.
 */
#include "model/working/generation_prep.h"

#include <algorithm>
#include <cstring>

#include "model/model.h"
#include "model/records/parameter_offsets.h"
#include "model/relations/multiple_rooms_periods.h"
#include "model/working/occupancy.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

constexpr int kTeacherMarkN = 3;

struct PrepState {
  RunOptions options;
  EngineServices engine;
  int equivalentRoomCount = 0;
};

// Built on first use and shared by all callers, so the references handed out below stay valid and
// changes are seen everywhere.
PrepState& Prep() {
  static PrepState state;
  return state;
}

}  // namespace

// An index out of range gives false, so a failed period search can be passed in directly.
bool IsNoClassPeriod(int period) {
  return period >= 0 && period < kMaxPeriods && Parameters()[kPeriodLabel2Offset + period] == '-';
}

RunOptions& CurrentRunOptions() { return Prep().options; }
EngineServices& Engine() { return Prep().engine; }

int SubjectOfTeacherInUnit(int teacher, int unit) {
  int subject = -1;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    // The subject < 0 test keeps the first match, as the walk goes on to later entries.
    if (subject < 0 && e.teacher == teacher) subject = e.subject;
  });
  return subject;
}

int HasBreakBetweenPeriods(int a, int b) {
  // Only indexes strictly between a and b are tried: for 2 and 4 just period 3. With b at or below
  // a + 1 the result is 0.
  for (int i = a + 1; i < b; ++i) {
    if (PeriodStartMinute(i) >= PeriodStartMinute(a) && PeriodEndMinute(i) <= PeriodStartMinute(b) && IsNoClassPeriod(i)) {
      return 1;
    }
  }
  return 0;
}

namespace {

// The nearest period from the cell's period, stepping by step (+1 or -1)
// inside its shift, that is neither in a non-simultaneous set with it nor
// marked N for the group; -1 when none.
int NeighbourPeriodOfShift(int cell, int element, int kind, int step) {
  // A cell is day * periods + period: with 8 periods a day, cell 19 is day 2, period 3.
  const int periods = PeriodsPerDay();
  const int period = cell % periods;
  const int day = cell / periods;
  const int firstAfternoon = DayTables().firstAfternoonPeriod - 1;
  const bool morning = period < firstAfternoon;
  const int first = morning ? 0 : firstAfternoon;
  // The end is exclusive. The step never crosses from one shift into the other, even when the next
  // period would be free.
  const int end = morning ? std::min(firstAfternoon, periods) : periods;
  for (int q = period + step; q >= first && q < end; q += step) {
    // A rejected period is skipped and does not end the search, so the result may lie several
    // periods away.
    if (IsInNonSimultaneousSet(period, q)) continue;
    if (kind == kGroups && element < ElementCountOfKind(kGroups) &&
        GetGridMark(AvailabilityGrid(GroupRecord(element)), day, q) == kTeacherMarkN) {
      continue;
    }
    return q;
  }
  return -1;
}

}  // namespace

int NextPeriodOfShift(int cell, int element, int kind) { return NeighbourPeriodOfShift(cell, element, kind, 1); }

int PreviousPeriodOfShift(int cell, int element, int kind) { return NeighbourPeriodOfShift(cell, element, kind, -1); }

// Each code is a string of up to 8 letters, read until the first one that is not 1 to 4, M or T.
// The code "12M" adds the counts of bands 1 and 2 and the morning term.
int SumTeacherCountersByCode(int code, int teacher) {
  const BaseTables& t = Working().base;
  const std::uint8_t* letters = Parameters() + kCounterCodesOffset + 8 * code;
  const int days = DayCount();
  int sum = 0;
  for (int i = 0; i < 8; ++i) {
    const char c = static_cast<char>(letters[i]);
    if (c >= '1' && c <= '4') {
      sum += t.teacherCellBandCounts.empty() ? 0 : t.teacherCellBandCounts[4 * teacher + (c - '1')];
    } else if (c == 'M' || c == 'T') {
      const int half = c == 'M' ? 0 : 1;
      // Adds the days left after the stored half-day count: 5 days with a count of 2 give 3. A
      // missing table stands for all days, so the term becomes 0.
      sum += days - (t.teacherHalfDayCounts[0].empty() ? days : t.teacherHalfDayCounts[0][16 * teacher + 14 + half]);
    } else {
      break;
    }
  }
  return sum;
}

int GroupHasNoFreeCell(int group) {
  const std::uint8_t* grid = AvailabilityGrid(GroupRecord(group));
  for (int p = 0; p < PeriodsPerDay(); ++p) {
    // Periods labelled '-' are left out, so a group whose only unmarked cells lie there still
    // counts as having none free.
    if (IsNoClassPeriod(p)) continue;
    for (int d = 0; d < DayCount(); ++d) {
      if (GetGridMark(grid, d, p) == 0) return 0;
    }
  }
  return 1;
}

// Marks are merged with OR into what the mask already holds, so the caller must clear it first.
// Merged values are no longer marks (1 and 2 give 3); only zero or non-zero has a meaning.
void AddElementMarksToMask(std::uint8_t* mask, int element, int kind) {
  if (element < 0 || element >= ElementCountOfKind(kind)) return;
  const std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kind, element));
  const int periods = PeriodsPerDay();
  for (int cell = 0; cell < CellsPerWeek(); ++cell) {
    const int mark = GetGridMark(grid, cell / periods, cell % periods);
    // For teachers only mark 3 blocks a cell; for the other kinds any mark does.
    if (kind == kTeachers && mark != kTeacherMarkN) continue;
    mask[cell] |= static_cast<std::uint8_t>(mark);
  }
}

// The mask needs CellsPerWeek() bytes. A cell stays 0 only if none of the unit's rooms, subjects,
// teachers and groups blocks it.
void MarkUnitUnavailableCells(int unit, std::uint8_t* mask) {
  std::memset(mask, 0, static_cast<std::size_t>(CellsPerWeek()));
  ForEachUnitEntry(unit, [&](ConstWords e, const UnpackedUnitEntry& u) {
    AddElementMarksToMask(mask, u.room, kRooms);
    AddElementMarksToMask(mask, u.subject, kSubjects);
    AddElementMarksToMask(mask, u.teacher, kTeachers);
    ForEachGroupOfEntry(e, [&](ConstWords, int g) { AddElementMarksToMask(mask, g, kGroups); });
  });
}

// Unlike GroupHasNoFreeCell, this also counts cells of '-' periods.
int CountCommonFreeCells(int groupA, int groupB) {
  const std::uint8_t* a = AvailabilityGrid(GroupRecord(groupA));
  const std::uint8_t* b = AvailabilityGrid(GroupRecord(groupB));
  int count = 0;
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      count += GetGridMark(a, d, p) == 0 && GetGridMark(b, d, p) == 0 ? 1 : 0;
    }
  }
  return count;
}

int CountMarkedClassCells() {
  int count = 0;
  const int periods = PeriodsPerDay();
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      const int cell = d * periods + p;
      if (CellTableEntry(d, p) >= 0 && (Model().header[kCellChoiceMarksOffset + cell] & 0x04)) ++count;
    }
  }
  return count;
}

void ForEachEquivalentRoomEntry(const std::function<void(int unit, std::uint8_t* entry)>& visit) {
  const ByteTable& next = Working().base.equivalentRoomNext;
  for (int u = 1; u <= ElementCount(kCountUnits); ++u) {
    if (!IsValidUnit(u)) continue;
    ForEachEntry(EntriesOfUnitOrBlock(u, 6), [&](ConstWords entry, const UnpackedUnitEntry& e) {
      // A room that is its own successor is alone on its ring and has no equivalent. The entry is
      // handed out writable, so that a visitor can change its room in place.
      if (e.room != 0 && e.room < static_cast<int>(next.size()) && next[e.room] != e.room) visit(u, const_cast<std::uint8_t*>(entry));
      return true;
    });
  }
}

// Stores 0 when the option bit is off or the ring table is empty, so an older count never
// survives.
void CountEquivalentRoomEntries() {
  int count = 0;
  if ((DayTables().periodSetFlags & 0x02) && !Working().base.equivalentRoomNext.empty()) {
    ForEachEquivalentRoomEntry([&](int, std::uint8_t*) { ++count; });
  }
  Prep().equivalentRoomCount = count;
}

int EquivalentRoomCount() { return Prep().equivalentRoomCount; }

// Bit 0x80 of a teacher is dropped as soon as one marked cell matters: it holds a class, or its
// mark is in use under the parameters. A free cell with mark 2 while bangUsed is false leaves the
// bit set.
void ClearTeacherMarkFlags() {
  WorkingTimetable& w = Working();
  ByteTable& flags = w.placement.elementFlags;
  const int periods = PeriodsPerDay();
  const int w52 = static_cast<std::int16_t>(ParameterWord(104));
  const int w53 = ParameterWord(106);
  const int w51 = ParameterWord(102);
  // Each of the three switches tells whether one mark value, 1, 2 or 3, plays a part in this run.
  const bool questionUsed = (w52 > 0 && (w53 & 0xF)) || static_cast<std::int16_t>(ParameterWord(270)) > 0 || (w51 & 1);
  const bool bangUsed = (w52 > 0 && (w53 & 0xF) && ParameterWord(60) != 0) || ParameterWord(272) != 0 || (w51 & 2);
  const bool nUsed = (w51 & 4) != 0;
  for (int t = 1; t < ElementCountOfKind(kTeachers) && t < static_cast<int>(flags.size()); ++t) {
    if ((flags[t] & 0x80) == 0) continue;
    const std::uint8_t* grid = AvailabilityGrid(TeacherRecord(t));
    const std::int16_t* row = GetElementTimetableRow(kTeachers, t);
    for (int cell = 0; cell < w.cellsPerWeek; ++cell) {
      const int mark = GetGridMark(grid, cell / periods, cell % periods);
      if (mark == 0) continue;
      const bool used = row[cell] > 0 || (mark == 1 && questionUsed) || (mark == 2 && bangUsed) || (mark == 3 && nUsed);
      if (used) {
        flags[t] &= 0x7F;
        break;
      }
    }
  }
}

int GetUnitAlternationFlag(int unit) {
  int flag = 0;
  ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) {
    if (e.subject >= ElementCountOfKind(kSubjects)) return;
    const int b = SubjectFlags(SubjectRecord(e.subject));
    // Needs bit 0x20 together with at least one of the two lowest bits; a single such subject
    // decides for the whole unit.
    if ((b & 0x20) && (b & 3)) flag = 0x20;
  });
  return flag;
}

// Looks at the top bit of record byte 143 for each element of an entry; the range test keeps odd
// indexes from reaching a record.
int EntryListHasType16Element(ConstWords entries) {
  auto has = [](int kind, int element) {
    return element >= 0 && element < ElementCountOfKind(kind) && (ElementRecordAt(kind, element)[143] & 0x80) != 0;
  };
  int found = 0;
  ForEachEntry(entries, [&](ConstWords e, const UnpackedUnitEntry& u) {
    if (has(kSubjects, u.subject) || has(kRooms, u.room) || has(kTeachers, u.teacher)) found = 1;
    ForEachGroupOfEntry(e, [&](ConstWords, int g) { found |= has(kGroups, g) ? 1 : 0; });
    return found == 0;
  });
  return found;
}

}  // namespace model
