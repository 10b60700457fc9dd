#pragma once
// Which elements the entries of a block or of the units name.

namespace model {

// True when an entry of the block names the element in the place of its
// kind (subject, group list, room or teacher); false for an invalid block.
bool BlockHasElement(int block, int kind, int element);
// The units not marked invalid that name the element.
int CountUnitsWithElement(int kind, int element);
// Marks changed (bit 15 of its second record's first word) every block an
// entry of which names the subject; returns the number of such entries.
int MarkBlocksWithSubjectChanged(int subject);

}  // namespace model
