#pragma once
// Groups and classes taken out of many blocks at once. Each block is
// rewritten run by run (a run is the entries that share one group list); a
// block left without entries is deleted with every reference to it. The
// blocks are treated from the highest number down, so that a deletion does
// not renumber a block still to be treated.
#include <array>
#include <functional>
#include <vector>

namespace blocks {

// The blocks deleted, each with every reference to it. The number of them
// that had generated units, or -1 when a deletion failed (after its
// message; the blocks deleted so far stay deleted).
int DeleteBlocks(std::vector<int> blocks);
// The groups the test picks leave the group lists of the listed blocks;
// with removeClasses a run that loses its last group this way goes with its
// entries. The number of touched blocks that have generated units (each
// counted once), or -1 when the offset tables could not be rebuilt after a
// deletion (what was removed so far stays removed).
int RemoveGroupsFromSelectedBlocks(const std::function<bool(int)>& picked, bool removeClasses);
// One group taken out of every block the same way; 0, or -1 as above.
int RemoveGroupFromAllBlocks(int group, bool removeClasses);
// The classes that match the chosen subject, room and teacher (indexed by
// element kind; a number at or past the kind's count matches any) leave the
// listed blocks. The count of touched blocks with generated units, or -1.
int RemoveEntriesFromSelectedBlocks(const std::array<int, 4>& chosen);
// The elements chosen in "ElijaFicticios" (the kind bits of the element
// marks) leave the listed blocks as that dialog says. The count of touched
// blocks with generated units, or -1.
int RemoveFictitiousFromSelectedBlocks();

}  // namespace blocks
