#pragma once
// Which elements the entries of a block name.

namespace model {

// True when an entry of the block names the element in the place of its
// kind (subject, group list, room or teacher); false for an invalid block.
bool BlockHasElement(int block, int kind, int element);

}  // namespace model
