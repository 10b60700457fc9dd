#pragma once
// The undo's one state object: the nine slots and the undo position.
#include <array>

#include "services/memory.h"
#include "model/notifications.h"
#include "model/undo/undo.h"

namespace model {

struct UndoSlotState {
  services::ByteBlock buffer;
  UndoSlotInfo info;
};

struct UndoState {
  std::array<UndoSlotState, kUndoSlots> slots;
  int undoPosition = -1;
  // An older snapshot was restored: the next snapshot opens a new slot so
  // that the newer states stay reachable.
  bool restoredOlder = false;
  UndoOuterSections outer;
};

UndoState& TheUndoState();

}  // namespace model
