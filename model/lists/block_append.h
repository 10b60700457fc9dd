#pragma once
// A block or a unit of one class appended to its list, and a block record
// appended whole.
#include <span>

namespace model {

// Appends a block of one entry: no room, the subject (marked as taught when a
// teacher is given), the teacher (0 none) and the group when it is a valid
// group; its header counts the subject's lessons and its second record is
// empty. 1 when added; 0 after "Demasiados bloques" or when memory runs out.
int AddBlockForSubject(int subject, int teacher, int group);
// Appends a block record (its header word, its entries each ending in
// 0xFFFF, and the 0xFFFF that ends the record) as the new last block, with
// an empty second record. 1 when added; 0 after "Demasiados bloques" or
// when memory runs out.
int AppendBlockRecord(std::span<const int> record);
// Appends a unit of that one entry, not placed, alone in its chain and
// without relations. 1 when added; 0 after "Demasiadas unidades" or when
// memory runs out.
int AddUnitForSubject(int subject, int teacher, int group);

}  // namespace model
