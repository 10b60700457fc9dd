/*
 * Counts how a unit's entries use rooms of one ring and how often they name a group, for ordinary
 * and multiple groups alike.
 */
#include "generator/unit_entry_queries.h"

#include "generator/engine_tables.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"

namespace generator {

bool IsRoomInRing(int room, int ring) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  int r = ring;
  // The room is compared before the link is followed, so a room is in its own ring even without
  // links.
  for (int step = 0; step < rooms; ++step) {
    if (r == room) return true;
    r = RingNext(r);
    if (r == ring || r <= 0 || r >= rooms) break;
  }
  return false;
}

int CountUnitRoomsInRing(int room, int unit) {
  int count = 0;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& x) {
    if (x.room != 0 && IsRoomInRing(room, x.room)) ++count;
  });
  return count;
}

int CountGroupUseInUnit(int group, int unit) {
  const int count = model::CountGroupWordsInUnit(unit, group);
  // Without extra rows, three occurrences still count as 1.
  return GroupFirstExtraRow(group) != 0 ? count : (count > 0 ? 1 : 0);
}

int CountGroupInUnit(int group, int unit) {
  return model::IsMultipleGroup(group) != 0 ? model::CountGroupWordsInUnit(unit, group) : 0;
}

}  // namespace generator
