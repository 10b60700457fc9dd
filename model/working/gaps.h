#pragma once
// The kind of a free cell of a group, room or teacher (a hole, a free period
// next to a class, one a break away), whether a group's hole is covered by a
// related group, and whether a pause splits a chain of consecutive units.

namespace model {

int ClassifyFreeCell(int day, int period, int kind, int element, int printable);
int IsUncoveredGroupGap(int day, int period, int group);
char UnitChainBreakLetter(int unit, int cell);

}  // namespace model
