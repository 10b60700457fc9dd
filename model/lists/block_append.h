#pragma once
// A block or a unit of one class appended to its list, and a block record
// appended whole.
#include <cstdint>
#include <span>
#include <vector>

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

// Appends a unit made from a block: its entry list (header word, entries
// each ending in 0xFFFF, and the end word), its relation record written as
// given, and the block as its generating block. The new unit's number; 0
// after "Demasiadas unidades" or when memory runs out (nothing changed).
int AppendGeneratedUnit(std::span<const int> entries, std::span<const int> relationRecord, int block);
// The unit list as it stands, so that the units appended after it can be
// dropped again (DropGeneratedUnits), leaving the list, the relation
// records and the generating-block map as they were.
struct GeneratedUnitsMark {
  int units = 0;
  std::vector<std::uint8_t> generatingBlocks;
};
GeneratedUnitsMark MarkGeneratedUnits();
void DropGeneratedUnits(const GeneratedUnitsMark& mark);

}  // namespace model
