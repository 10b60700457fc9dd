#pragma once
// Blocks and units: access by number through the offset tables, entry walks
// and the rebuild of the offset tables after every change of a list.
#include <cstdint>
#include <vector>

#include "model/lists/unit_entry.h"

namespace model {

constexpr int kDataErrorMessage = 164;    // "Error de datos"
constexpr int kInvalidUnitMessage = 381;  // "La unidad es no válida"
constexpr int kMaxBlockBytes = 8000;

// Offset tables (entries 0 .. count + 1); derived, never stored.
struct ListOffsetTables {
  std::vector<std::int32_t> unitEntries;    // into slot 6
  std::vector<std::int32_t> unitRelations;  // into slot 7
  std::vector<std::int32_t> blockRecords;   // into slot 4
  std::vector<std::int32_t> blockSeconds;   // into slot 12
};
const ListOffsetTables& OffsetTables();

Words UnitEntryListAt(int unit);
Words UnitRelationRecordAt(int unit);
// Word 0 of the relation record of every unit 1 .. units: the mask bits set
// where setFor[unit] is not 0, cleared elsewhere (also beyond setFor).
// Returns the number of units with the bits set. One pass for the runs that
// rewrite a flag of every unit many times a second.
int SetUnitRelationBits(int mask, const std::vector<std::uint8_t>& setFor);
Words BlockRecordAt(int block);
Words BlockSecondRecordAt(int block);
Words BlockSecondRecordAtUnchecked(int block);
// First UnitEntry of a unit (kind 6) or of a block (any other kind).
Words EntriesOfUnitOrBlock(int number, int kind);
Words FindUnitEntryList(int unit);

int IsValidUnit(int unit);
int IsValidBlock(int block);
int IsUnitInvalid(int unit);
int CheckUnitInvalid(int unit);
int GetUnitPlacementWord(int unit);
int CellOfPlacementWord(int placement);
int CountUnitEntries(int unit);
int CountBlockEntries(int block);
int CountUnitEntriesWithoutTeacher();
int UnitEntriesDiffer(int unitA, int unitB);
int UnitHasElement(int unit, int group);
int GetBlockSecondRecordCount(int block);
int GetBlockSecondRecordCountByWalk(int block);
int BlockSecondRecordContains(int block, int other);

// 0 at the end word; else fills the values and returns 1 (does not advance).
int UnpackUnitEntry(ConstWords entry, UnpackedUnitEntry* out);
// Address of the entry after this one (three words and the group list).
Words NextEntry(Words entry);
ConstWords NextEntry(ConstWords entry);
Words FirstEntryWithGroups(Words entry);
// 1 when the word is in the group list that applies to the entry (its own, or
// that of the next entry with groups), up to the 0xFFFF that ends it; else 0.
int ListContainsWord(int word, ConstWords entry);
Words FindFirstIncludedGroup(Words entry, Words* firstGroup);
int FindFirstOrdinaryGroup(ConstWords entry);

// Rebuild the offset tables; null on failure (after "No hay memoria").
const std::int32_t* RebuildUnitIndex();
// Fault injection for tests: after this many more rebuilds of the unit
// index, the next one fails as when memory runs out (-1: none).
void InjectUnitIndexFault(int rebuildsBefore);
const std::int32_t* BuildBlockOffsets();
// Recomputes word 1 bit 14 of every entry of every block (4) or unit (6).
void UpdateEntryFlagBits(int kind);

}  // namespace model
