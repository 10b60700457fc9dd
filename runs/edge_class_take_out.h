#pragma once
// The take-out of Quitar huecos con reponer: one class at the edge of a
// half-day of a teacher leaves the timetable, so that the refill can place
// it again where the teacher has fewer gaps.
#include <cstdint>

namespace runs {

// Where a teacher's walk over its cells stands between two take-outs: the
// cell it started from, the cell it reached and its stage (0 to 3: stages
// 0 and 1 take units that are not large, 2 and 3 large ones; stages 0 and
// 2 only cells outside the entry and exit bands of their half-day).
struct TakeOutState {
  std::uint8_t start = 0;
  std::uint8_t cell = 0;
  std::uint8_t stage = 0;
};

// A state for a walk starting at the cell.
TakeOutState TakeOutStateAt(int cell);

// Walks the teacher's cells from the state's cell, the stage rising each
// time the walk passes its start, until a movable class of the teacher that
// opens or closes its half-day (its whole day for a teacher with two shifts)
// is taken out, or the walk is back where it began. True when a class left
// the timetable; the state keeps the cell and stage reached.
bool TakeOutEdgeClass(int teacher, TakeOutState& state);

}  // namespace runs
