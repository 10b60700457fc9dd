#pragma once
// The totals of a ring of teachers (teacher word 186 names the next one):
// the free mornings and free afternoons its teachers keep together, at
// least those of bytes 188 and 189 of the ring's first teacher, and its full
// days, at most byte 190.
#include <array>

#include "generator/evaluation.h"

namespace generator {

// CountRingTotalsBroken: the rings below their minimum of free mornings, of
// free afternoons, and above their maximum of full days. Counts only at
// PlacingLevel 2 with one of words 130 to 132 at 2 (the totals are zero
// otherwise); returns 0 when it counted, else non-zero (the level or word
// 132, or 1 when the condition is switched off).
int CountRingTotalsBroken(std::array<int, 3>& totals);
// The ring totals of the chain's teacher on the day: a shift of the day is
// closed when taking it would leave the ring too few free shifts or too many
// full days.
void TestRingTotals(Evaluation& e, const Evaluation::ChainTeacher& t, int day);

}  // namespace generator
