#pragma once
// The moves of the gap removers: one teacher, one free cell of its window,
// and one of its own classes brought into that cell by the gap variant of
// the change search, which displaces whatever blocks it. The engine bounds
// the gaps each placement may add from the allowances handed over here.
#include <cstdint>

namespace runs {

constexpr int kNoGapTarget = 254;    // a move without a target cell
constexpr int kNoFreeWindowCell = 255;
constexpr int kPlainGapMove = 1;

// The first cell, from `cell` forward through at most `count` cells and
// wrapping from the week's last cell to cell 0, inside the teacher's window
// of its day and half-day, in a class period and free for the teacher;
// 255 when none, at once when count is 0 or less.
int FindFreeWindowCell(int teacher, int cell, int count);

// The lowest and highest period of the placed units of the unit's chain,
// walking the links from the unit and stopping at its first unplaced member.
struct ChainExtent {
  int lowest = 48;
  int highest = 0;
};
ChainExtent ChainPeriodExtent(int unit);

// GapMove: tries to bring a class of the teacher into the target cell (254:
// move the teacher's classes anywhere); 1 when at least one move counted.
// cycleStartTotal is the gap total at the start of the cycle. flags: 1 the
// plain move, which the runs use; 2, 4, 8 or 16 a variant move
// (gap_move_variants.h); any other value moves nothing.
int GapMove(int teacher, int target, std::uint32_t cycleStartTotal, int flags);

}  // namespace runs
