#include "units/dialogs/entry_room.h"

#include "model/model.h"

namespace units {

bool GiveEntryRoom(int unit, model::Words entry, int room) {
  const int word = model::WordAt(entry, 0);
  model::SetWordAt(entry, 0, (word & 0xFF00) | (room & 0xFF));
  if (room != 0 && model::CountRoomDemandAtCell(unit, room, 0) != 0) {
    model::SetWordAt(entry, 0, word);
    return false;
  }
  model::MarkUnitChanged(unit);
  return true;
}

bool IsOrdinaryRoom(int room) { return room > 0 && model::GetRoomMaxClasses(room) == 0; }

void SetEntryRoomFixed(model::Words entry, bool fixed) {
  const int word = model::WordAt(entry, 1);
  model::SetWordAt(entry, 1, fixed ? word | model::kEntryRoomFixed : word & ~model::kEntryRoomFixed);
}

}  // namespace units
