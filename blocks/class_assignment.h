#pragma once
// The classes of the blocks as the assignment dialogs list them: one class
// per block entry, named by the byte offset of its first word in the block
// list, with the groups that apply to it (its own, or those of the next
// entry of its block that has groups); the block test of a teacher in a
// class; and the request of a dialog to show the blocks of an element after
// it closes.
#include <cstdint>
#include <vector>

#include "model/lists/unit_entry.h"

namespace blocks {

struct BlockClass {
  int offset = 0;  // of the entry in the block list
  int block = 0;
  int subject = 0;
  int teacher = 0;
  std::vector<int> groups;  // empty: "Sin grupo"
};

// Every class of the blocks, blocks in number order and entries in order.
std::vector<BlockClass> ClassesOfBlocks();
// The class at the offset (the walk's view of it); false when no entry of a
// valid block starts there.
bool ClassAt(int offset, BlockClass& out);
model::Words ClassWords(int offset);

// Whether the block test lets the teacher into the class: the teacher is
// written in tentatively and the words put back.
bool TeacherFitsClass(model::Words entry, int block, int teacher);

// Kinds of element as the go-to request counts them (kind + 1 in the word).
std::uint32_t MakeGoToBlocksRequest(int kind, int element, int block);
struct GoToBlocks {
  int kind = -1;  // -1: no request
  int element = 0;
  int block = 0;
};
GoToBlocks ReadGoToBlocksRequest(std::uint32_t request);

}  // namespace blocks
