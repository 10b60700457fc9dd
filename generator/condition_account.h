#pragma once
// The elements that broke each condition of the ViolatedConditionMask, kept
// for the timetable editor while a view is open.
#include <cstdint>

namespace generator {

// The element code of a list: the kind in bits 12-15, the index in bits 0-11.
constexpr std::uint16_t ConditionElementCode(int kind, int element) {
  return static_cast<std::uint16_t>(kind << 12 | (element & 0xFFF));
}

// Appends the element to the list of the condition bit: nothing when the
// editor flag is off, when the list already holds 8 elements or already
// holds this one.
void RecordConditionElement(int bit, int kind, int element);
// Sets bit 32..95 of the ViolatedConditionMask (the working timetable's
// global words) and records the element for it.
void SetGlobalCondition(int bit, int kind, int element);

}  // namespace generator
