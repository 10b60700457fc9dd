/*
 * Decides whether a unit joins a run, counts a unit's elements for a criterion and tells which
 * half of the day an entry list can use. IsUnitInRun lets the override decide first, then selected
 * elements, then the criteria. The element count without a room table relies on a cache of
 * contended rooms, filled on first use; a change to the rooms that leaves their number alone shows
 * only after FreeSelectionElementCounts empties it.
 */
#include "model/lists/criteria.h"

#include <vector>

#include "model/lists/free_half_days.h"
#include "model/lists/placing_selection.h"
#include "model/records/element_totals.h"
#include "model/records/selection_state.h"
#include "model/model.h"
#include "model/relations/relations.h"
#include "model/selection/unit_selection.h"
#include "model/lists/unit_queries_state.h"
#include "model/lists/unit_queries_walk.h"

namespace model {
namespace {

std::vector<std::int16_t>& ContendedRooms() {
  static std::vector<std::int16_t> rooms;
  return rooms;
}

// Rooms that need care for simultaneous classes (owner code -2), found for
// every room at once and kept until the unit selection's counts are freed.
bool RoomIsContended(int room) {
  std::vector<std::int16_t>& cache = ContendedRooms();
  const int rooms = ElementCountOfKind(kRooms);
  // The cache size doubles as the filled mark: an emptied cache or a changed number of rooms
  // causes a rebuild.
  if (cache.size() != static_cast<std::size_t>(rooms)) {
    const std::vector<int> owners = RoomOwnerCodes();
    cache.assign(owners.size(), 0);
    for (std::size_t r = 0; r < owners.size(); ++r) cache[r] = owners[r] == kRoomOwnedByNobody ? 1 : 0;
  }
  return room >= 0 && room < static_cast<int>(cache.size()) && cache[room] != 0;
}

bool UnitHasSelectedElement(int unit) {
  bool selected = false;
  bool hasGroups = false;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    selected = selected || InPlacingSelection(SubjectRecord(e.subject)) || InPlacingSelection(RoomRecord(e.room)) ||
               InPlacingSelection(TeacherRecord(e.teacher));
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      hasGroups = true;
      selected = selected || InPlacingSelection(GroupRecord(g));
    });
  });
  // A unit without groups can still be selected, through the "no group" mark read from room record
  // 0.
  return selected || (!hasGroups && RoomNoGroupSelected(RoomRecord(0)));
}

}  // namespace

void FreeSelectionElementCounts() { ContendedRooms() = {}; }

int CountUnitElementsForCriterion(int unit, const std::uint8_t* roomTable) {
  if (!IsValidUnit(unit)) return 0;
  std::vector<std::uint8_t> seenGroups(static_cast<std::size_t>(ElementCountOfKind(kGroups)) + 1, 0);
  std::vector<std::uint8_t> seenRooms(static_cast<std::size_t>(ElementCountOfKind(kRooms)) + 1, 0);
  std::vector<std::uint8_t> seenTeachers(static_cast<std::size_t>(ElementCountOfKind(kTeachers)) + 1, 0);
  auto firstTime = [](std::vector<std::uint8_t>& seen, int i) {
    // Each vector has one slot more than there are elements, so the - 1 limits the index to real
    // elements; anything outside is never a first time.
    if (i < 0 || i >= static_cast<int>(seen.size()) - 1 || seen[i]) return false;
    seen[i] = 1;
    return true;
  };
  // Every further unit of the chain counts as one: a chain of three starts at 2, a single unit at
  // 0.
  int count = CountChainUnits(unit) - 1;
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    // With a room table, teachers and rooms count once per entry, repeats included: two entries
    // with one teacher give 2. Without a table that teacher gives 1, and a room counts only when
    // contended, again on repeats if it has equivalents or is multiple.
    if (roomTable != nullptr) {
      if (e.teacher != 0) ++count;
      if (e.room != 0 && e.room < ElementCountOfKind(kRooms) && roomTable[e.room] == 0) ++count;
    } else {
      if (e.teacher != 0 && firstTime(seenTeachers, e.teacher)) ++count;
      if (e.room != 0) {
        const bool first = firstTime(seenRooms, e.room);
        const bool counts = first || CountEquivalentRoomRing(e.room) > 1 || RoomMultiple(RoomRecord(e.room)) != 0;
        if (counts && RoomIsContended(e.room)) ++count;
      }
    }
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      if (firstTime(seenGroups, g) || (roomTable == nullptr && GroupMultiple(GroupRecord(g)) != 0)) ++count;
    });
  });
  return count;
}

int ClassifyListTimetableType(ConstWords entries) {
  const DerivedDayTables& day = DayTables();
  if (day.dayHalfCount < 2) return 0;
  // One mask takes in the subjects and groups of all entries, so the halves are judged for the
  // list as a whole. Teachers and rooms play no part.
  std::uint8_t mask[kHalfDayCellMaskSize] = {};
  ForEachEntry(entries, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    AddElementToCellMask(mask, e.subject, kSubjects);
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) { AddElementToCellMask(mask, g, kGroups); });
    return true;
  });
  const bool morning = HasFreeCellInRange(mask, day.dayHalfRanges[0], day.dayHalfRanges[1]);
  const bool afternoon = HasFreeCellInRange(mask, day.dayHalfRanges[2], day.dayHalfRanges[3]);
  if (morning && !afternoon) return 0;
  if (afternoon && !morning) return 1;
  return 2;
}

bool IsUnitInRun(int unit, std::uint8_t* marks) {
  if (!IsValidUnit(unit)) return false;
  if (AllUnitsOverride()) return true;
  const bool anySelected = AnyElementInPlacingSelection();
  if (anySelected && UnitHasSelectedElement(unit)) return true;
  // Without criteria the elements alone decide: a unit that reaches this point is in only when
  // nothing at all is selected.
  if (!PlacingSelectionHasCriteria()) return !anySelected;
  return UnitMatchesCriteria(unit, marks);
}

}  // namespace model
