#pragma once
// The list of blocks under a selection state: every block folded over the
// state's criteria left to right, the selected ones kept in the state's
// sort order, with the totals the blocks window shows; the one-line text of
// a block selection; and the keypad's stepping of its values.
#include <cstdint>
#include <string>

#include "model/selection/selection_records.h"

namespace model {

// The verdict of the criteria on one block and the hours that made it.
struct BlockVerdict {
  bool selected = true;
  int matchedClassHours = 0;
  int matchedBlockHours = 0;
};

// Rebuilds the blocks list and its totals from the state (the active one
// when null); null when the list cannot be grown (the old list and totals
// stay). Element values of codes 0-3 are first brought into the current
// counts and written back into the state.
const SelectionList* RebuildBlockSelection(std::uint8_t* state = nullptr);
const SelectionList& BlockSelectionList();
// The same list for "Quitar elemento cursor", which takes an item out of it
// until the next rebuild.
SelectionList& EditableBlockSelectionList();
const SelectionTotals& BlockSelectionTotals();
// The second blocks list under the second selection state, built as the
// blocks list is but without recomputing the entries' flag bits; null when
// it cannot be grown.
const SelectionList* RebuildSecondBlockSelection();
SelectionList& EditableSecondBlockSelectionList();
const SelectionTotals& SecondBlockSelectionTotals();
// The block at a position of the list, 0 at or beyond its count.
int SelectedBlockAt(int position);
// The position of the block by a linear walk, -1 when it is not listed.
int FindBlockInSelection(int block);
// The block's position, or where it would stand in the sort order (at most
// count - 1; 0 for an empty list).
int FindBlockInSelectionClamped(int block, const std::uint8_t* state);
// The numbers first .. first + count - 1 of blocks (list kind 4) or units
// (6), each placed right after `after` in that list (appended when `after`
// is not listed), so that a run of new numbers stands in reverse order
// behind it until the next rebuild; after 0 appends them. Nothing when
// first equals after or either is not a block or unit. True when the list's count changed.
bool InsertBlocksIntoSelection(int listKind, int first, int after, int count);

// "Siguiente" ('+') and "Anterior" ('-'): the last criterion's value steps
// by its code's rule, a wrap carrying to the criterion before it. The number
// of criteria stepped; the caller rebuilds when it is above 0.
int StepBlockCriterionValue(int direction, std::uint8_t* state);
// The block (list kind 4) or unit (6) that sorts nearest after (direction
// 1) or before (-1) the number under the state's sort order; without one
// the first (last) in that order, with `wrapped` set.
int NextBlockInSortOrder(int listKind, int number, int direction, bool& wrapped, const std::uint8_t* state);

// " - " and the block criteria joined by their y/o letters, at most 360
// characters; empty when the state has no criterion.
std::string DescribeBlockSelection(const std::uint8_t* state);

}  // namespace model
