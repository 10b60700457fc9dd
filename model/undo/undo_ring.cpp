// The ring of nine undo snapshots kept by age, and the taking of snapshots.
#include <algorithm>

#include "services/memory.h"
#include "model/lists/units_aside.h"
#include "model/records/model_state.h"
#include "model/relations/repeated_elements.h"
#include "model/undo/undo.h"
#include "model/undo/undo_withdraw.h"
#include "model/undo/undo_outer_sections.h"
#include "model/undo/undo_plan.h"
#include "model/undo/undo_state.h"
#include "platform/os.h"

namespace model {
namespace {

constexpr int kUndoAction = 0;
// The margin in growth units, the form in which WriteUndoSnapshot passes it to AllocOrGrow. The
// division drops any remainder.
constexpr int kGrowthUnitsOfMargin = kUndoGrowthMargin / static_cast<int>(services::kGrowthUnitBytes);

// Local time, from 0 up: 13:05:09 gives 46800 + 300 + 9 = 47109.
int SecondsSinceMidnight() {
  const platform::LocalTime now = platform::LocalNow();
  return now.hour * 3600 + now.minute * 60 + now.second;
}

// Gives -1 when no callback is registered, which SetDescriptor stores as 0.
int CurrentWindowKind() {
  const UndoState& state = TheUndoState();
  return state.outer.currentWindowKind ? state.outer.currentWindowKind() : -1;
}

// Labels a slot without touching its age, length or time, so it can also relabel a snapshot
// already written.
void SetDescriptor(int slot, int action, int value) {
  UndoSlotInfo& info = TheUndoState().slots[slot].info;
  info.action = action;
  info.windowKind = CurrentWindowKind() + 1;
  info.value = value;
}

// The model with every unit whole: the repeats that a running command
// stripped are put back while the snapshot is written, then stripped again.
class WholeUnits {
 public:
  // The state is remembered before the repeats are put back, so the destructor strips again only
  // what was stripped on entry, on early returns as well.
  WholeUnits() : stripped_(HasRepeatedElementSaveList()) {
    if (stripped_) RestoreBlockElements(0);
  }
  ~WholeUnits() {
    if (stripped_) StripRepeatedBlockElements(0);
  }
  // A copy would strip the elements a second time on destruction.
  WholeUnits(const WholeUnits&) = delete;
  WholeUnits& operator=(const WholeUnits&) = delete;

