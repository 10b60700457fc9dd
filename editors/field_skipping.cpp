// The fields the data window's Enter walk passes over for the current
// element: the code always, and the room conditions that do not apply to the
// kind of room it is.
#include "editors/editors.h"
#include "editors/data_window_host.h"
#include "model/model.h"

namespace editors {

bool IsFieldSkippedByEnter(int code) {
  constexpr int kCodeField = 6;
  if (code == kCodeField) return true;
  const FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  if (t.kind != model::kRooms || t.element < 0 || t.element >= model::ElementCountOfKind(model::kRooms)) return false;
  const bool multiple = model::GetRoomMaxClasses(t.element) != 0;
  switch (code) {
    case 60:  // equivalent rooms
    case 61:  // separated rooms
      return multiple;
    case 67: return !multiple;  // larger room
    case 66:                    // multiple room
      return model::CountEquivalentRoomRing(t.element) > 1 || model::RoomRecord(t.element)[148] != 0;
    default: return false;
  }
}

}  // namespace editors
