#pragma once
// The mark bit 15 of the header word over a whole chain of units, and the
// question whether a chain holds a unit so marked.
namespace units {

// Sets (on) or clears bit 15 of the header word of every unit of the
// unit's chain.
void SetChainMarks(int unit, bool on);
// 1 when some unit of the unit's chain carries that mark, else 0 (also
// for a number that is no unit).
int ChainHasMarkedLink(int unit);

}  // namespace units
