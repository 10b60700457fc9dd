#pragma once
// An undo snapshot that can be taken back: the snapshot before a change
// that may still be refused (an import whose file proves to be no whole
// export) keeps what it replaced in the ring, so that the ring can be put
// back as it was when the change is not made.
#include <array>
#include <cstdint>
#include <vector>

#include "model/undo/undo.h"

namespace model {

// The ring as a snapshot found it: the slots' descriptors, the bytes of the
// slot the snapshot was written into and the ring's marks.
struct UndoRingBefore {
  bool taken = false;
  std::array<UndoSlotInfo, kUndoSlots> slots{};
  int written = -1;  // the slot the snapshot went into
  std::vector<std::uint8_t> writtenBytes;
  int undoPosition = -1;
  bool restoredOlder = false;
  bool newSlotMark = false;
};

// TakeUndoSnapshot, keeping in `before` what the snapshot replaces.
int TakeWithdrawableUndoSnapshot(int action, int value, UndoRingBefore& before);
// Puts the ring back as it was before that snapshot; nothing when `before`
// holds none. `before` is emptied.
void WithdrawUndoSnapshot(UndoRingBefore& before);

}  // namespace model
