/*
 * Tests and marks units for the commands that change their rooms or contents. The functions stand
 * alone rather than calling one another in sequence, except that the exchange test asks
 * IsRoomFreeForUnit about each listed class. Those that search go through the units from 1 to
 * UnitCount(), pass over invalid ones and stop at the first unit that settles the answer. Marks
 * are written straight into the relation records and entry words, with the other bits kept.
 */
#include "model/records/model_header.h"
#include "model/selection/unit_marks.h"

#include <string>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/offset_tables.h"
#include "model/lists/unit_queries.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/condition_access.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/multiple_rooms.h"
#include "model/selection/unit_criteria.h"
#include "model/undo/undo.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kChangedMark = 0x0200;  // relation record word 0 bit 9
constexpr int kRepeatedRoomsAllowed = 0x40;  // parameter byte 1193 bit 6
constexpr int kNonSimultaneousSetFirst = 16;
constexpr int kNonSimultaneousSetLast = 39;
constexpr int kImpossibleUnitNotice = 4737;

bool IsTaughtClass(const UnpackedUnitEntry& e) {
  return e.teacher != 0 && IsFictitiousElement(kTeachers, e.teacher) == 0 && SubjectFlag04(e.subject) == 0 &&
         IsFictitiousElement(kSubjects, e.subject) == 0;
}

bool IsOrdinaryRealRoom(int room) {
  // Room 0 means no room, and the index is checked against the room count before the room's own
  // data is asked for. A room with a maximum number of classes is not ordinary.
  return room != 0 && room < ElementCountOfKind(kRooms) && GetRoomMaxClasses(room) == 0 &&
         IsFictitiousElement(kRooms, room) == 0;
}

}  // namespace

void MarkUnitChanged(int unit) {
  // The data counts as modified even when the unit is not valid or has no relation record to mark.
  MarkDataModified();
  if (!IsValidUnit(unit) || OffsetTables().unitRelations.empty()) return;
  const Words record = UnitRelationRecordAt(unit);
  SetWordAt(record, 0, WordAt(record, 0) | kChangedMark);
}

int HasUnplacedOrdinaryGroupClass() {
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    const bool takesPart = IsUnitInvalid(unit) == 0 && GetUnitPlacementWord(unit) == kNotPlaced;
    bool taught = false;
    bool realGroupSeen = false;
    bool found = false;
    // A taught class stays remembered over the following entries until a real group turns up, so a
    // taught entry without groups followed by an entry with ordinary group 7 counts as found.
    // After the first real group the memory is cleared at the end of every entry, and an entry
    // then needs a taught class of its own.
    ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
      if (takesPart && IsTaughtClass(e)) taught = true;
      ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
        if (IsFictitiousElement(kGroups, g) != 0) return;
        if (IsMultipleGroup(g) == 0 && taught) found = true;
        realGroupSeen = true;
      });
      if (realGroupSeen) taught = false;
    });
    if (found) return 1;
  }
  return 0;
}

int FixOrdinaryClassRooms(int mode) {
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (IsUnitInvalid(unit) != 0) continue;
    Words entry = EntriesOfUnitOrBlock(unit, 6);
    ForEachEntry(entry, [&](ConstWords at, const UnpackedUnitEntry& e) {
      if (!IsOrdinaryRealRoom(e.room) || (WordAt(at, 1) & kEntryRoomFixed) != 0) return true;
      if (mode == 0) {
        // The mode doubles as the signal out of the walk: -1 tells the loop over the units that a
        // room not yet fixed was found.
        mode = -1;
        return false;
      }
      // The walk hands out read-only words, but it was started from the writable entries of the
      // unit, so writing through this pointer is allowed.
      const auto writable = const_cast<Words>(at);
      SetWordAt(writable, 1, WordAt(at, 1) | kEntryRoomFixed);
      return true;
    });
    if (mode == -1) return 1;
  }
  return 0;
}

int IsRoomFreeForUnit(int room, int unit) {
  if (!IsValidUnit(unit) || room <= 0 || room >= ElementCountOfKind(kRooms) || GetRoomMaxClasses(room) != 0) return 0;
  const bool repeatedAllowed = (Parameters()[kHourTypeScopeOffset] & kRepeatedRoomsAllowed) != 0;
  // Unless the parameter allows repeated rooms, a unit that already has the room in one of its
  // entries cannot take it again.
  if (!repeatedAllowed && GetUnitFieldByKind(unit, kRooms, static_cast<std::uint32_t>(room)) != 0) return 0;
  const int placement = GetUnitPlacementWord(unit);
  // A unit without a cell cannot clash with another one.
  if (placement == kNotPlaced) return 1;
  const int day = DayOfPlacement(placement);
  const int period = PeriodOfPlacement(placement);
  const int periods = PeriodsPerDay();
  std::vector<std::uint8_t> set(static_cast<std::size_t>(periods > 0 ? periods : 0), 0);
  if (period < periods) set[static_cast<std::size_t>(period)] = 1;
  // The set gets the unit's own period and those that may not run beside it. For a unit in period
  // 2 whose row lists period 5, another unit in period 2 or 5 of the same day that has the room
  // makes the answer 0. Entries outside the day are skipped.
  for (int i = kNonSimultaneousSetFirst; i <= kNonSimultaneousSetLast && period < kMaxPeriods; ++i) {
    const int p = NonSimultaneousEntry(period, i);
    if (p >= 0 && p < periods) set[static_cast<std::size_t>(p)] = 1;
  }
  for (int other = 1; other <= UnitCount(); ++other) {
    if (other == unit || IsUnitInvalid(other) != 0) continue;
    const int at = GetUnitPlacementWord(other);
    if (at == kNotPlaced || DayOfPlacement(at) != day) continue;
    const int p = PeriodOfPlacement(at);
    if (p >= periods || set[static_cast<std::size_t>(p)] == 0) continue;
    if (GetUnitFieldByKind(other, kRooms, static_cast<std::uint32_t>(room)) != 0) return 0;
  }
  return 1;
}

int AreRoomsFreeForListedClasses(int roomA, int roomB, const std::vector<std::pair<int, int>>& classes) {
  for (const auto& [unit, room] : classes) {
    // A class already in A or B passes without a look at its cell; an empty list gives 1.
    const bool passes = room == roomA || room == roomB || IsRoomFreeForUnit(roomA, unit) != 0 ||
                        IsRoomFreeForUnit(roomB, unit) != 0;
    if (!passes) return 0;
  }
  return 1;
}

void WarnIfUnitImpossible(int unit) {
  if (IsValidUnit(unit) && IsUnitImpossible(unit) != 0) services::ShowNoticeById(kImpossibleUnitNotice);
}

int CountOccurrencesFrom(ConstWords entry, int kind, int element) {
  int count = 0;
  if (entry == nullptr) return 0;
  ForEachEntry(entry, [&](ConstWords at, const UnpackedUnitEntry& e) {
    if (kind == kGroups) {
      ForEachGroupOfEntry(at, [&](ConstWords, int g) { count += g == element ? 1 : 0; });
    } else {
      // A kind other than groups, subjects and rooms is read as teachers. Here an entry adds at
      // most 1, while a group listed twice in an entry adds 2.
      const int own = kind == kSubjects ? e.subject : kind == kRooms ? e.room : e.teacher;
      count += own == element ? 1 : 0;
    }
    return true;
  });
  return count;
}

}  // namespace model
