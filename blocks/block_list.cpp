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
  if (list == nullptr) return nullptr;
  const BlockRowOptions options = CurrentRowOptions();
  int longest = 0;
  for (int p = 0; p < list->count; ++p) longest = std::max(longest, CountBlockRowColumns(SelectedBlockAt(p), options) + 2);
  LongestRow() = std::min(longest, model::kListWidthCap);
  return list;
}

int FindBlockPosition(int block) {
  return model::FindBlockInSelectionClamped(block, model::ActiveSelectionState().data());
}

int LongestListedRow() { return LongestRow(); }

}  // namespace blocks
