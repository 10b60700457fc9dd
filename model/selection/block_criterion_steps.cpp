// "Siguiente" and "Anterior" on the blocks list: the values of the block
// criteria turn like the wheels of a counter, by the step rule of each
// code's row, the last criterion first.
#include <algorithm>

#include "model/lists/entry_lists.h"
#include "model/records/element_kind.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/selection/block_criteria.h"
#include "model/selection/block_selection.h"
#include "model/selection/criterion_steps.h"
#include "model/selection/criterion_wheels.h"
#include "model/selection/selection_records.h"
#include "model/selection/sort_order.h"
#include "services/byte_fields.h"

namespace model {
namespace {


// Code 48: the next (previous) block that does not list the value among its
// incompatible blocks.
Step StepIncompatibleBlock(std::int32_t value, bool forward) {
  const int blocks = BlockCount();
  // Without blocks there is nothing to turn to; the value stays and no carry is reported.
  if (blocks < 1) return {value, false};
  if (forward && value >= blocks) return {1, true};
  if (!forward && value <= 1) return {blocks, true};
  // The search starts beside the current block and ends at the edge of the list; if it finds none,
  // the step below starts again from the other end and reports the wrap.
  for (int b = value + (forward ? 1 : -1); b >= 1 && b <= blocks; b += forward ? 1 : -1) {
    if (BlockSecondRecordContains(b, value) == 0) return {b, false};
  }
  return {forward ? 1 : blocks, true};
}

// Code 50: the departments, one per byte, turn as a counter of their own,
// the last one in use first.
Step StepDepartments(std::uint32_t v, bool forward) {
  // The list ends at the first zero byte above the lowest. The lowest counts even when it is 0,
  // since 0 is a department there.
  int used = 1;
  while (used < kPackedDepartments && ((v >> (8 * used)) & 0xFF) != 0) ++used;
  for (int b = used - 1; b >= 0; --b) {
    const int shift = 8 * b;
    const int current = static_cast<int>((v >> shift) & 0xFF);
    // The higher bytes hold the department plus 1 and run from 1 to 65, so a step cannot put a 0
    // there and cut the list short.
    const int first = b == 0 ? 0 : 1;
    const int top = b == 0 ? kLastPackedDepartment : kLastPackedDepartment + 1;
    const Step s = TurnNumber(std::clamp(current, first, top), first, top, forward);
    v = (v & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(s.value) << shift);
    // Only a wrap carries to the next lower byte: forward, 0x0503 becomes 0x0603, while 0x4103 has
    // its top value 65 in the second byte and becomes 0x0104.
    if (!s.wraps) return {static_cast<std::int32_t>(v), false};
  }
  return {static_cast<std::int32_t>(v), true};
}

Step StepYesNo(std::int32_t value, bool forward) {
  const std::int32_t flipped = value == 0 ? 1 : 0;
  // Forward the order is 1, then 0, and the return to 1 carries; backward it is 0, then 1, and the
  // return to 0 carries.
  return {flipped, forward ? flipped == 1 : flipped == 0};
}

Step StepBlockSlot(std::uint8_t* state, int slot, bool forward) {
  const int code = CriterionCode(state, slot);
  const std::int32_t value = CriterionValue(state, slot);
  const auto v = static_cast<std::uint32_t>(value);
  const BlockCriterionRow* row = BlockCriterionOf(code);
  // An unknown code keeps its value and reports no wrap.
  if (row == nullptr) return {value, false};
  switch (row->step) {
    case BlockStepRule::kElements: {
      bool wrapped = false;
      const std::uint32_t next = StepElementCriterionValue(v, code, forward ? '+' : '-', wrapped);
      return {static_cast<std::int32_t>(next), wrapped};
    }
    // The clamp brings a stored value into the range before it turns, so a 0 is stepped as if it
    // were 1.
    case BlockStepRule::kFromOne: return TurnNumber(std::clamp(value, 1, row->stepTop), 1, row->stepTop, forward);
    case BlockStepRule::kFromZero: return TurnNumber(std::clamp(value, 0, row->stepTop), 0, row->stepTop, forward);
    // The lower bound of 1 keeps the range from being empty when no periods are defined.
    case BlockStepRule::kSessionLength: return StepCount(v, std::max(PeriodsPerDay(), 1), forward);
    case BlockStepRule::kBlockInOrder: return StepSortedNumber(kSortBlockList, value, forward, state);
    case BlockStepRule::kOwnNegation: {
      const Step s = ToggleBits(NegationMask(state), 1u << slot, forward, false);
      // This criterion turns its negation bit and not its value, so the mask is written to the
      // state here and the value is returned as it was.
      services::WriteU32(state + kNegationMaskOffset, static_cast<std::uint32_t>(s.value));
      return {value, s.wraps};
    }
    case BlockStepRule::kAllGroups: return ToggleBits(v, kAllGroupsBits, forward, true);
    case BlockStepRule::kCourse: return StepCourse(value, forward);
    case BlockStepRule::kTeacherBit: return ToggleBits(v, kDifferentTeacherBit, forward, false);
    case BlockStepRule::kMultipleRoom: return StepMultipleRoom(v, forward);
    case BlockStepRule::kUnitRange: return StepRange(v, UnitCount(), 0, forward);
    case BlockStepRule::kIncompatible: return StepIncompatibleBlock(value, forward);
    case BlockStepRule::kDepartments: return StepDepartments(v, forward);
    case BlockStepRule::kElementCount: return StepElementTimes(v, forward);
    case BlockStepRule::kYesNo: return StepYesNo(value, forward);
    case BlockStepRule::kNone: return {value, false};
  }
  return {value, false};
}

}  // namespace

int StepBlockCriterionValue(int direction, std::uint8_t* state) {
  // StepBlockSlot handles one slot and reports whether it wrapped; the turning from slot to slot
  // is left to the shared wheel code.
  return TurnCriterionWheels(state, direction, StepBlockSlot);
}

}  // namespace model
