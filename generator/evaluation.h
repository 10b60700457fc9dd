#pragma once
// The state of one evaluation of a unit's possible cells, shared by the loop
// over the cells and the tests it runs, and the ways a test marks a cell:
// an impossible cell, a soft refusal, a unit to displace, a capacity to free.
#include <array>
#include <cstdint>

#include "generator/possible_cells.h"

namespace generator {

struct Evaluation {
  int unit = 0;
  std::uint8_t* codes = nullptr;
  int level = 0;       // the evaluation level L (0, 1 or 2)
  int callLevel = 0;   // the caller's level: 0..3, 32 or 255
  int options = 0;
  std::int16_t* record = nullptr;
  int chainOthers = 0; // the other units of the chain
  int currentDay = -1;     // the unit's own cell when it is moved, else -1
  int currentPeriod = -1;
  bool selection = false;  // the selected-cells form
  std::array<std::uint8_t, 8> dayCodes{};
};

// Marks the evaluated cell impossible.
inline void Refuse(Evaluation& e, int cell) { e.codes[cell] |= kCodeImpossible; }
// Impossible, or soft (0x10) when the evaluation writes soft marks.
inline void RefuseSoft(Evaluation& e, int cell) {
  e.codes[cell] |= (e.options & kOptionSoft) ? kCodeSoft : kCodeImpossible;
}
inline bool IsImpossible(const Evaluation& e, int cell) { return e.codes[cell] >= kCodeImpossible; }

// The occupant must leave the cell for the chain to start there: the code k
// and the occupant listed once with its weight; impossible when the occupant
// may not be moved.
void Displace(Evaluation& e, int cell, int occupant, int code);
// A shared capacity is full at the cell: code 1 and weight 2.
void NeedCapacity(Evaluation& e, int cell);

}  // namespace generator
