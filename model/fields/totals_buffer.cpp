/*
 * Counts how often each element of a kind is used, from the units or from the blocks, and keeps
 * the result in one buffer in the fields state. The buffer serves one kind at a time:
 * AllocateTotalsBuffer sizes it for the current kind, and FillTotalsFromUnits or
 * BuildElementTotals then fills it. ElementTotalsOf reads from it when it matches the kind and
 * otherwise counts the single element directly. For teachers a second table with eight bytes each
 * holds the counts per timetable type, which only the block path fills. The last functions count a
 * teacher's usable days.
 */
#include "model/fields/totals_buffer.h"

#include <algorithm>
#include <new>
#include <vector>

#include "model/fields/fields_state.h"
#include "model/fields/occurrence_index.h"
#include "model/lists/block_lessons.h"
#include "model/lists/criteria.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/records/cell_grids.h"
#include "model/records/day_tables.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/records/teacher_conditions.h"
#include "model/relations/multiple_rooms.h"

namespace model {
namespace {

constexpr int kTotalsSpare = 10;
constexpr int kTypeEntryBytes = 8;
constexpr int kFreeMorningsCode = 89;

std::int16_t& At(ElementTotals& t, int counter) { return t.values[static_cast<std::size_t>(counter)]; }

// Groups need their own walk because an entry can have several; callers branch on kGroups before
// coming here.
int ElementOfEntry(int kind, const UnpackedUnitEntry& x) {
  return kind == kSubjects ? x.subject : kind == kRooms ? x.room : x.teacher;
}

// Elements counted once per entry instead of once per unit. A subject in two entries of a unit
// adds 2, while an ordinary teacher in both adds 1.
bool IsPerEntryElement(int kind, int element) {
  return kind == kSubjects || (element == 0 && kind != kGroups) || (kind == kRooms && GetRoomMaxClasses(element) != 0) ||
         (kind == kGroups && GroupMultiple(GroupRecord(element)) != 0);
}

// One unit's counting for element e of the current kind.
void CountInUnit(int kind, int e, int subject, bool valid, int type, ElementTotals& t) {
  // For a real teacher a complementary subject goes to counter 1 only; others go to counter 0 and
  // to their type at 4 and up. Teacher 0 and invalid units use the plain counting below.
  if (kind == kTeachers && valid && e != 0) {
    const ConstRecord s = SubjectRecord(subject);
    if (SubjectComplementary(s)) {
      ++At(t, 1);
    } else {
      ++At(t, 0);
      ++At(t, 4 + type);
    }
    // Counter 2 comes on top of the others, so a unit can raise it along with counter 0 or 1.
    if (SubjectFlags(s) & 0x80) ++At(t, 2);
    return;
  }
  ++At(t, valid ? 0 : 3);
  if (valid) ++At(t, 4 + type);
}

int ParticipantsOf(int unit, const std::uint8_t* roomTable) {
  // A unit chained to another starts at 3, already over the limit of 2 that the caller applies for
  // simple units.
  int participants = NextUnitInChain(unit) == unit ? 0 : 3;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    if (e.teacher != 0) ++participants;
    // A room counts only if its table byte is 0, and not at all without a table. One teacher and
    // one group make 2, still simple; such a room makes it 3.
    if (participants <= 2 && e.room != 0 && roomTable != nullptr && e.room < ElementCountOfKind(kRooms) &&
        roomTable[e.room] == 0) {
      ++participants;
    }
    ForEachGroupOfEntry(entry, [&](ConstWords, int) { ++participants; });
  });
  return participants;
}

}  // namespace

