#pragma once
// The blocks the blocks window lists under the active selection state, in
// the order of its sort keys: a state without criteria lists every block; the
// error selection (criterion 63) lists the block the last block check
// found; the criteria of an element (codes 0 to 3) and of the marked
// elements of a kind (80 to 83) list the blocks that hold such an element,
// folded left to right with their "y"/"o" joiners and negations; any other
// criterion lets every block through until the selection by every criterion
// replaces these tests.
#include "model/model.h"

namespace blocks {

// Rebuilds the list from the active state.
const model::SelectionList& RebuildBlockSelection();
const model::SelectionList& BlockSelectionList();
// The block at a position of the list, 0 past its end.
int SelectedBlockAt(int position);
// The position of the block in the list by a linear walk, -1 when absent.
int FindBlockInSelection(int block);
// The block's position, or where it would stand in the sort order (at most
// the last position; 0 for an empty list).
int FindBlockPosition(int block);
// The longest row of the listed blocks, in columns.
int LongestListedRow();

}  // namespace blocks
