/*
 * Rebuilds the list of selected blocks through the model and keeps the width of its longest row,
 * so that LongestListedRow answers without measuring again.
 */
#include "blocks/block_list.h"

#include <algorithm>

#include "blocks/window/block_row_fields.h"
#include "model/model.h"

namespace blocks {
namespace {

int& LongestRow() {
  static int longest = 0;
  return longest;
}

}  // namespace

const model::SelectionList* RebuildBlockSelection() {
  const model::SelectionList* list = model::RebuildBlockSelection();
  // Returning here leaves the stored width matching the old list.
  if (list == nullptr) return nullptr;
  LongestRow() = LongestRowOf(*list);
  return list;
}

int LongestRowOf(const model::SelectionList& list) {
  const BlockRowOptions options = CurrentRowOptions();
  int longest = 0;
  for (int p = 0; p < list.count && p < static_cast<int>(list.items.size()); ++p) {
    // Each row counts two columns more than its fields; the cap is applied once, to the longest.
    longest = std::max(longest, CountBlockRowColumns(list.items[static_cast<std::size_t>(p)], options) + 2);
  }
  return std::min(longest, model::kListWidthCap);
}

int FindBlockPosition(int block) {
  return model::FindBlockInSelectionClamped(block, model::ActiveSelectionState().data());
}

int LongestListedRow() { return LongestRow(); }

}  // namespace blocks
