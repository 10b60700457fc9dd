#pragma once
// Which element cells of the blocks and units lists are highlighted: the
// cells a criterion of the selection names, and the elements a row shares
// with the cursor's block or unit.
#include <cstdint>

namespace model {

// An element cell of the blocks list (list kind 4) or of the units list (6).
struct ListCell {
  int kind = 0;                          // 0 to 3
  int element = 0;
  const std::uint8_t* entry = nullptr;   // the entry holding the cell (its room word), or null
  int item = 0;                          // the block or unit of the row
};

// Whether one of the five criteria of the selection state names the cell,
// whatever its joiner or negation. The codes are the blocks' or the units'
// by the list kind.
bool CriteriaNameCell(const std::uint8_t* state, const ListCell& cell, int listKind);

// Whether the cell's element is shared with the cursor's block or unit: a
// teacher, a room without equivalent rooms, a group that is not multiple,
// found in the cursor item's entries; never a subject, nor a cell of the
// cursor item itself.
bool CellCommonWithCursorItem(const ListCell& cell, int listKind, int cursorItem);

}  // namespace model