void FillKindTotalsFromUnits(int kind, std::vector<ElementTotals>& totals) {
  const int count = ElementCountOfKind(kind);
  // A table that already exists is borrowed and left in place; only one built here is freed at the
  // end.
  const bool builtHere = RoomContentionTable() == nullptr;
  const std::uint8_t* roomTable = builtHere ? BuildElementIndexTables(6) : RoomContentionTable();
  // Units count from 1, so the initial 0 matches no unit.
  std::vector<int> countedIn(static_cast<std::size_t>(count), 0);  // the unit an element was last counted in
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    const bool valid = !IsUnitInvalid(unit);
    const ConstWords entries = EntriesOfUnitOrBlock(unit, 6);
    const int type = ClassifyListTimetableType(entries);
    ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& x) {
      auto countOnce = [&](int e) {
        // An element already counted in this unit is skipped unless it is counted per entry. The
        // range test comes first because it protects both array accesses.
        if (e < 0 || e >= count || (countedIn[e] == unit && !IsPerEntryElement(kind, e))) return;
        CountInUnit(kind, e, x.subject, valid, type, totals[e]);
        countedIn[e] = unit;
      };
      if (kind == kGroups) {
        ForEachGroupOfEntry(entry, [&](ConstWords, int g) { countOnce(g); });
        return;
      }
      countOnce(ElementOfEntry(kind, x));
      if (kind != kRooms) return;
      // Rooms reached from the entry's room are counted too; countOnce keeps a room reached twice
      // from being counted twice, unless it is a per-entry one.
      ForEachRoomReachedFrom(x.room, [&](int r) {
        countOnce(r);
        return true;
      });
    });
    // Counter 7 is raised only for valid units with at most two participants. It needs a second
    // walk since the participants are known only after the whole unit has been read.
    if (!valid || ParticipantsOf(unit, roomTable) > 2) continue;
    ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& x) {
      auto addSimple = [&](int e) {
        if (e >= 0 && e < count) ++At(totals[e], 7);
      };
      if (kind == kGroups) {
        ForEachGroupOfEntry(entry, [&](ConstWords, int g) { addSimple(g); });
      } else {
        addSimple(ElementOfEntry(kind, x));
      }
    });
  }
  if (builtHere) FreeElementIndexTables();
}

namespace {

bool FillFromBlocks(int kind, std::vector<ElementTotals>& totals, std::vector<std::uint8_t>& types) {
  if (BuildElementOccurrenceIndex(kind, 4) < 0) return false;
  // Missing offsets are a failure only if there are blocks. The occurrence index is already built
  // by now, so this exit must free it as well.
  if (BuildBlockOffsets() == nullptr && BlockCount() > 0) {
    FreeElementOccurrenceIndex();
    return false;
  }
  const int count = std::min<int>(ElementCountOfKind(kind), static_cast<int>(totals.size()));
  std::fill(types.begin(), types.end(), 0);
  const bool teachers = kind == kTeachers;
  std::vector<std::int16_t> perSubject(teachers ? static_cast<std::size_t>(ElementCountOfKind(kSubjects)) : 0);
  for (int e = 0; e < count; ++e) {
    // The per-subject counts belong to one element and would leak into the next without this
    // reset.
    std::fill(perSubject.begin(), perSubject.end(), 0);
    std::int16_t perHalf[3] = {};
    for (std::uint16_t block : OccurrencesOf(e)) {
      if (block == 0) continue;
      VisitBlockSessions(kind, e, &totals[e], teachers ? perSubject.data() : nullptr, block, nullptr, perHalf);
    }
    // Runs after the block loop because it takes the same per-subject counts that were handed to
    // the block visits. Teacher 0 is left out.
    if (teachers && e != 0) CountUncoveredClassList(e, &totals[e], perSubject, nullptr);
    if (std::uint8_t* entry = teachers ? TeacherTypeEntry(e) : nullptr) {
      // The counts are 16 bits wide but stored in bytes, so 300 becomes 255 instead of wrapping to
      // 44.
      for (int h = 0; h < 3; ++h) entry[4 + h] = static_cast<std::uint8_t>(std::clamp<int>(perHalf[h], 0, 255));
    }
  }
  FreeElementOccurrenceIndex();
  return true;
}

}  // namespace

// Each kind has its own bit, and a set bit selects the blocks: kind 2 is governed by bit value 4.
// Without units the answer is false whatever the bit says.
bool AreSortTotalsFromUnits(int kind) { return UnitCount() > 0 && (Fields().totalsSource & (1 << (kind & 3))) == 0; }

bool AreUnitTotalsFromUnits() { return AreSortTotalsFromUnits(Fields().currentKind); }

void ToggleTotalsFromBlocks(int kind) { Fields().totalsSource ^= 1 << (kind & 3); }

