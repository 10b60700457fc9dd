#pragma once
// The blocks the blocks window lists: the model's blocks list under the
// active selection state (every criterion folded left to right, in the
// order of the sort keys), with the width of its longest row in columns.
#include "model/model.h"

namespace blocks {

// Rebuilds the list from the active state; null when the list cannot be
// grown (the old list stays).
const model::SelectionList* RebuildBlockSelection();
using model::BlockSelectionList;
using model::FindBlockInSelection;
using model::SelectedBlockAt;
// The block's position, or where it would stand in the sort order (at most
// the last position; 0 for an empty list).
int FindBlockPosition(int block);
// The longest row of the listed blocks, in columns.
int LongestListedRow();
// The longest row of the blocks of a list, in columns.
int LongestRowOf(const model::SelectionList& list);

}  // namespace blocks
