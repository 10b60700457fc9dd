#pragma once
// Taking a group out of the blocks before it is deleted.
namespace model {

// Removes the group from the group list of every block entry. With
// dropOwnEntries the entries whose only group it was go as well, except the
// last entry of a block, which stays without groups so that no block is
// left empty. Returns the number of entries changed or dropped.
int RemoveGroupFromBlocks(int group, bool dropOwnEntries);

}  // namespace model
