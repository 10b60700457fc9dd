#pragma once
// The cells of a block's row, column by column: the header cell, the
// incompatible blocks of its second record (unless hidden), then per entry
// its subject, teacher, room (unless rooms are hidden) and groups (unless
// they are painted after all entries), the groups at the end when asked,
// and last the end cell after the last field.
#include <cstdint>
#include <vector>

#include "blocks/window/blocks_window_state.h"

namespace blocks {

struct BlockRowOptions {
  bool hideRooms = false;
  bool hideIncompatibles = false;
  bool groupsAtEnd = false;
};
// The options as the view preferences have them now.
BlockRowOptions CurrentRowOptions();

struct BlockField {
  int kind = kFieldEnd;      // BlockFieldKind
  int value = 0;             // element, block number or header word
  std::uint8_t* word = nullptr;  // the field's word in the block table
  int entry = 0;             // 1-based entry holding the field; 0 for the header and incompatible cells
};

// Every cell of the block's row, the end cell last; empty for an invalid
// block.
std::vector<BlockField> BlockRowFields(int block, const BlockRowOptions& options);
// The field at an absolute column; the end cell past the last field, and
// for an invalid block (kind 7 with no word).
BlockField BlockFieldAtColumn(int block, int column, const BlockRowOptions& options);
// The number of columns after the header cell; -1 for an invalid block.
int CountBlockRowColumns(int block, const BlockRowOptions& options);

}  // namespace blocks
