#pragma once
// PlaceUnit: enters a unit and every unit of its chain into the working
// timetable, keeps every counter the placing conditions need, tests each
// condition as its counter changes and returns word 0 of the
// ViolatedConditionMask (bits 32..95 go to the working timetable's global
// words). It never refuses by itself: a low byte other than 0 asks the caller
// to take the unit out again (RemoveUnit).
#include <cstdint>

namespace generator {

// `unit`: the unit the chain is entered at; `cell`: its cell. A chain with a
// unit already placed is not entered at all: nothing changes, the result is
// 0 and `entered` (when given) says false, so that the caller can tell it
// from a placement that broke a condition.
std::uint32_t PlaceUnit(int unit, int cell, bool* entered = nullptr);

}  // namespace generator
