#pragma once
// The four marks of a block: bits 12 to 15 of its header word (mark 0 to 3),
// which the criterion "Marcado: " selects by.

namespace blocks {

constexpr int kBlockMarkSet = 0;
constexpr int kBlockMarkClear = 1;
constexpr int kBlockMarkInvert = 2;
constexpr int kBlockMarks = 4;

// Mark 0 to 3 (a larger mark does nothing). On block 1 or more: set
// (kBlockMarkSet) or cleared (kBlockMarkClear), any other mode does
// nothing; for block 0 or less on every listed block: set, cleared or
// inverted. Each change marks the data modified.
void SetBlockMark(int block, int mode, int mark);

}  // namespace blocks
