#pragma once
// The wheels the keypad turns on a criterion value, shared by the unit and
// the block criteria: each step gives the new value and whether the wheel
// turned over (so that the criterion before it steps too).
#include <cstdint>

namespace model {

struct Step {
  std::int32_t value;
  bool wraps;
};

constexpr std::uint32_t kAllGroupsBits = 0xFF000000u;     // "Comunes": all of the groups
constexpr std::uint32_t kDifferentTeacherBit = 0x80000000u;  // subject pair with another teacher

// A position 0 .. count - 1, and a number first .. top, moved by one.
Step TurnPosition(int position, int count, bool forward);
Step TurnNumber(int number, int first, int top, bool forward);
// A count 1 .. top in the low 16 bits, the comparison bits kept.
Step StepCount(std::uint32_t v, int top, bool forward);
// Bits that toggle; `wrapsWhenSetForward` says which way the wheel turns
// over.
Step ToggleBits(std::uint32_t v, std::uint32_t bits, bool forward, bool wrapsWhenSetForward);
// A course, or -1 for none.
Step StepCourse(std::int32_t course, bool forward);
// A multiple room, then the same room with the larger rooms (bit 16).
Step StepMultipleRoom(std::uint32_t v, bool forward);
// A range first .. last of numbers up to `count`; `low` is where both go
// when the range runs out upwards.
Step StepRange(std::uint32_t v, int count, int low, bool forward);
// The count 0 .. 99 in the high half, the element in the low half kept.
Step StepElementTimes(std::uint32_t v, bool forward);
// A block (list kind 4) or unit (6) number, to the next in sort order.
Step StepSortedNumber(int listKind, std::int32_t value, bool forward, const std::uint8_t* state);

// The last used criterion of the state steps by `stepSlot`, a wrap carrying
// to the one before it; a criterion with code 63 is never stepped and stops
// it. The number of criteria stepped; carriedOut tells whether the first
// criterion wrapped round as well (every value has been stepped through).
using SlotStepper = Step (*)(std::uint8_t* state, int slot, bool forward);
int TurnCriterionWheels(std::uint8_t* state, int direction, SlotStepper stepSlot, bool* carriedOut = nullptr);

}  // namespace model