bool AllocateTotalsBuffer() {
  FieldsState& f = Fields();
  const int kind = f.currentKind & 3;
  try {
    f.totals.assign(static_cast<std::size_t>(ElementCountOfKind(kind) + kTotalsSpare), ElementTotals{});
    if (kind == kTeachers) {
      f.teacherTypes.assign(static_cast<std::size_t>(ElementCountOfKind(kind) + kTotalsSpare) * kTypeEntryBytes, 0);
    }
  } catch (const std::bad_alloc&) {
    // Either allocation may fail, so both tables are dropped and no half-built buffer remains. The
    // kind is recorded only after both have succeeded.
    FreeTotalsBuffer();
    return false;
  }
  f.totalsKind = kind;
  return true;
}

void FreeTotalsBuffer() {
  FieldsState& f = Fields();
  f.totals = {};
  f.teacherTypes = {};
  // Kinds are masked to 0..3, so -1 matches none of them.
  f.totalsKind = -1;
}

bool HasTotalsBuffer(int kind) {
  const FieldsState& f = Fields();
  return !f.totals.empty() && f.totalsKind == (kind & 3);
}

void FillTotalsFromUnits() {
  FieldsState& f = Fields();
  if (!HasTotalsBuffer(f.currentKind)) return;
  // The fill adds to what is there, so the totals must be cleared first or a second call would
  // double them.
  std::fill(f.totals.begin(), f.totals.end(), ElementTotals{});
  FillKindTotalsFromUnits(f.totalsKind, f.totals);
}

void BuildElementTotals() {
  FieldsState& f = Fields();
  if (!HasTotalsBuffer(f.currentKind)) return;
  std::fill(f.totals.begin(), f.totals.end(), ElementTotals{});
  // A failed fill may leave partial totals; dropping the buffer makes ElementTotalsOf count
  // directly instead.
  if (!FillFromBlocks(f.totalsKind, f.totals, f.teacherTypes)) FreeTotalsBuffer();
}

ElementTotals ElementTotalsOf(int kind, int element) {
  kind &= 3;
  const FieldsState& f = Fields();
  // A matching buffer takes precedence over the source chosen for the kind, so switching the
  // source shows only after the buffer is refilled or freed.
  if (HasTotalsBuffer(kind) && element >= 0 && element < static_cast<int>(f.totals.size())) {
    return f.totals[element];
  }
  ElementTotals t;
  if (AreSortTotalsFromUnits(kind)) {
    CountElementTotals(kind, element, &t, 1, nullptr);
  } else {
    CountElementTotalsInBlocks(kind, element, &t, 1, nullptr);
  }
  return t;
}

std::uint8_t* TeacherTypeEntry(int teacher) {
  std::vector<std::uint8_t>& table = Fields().teacherTypes;
  // The whole eight-byte row must fit: teacher 3 needs at least 32 bytes. An empty table therefore
  // gives null for every teacher.
  if (teacher < 0 || (teacher + 1) * kTypeEntryBytes > static_cast<int>(table.size())) return nullptr;
  return table.data() + teacher * kTypeEntryBytes;
}

int TeacherHasUnitOnDay(int teacher, int day) {
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (IsUnitInvalid(unit)) continue;
    const int placement = GetUnitPlacementWord(unit);
    // Unplaced units are dropped before their day is looked at.
    if (!IsPlacedHeader(placement) || DayOfPlacement(placement) != day) continue;
    bool found = false;
    ForEachUnitEntry(unit, [&](ConstWords, const UnpackedUnitEntry& e) { found = found || e.teacher == teacher; });
    if (found) return 1;
  }
  return 0;
}

int CountTeacherDaysWithFreeCells(int teacher) {
  const std::uint8_t* grid = AvailabilityGrid(TeacherRecord(teacher));
  const int dayCount = DayCount();
  int days = 0;
  for (int d = 0; d < dayCount; ++d) {
    bool usable = false;
    for (int p = 0; p < PeriodsPerDay() && !usable; ++p) usable = GetGridMark(grid, d, p) == kMarkBlank;
    // A day without a blank cell still counts if the teacher has a placed unit on it.
    if (usable || TeacherHasUnitOnDay(teacher, d)) ++days;
  }
  // With a single shift the condition value caps the result: 5 days and a value of 2 leave at most
  // 3, even if every day has a free cell.
  if (DayTables().dayHalfCount < 2) days = std::min(days, dayCount - GetTeacherCondition(teacher, kFreeMorningsCode));
  return days;
}

}  // namespace model
