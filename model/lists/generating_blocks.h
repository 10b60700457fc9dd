#pragma once
// The GeneratingBlockMap read as a relation of blocks and units: one word
// per unit (from 1), the number (from 1) of the block that generated it, 0
// for none.

namespace model {

// The block (from 1) that generated the unit; 0 for none or a unit outside
// the map.
int GeneratingBlockOf(int unit);
// 1 when a unit numbered first..last (last cut to the unit count) has the
// block as its generating block; with first 0 also when the block generated
// no unit at all.
int BlockHasGeneratedUnitIn(int block, int firstUnit, int lastUnit);
// The first block (from 1) that generated none of the units, 0 when every
// block generated some; always 0 for a timetable opened from a file of an
// older version, whose map is not kept.
int FindBlockWithoutUnits();
// Block `block` deleted (direction below 1): its units lose their
// generating block and those of later blocks follow it down; inserted
// (direction 1 or more): the units of that block and later ones move up.
void RenumberGeneratingBlocks(int block, int direction);

}  // namespace model
