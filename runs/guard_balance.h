#pragma once
// "Compensar guardias" (runs.h): the units of a multiple group taught by one teacher
// each (guard duties) move from the cells with the largest surplus to
// chosen cells with less, but only where they fill a gap of their teacher or
// stand next to the teacher's classes, so that no teacher gets a new gap.
namespace runs {

// 1 when the teacher has no class before the cell's period, or none after
// it, in the span of the period's shift (the whole day when its midday
// counts as a gap).
int IsAtTeacherBlockEdge(int teacher, int cell);

}  // namespace runs