 private:
  bool stripped_;
};

// The slot PickUndoSlot takes: the oldest when every slot is used, else the
// first empty one.
int SlotToPick() {
  const UndoState& state = TheUndoState();
  int chosen = -1;
  for (int slot = 0; slot < kUndoSlots; ++slot) {
    const int age = state.slots[slot].info.age;
    // A used slot is taken only at the last age, an empty one only while nothing is chosen. With
    // nine slots, a slot of age 8 wins over an empty one wherever it stands.
    if (age >= 0 ? age + 1 >= kUndoSlots : chosen < 0) chosen = slot;
  }
  return chosen;
}

// Whether the next snapshot opens a slot rather than rewriting the newest.
// An empty ring always starts a slot: the state as opened stays restorable
// even though opening clears the new-slot mark with the modified flags.
bool SnapshotOpensSlot() {
  const UndoState& state = TheUndoState();
  return (Model().modifiedFlags & kModifiedNewUndoSlot) != 0 || state.restoredOlder || UndoSlotOfAge(0) < 0;
}

}  // namespace

// Created on first use, so callbacks can be registered before any buffer has been allocated.
UndoState& TheUndoState() {
  static UndoState state;
  return state;
}

void RegisterUndoOuterSections(UndoOuterSections sections) { TheUndoState().outer = std::move(sections); }

const UndoOuterSections& RegisteredUndoOuterSections() { return TheUndoState().outer; }

UndoSlotInfo UndoSlot(int slot) {
  if (slot < 0 || slot >= kUndoSlots) return {};
  return TheUndoState().slots[slot].info;
}

int UndoSlotOfAge(int age) {
  // Empty slots carry a negative age; without this test, asking for age -1 could return one of
  // them.
  if (age < 0) return -1;
  const UndoState& state = TheUndoState();
  for (int slot = 0; slot < kUndoSlots; ++slot) {
    if (state.slots[slot].info.age == age) return slot;
  }
  return -1;
}

// Returns 0 when the model can't be planned. The units are made whole first, so that the size
// matches what WriteUndoSnapshot would need.
int UndoSnapshotSize() {
  SnapshotPlan plan;
  WholeUnits whole;
  return PlanSnapshot(TheUndoState().outer, plan) ? static_cast<int>(plan.total) : 0;
}

// Gives every slot room for the present model plus a margin, but no less than the minimum. If one
// allocation fails, the result is 0 and the buffers already obtained stay until FreeUndoBuffers.
int AllocateUndoBuffers() {
  const int size = std::max(UndoSnapshotSize() + kUndoStartMargin, kUndoMinimumBuffer);
  for (UndoSlotState& slot : TheUndoState().slots) {
    if (!services::AllocOrGrow(slot.buffer, size, 0)) {
      ResetUndoSnapshots();
      return 0;
    }
  }
  ResetUndoSnapshots();
  return 1;
}

void FreeUndoBuffers() {
  for (UndoSlotState& slot : TheUndoState().slots) services::FreeAndNull(slot.buffer);
  ResetUndoSnapshots();
}

// Empties the descriptors but keeps the buffers and the registered callbacks. The mark set at the
// end makes the next snapshot open a slot.
void ResetUndoSnapshots() {
  UndoState& state = TheUndoState();
  for (UndoSlotState& slot : state.slots) slot.info = UndoSlotInfo{};
  state.undoPosition = -1;
  state.restoredOlder = false;
  Model().modifiedFlags |= kModifiedNewUndoSlot;
}

int PickUndoSlot() {
  UndoState& state = TheUndoState();
  // Must come before the ageing below: the choice looks for the age about to fall off, and after
  // the increment the second oldest slot would match too. With ages 0 to 8, slot 8 is reused as
  // age 0 and the others become 1 to 8.
  const int chosen = SlotToPick();
  for (UndoSlotState& slot : state.slots) {
    if (slot.info.age >= 0) ++slot.info.age;
  }
  // The restored snapshot ages with the ring, so the dialog still marks it.
  if (state.undoPosition >= 0) state.undoPosition = state.undoPosition + 1 < kUndoSlots ? state.undoPosition + 1 : -1;
  // Clears the old length and label along with the age; the buffer is kept for reuse.
  state.slots[chosen].info = UndoSlotInfo{};
  state.slots[chosen].info.age = 0;
  return chosen;
}

// Returns the bytes written, or 0 on failure. Age and label are left to the caller.
int WriteUndoSnapshot(int slot) {
  if (slot < 0 || slot >= kUndoSlots) return 0;
  UndoSlotState& target = TheUndoState().slots[slot];
  // Lives until the return, so the units stay whole from measuring through copying; otherwise the
  // planned sizes would not fit the bytes copied.
  WholeUnits whole;
  SnapshotPlan plan;
  if (!PlanSnapshot(TheUndoState().outer, plan)) return 0;
  // A buffer that is large enough is reused as it is, which is why info.length and not the
  // buffer's size tells how much is valid.
  if (target.buffer.size() < plan.total && !services::AllocOrGrow(target.buffer, plan.total, kGrowthUnitsOfMargin)) {
    return 0;
  }
  WritePlannedSnapshot(plan, target.buffer.data());
  target.info.length = static_cast<int>(plan.total);
  target.info.seconds = SecondsSinceMidnight();
  return target.info.length;
}

int TakeUndoSnapshot(int action, int value) {
  if (UnitsAreSetAside()) return 0;
  UndoState& state = TheUndoState();
  // Has to be asked before PickUndoSlot, which gives some slot age 0 and so changes the answer for
  // an empty ring.
  const bool newSlot = SnapshotOpensSlot();
  const int slot = newSlot ? PickUndoSlot() : UndoSlotOfAge(0);
  if (slot < 0) return 1;
  if (WriteUndoSnapshot(slot) == 0) {
    // By now the ring may have aged and the slot's former descriptor may be gone, so the whole
    // ring is emptied rather than left half updated.
    ResetUndoSnapshots();
    return 0;
  }
  // The marks are cleared only after a successful write.
  if (newSlot) {
    Model().modifiedFlags &= ~kModifiedNewUndoSlot;
    state.restoredOlder = false;
  }
  SetDescriptor(slot, action, value);
  return 1;
}

int TakeWithdrawableUndoSnapshot(int action, int value, UndoRingBefore& before) {
  const UndoState& state = TheUndoState();
  before = UndoRingBefore{};
  before.taken = true;
  for (int slot = 0; slot < kUndoSlots; ++slot) before.slots[slot] = state.slots[slot].info;
  before.undoPosition = state.undoPosition;
  before.restoredOlder = state.restoredOlder;
  before.newSlotMark = (Model().modifiedFlags & kModifiedNewUndoSlot) != 0;
  // Foretells the slot TakeUndoSnapshot will use, by the same two functions and without changing
  // the ring. If the choice there changes, it must change here too.
  before.written = SnapshotOpensSlot() ? SlotToPick() : UndoSlotOfAge(0);
  if (before.written >= 0) {
    const UndoSlotState& slot = state.slots[before.written];
    // An empty slot has no bytes worth keeping, so 0 are saved for it.
    const std::size_t used = slot.info.age >= 0 ? std::min(slot.buffer.size(), static_cast<std::size_t>(slot.info.length)) : 0;
    before.writtenBytes.assign(slot.buffer.begin(), slot.buffer.begin() + static_cast<std::ptrdiff_t>(used));
  }
  return TakeUndoSnapshot(action, value);
}

// Also undoes the reset that follows a failed write, since the descriptors, the marks and the
// overwritten bytes are all put back. A second call finds `taken` false and does nothing.
void WithdrawUndoSnapshot(UndoRingBefore& before) {
  if (!before.taken) return;
  UndoState& state = TheUndoState();
  if (before.written >= 0) {
    services::ByteBlock& buffer = state.slots[before.written].buffer;
    if (buffer.size() < before.writtenBytes.size()) buffer.resize(before.writtenBytes.size());
    std::copy(before.writtenBytes.begin(), before.writtenBytes.end(), buffer.begin());
  }
  for (int slot = 0; slot < kUndoSlots; ++slot) state.slots[slot].info = before.slots[slot];
  state.undoPosition = before.undoPosition;
  state.restoredOlder = before.restoredOlder;
  // Only the new-slot bit is put back; other modified flags set in the meantime stay.
  Model().modifiedFlags = before.newSlotMark ? Model().modifiedFlags | kModifiedNewUndoSlot : Model().modifiedFlags & ~kModifiedNewUndoSlot;
  before = UndoRingBefore{};
}

int SaveCurrentStateForUndo() {
  UndoState& state = TheUndoState();
  // Without the mark no bytes are written: the newest snapshot just gets the plain undo label.
  if ((Model().modifiedFlags & kModifiedNewUndoSlot) == 0) {
    const int newest = UndoSlotOfAge(0);
    if (newest >= 0) SetDescriptor(newest, kUndoAction, -1);
    return 0;
  }
  Model().modifiedFlags &= ~kModifiedNewUndoSlot;
  const int slot = PickUndoSlot();
  if (slot < 0) return -1;
  if (WriteUndoSnapshot(slot) == 0) {
    ResetUndoSnapshots();
    // ResetUndoSnapshots has just set the mark again, so it is cleared a second time.
    Model().modifiedFlags &= ~kModifiedNewUndoSlot;
    return 0;
  }
  SetDescriptor(slot, kUndoAction, -1);
  // Age 0 is the snapshot just written, so the current state and the undo position agree.
  state.undoPosition = 0;
  state.restoredOlder = false;
  return 0;
}

int UndoPosition() { return TheUndoState().undoPosition; }

void SetUndoPosition(int age) {
  UndoState& state = TheUndoState();
  state.undoPosition = age;
  // Age 0 is the newest state and -1 means no position; neither needs a new slot to protect later
  // states.
  state.restoredOlder = age > 0;
}

void FormatTimeOfDay(int seconds, char text[9]) {
  // The upper bound is 359999 seconds, shown as 99:59:59, so the hours never need a third digit.
  const int clamped = std::clamp(seconds, 0, 99 * 3600 + 3599);
  const int hours = clamped / 3600;
  const int parts[3] = {hours, clamped / 60 % 60, clamped % 60};
  for (int i = 0; i < 3; ++i) {
    text[3 * i] = static_cast<char>('0' + parts[i] / 10);
    text[3 * i + 1] = static_cast<char>('0' + parts[i] % 10);
    if (i < 2) text[3 * i + 2] = ':';
  }
  // A leading zero of the hours becomes a space: 3725 seconds give " 1:02:05".
  if (hours < 10) text[0] = ' ';
  text[8] = '\0';
}

}  // namespace model
