#pragma once
// Blocks and units: access by number through the offset tables, entry walks
// and the rebuild of the offset tables after every change of a list.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/lists/entry_walk.h"
#include "model/lists/list_offsets.h"
#include "model/lists/unit_entry.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "services/message_boxes.h"
#include "services/numbers.h"

namespace model {

constexpr int kDataErrorMessage = 164;    // "Error de datos"
constexpr int kInvalidUnitMessage = 381;  // "La unidad es no válida"
constexpr int kMaxBlockBytes = 8000;
constexpr int kInvalidUnitCheckpoint = 6189;

// Rebuild the offset tables of the units, of the blocks; null on failure
// (after "No hay memoria").
const std::int32_t* RebuildUnitIndex();
const std::int32_t* BuildBlockOffsets();

// The offset tables. The unit index is built again first when the freeing of
// a working timetable dropped it, the block index when the release of the
// class-teacher tables did, so that no reader finds the first record in
// place of every record. One test of an empty table each: the engine reads
// units through here in its inner loops, and the rebuild happens once after
// each freeing.
inline const ListOffsetTables& OffsetTables() {
  const ListOffsetTables& t = Model().offsets;
  if (t.unitEntries.empty()) [[unlikely]] RebuildUnitIndex();
  if (t.blockRecords.empty()) [[unlikely]] BuildBlockOffsets();
  return t;
}

// Address of record `number` of a list through its offset table, in a block
// of the start and size given; the start of the block when the entry is
// missing or points outside it.
inline Words ListRecordIn(std::uint8_t* base, int capacity, const std::vector<std::int32_t>& offsets, int number) {
  if (number < 0 || static_cast<std::size_t>(number) >= offsets.size()) return base;
  const std::int32_t offset = offsets[static_cast<std::size_t>(number)];
  if (offset < 0 || offset + kWordBytes > capacity) return base;
  return base + offset;
}
// The same in the table of a slot.
inline Words ListRecordAt(const std::vector<std::int32_t>& offsets, int number, int slot) {
  std::vector<std::uint8_t>& list = Model().registry.tables.at(static_cast<std::size_t>(slot));
  return ListRecordIn(list.empty() ? nullptr : list.data(), static_cast<int>(list.size()), offsets, number);
}

inline int IsValidUnit(int unit) { return unit >= 1 && unit <= UnitCount() ? 1 : 0; }
inline int IsValidBlock(int block) { return block >= 1 && block <= BlockCount() ? 1 : 0; }

// The unit's record (header word, then its entries); unit 1's for a unit
// out of range. Inline: the engine reads units in its inner loops.
inline Words UnitEntryListAt(int unit) {
  if (!IsValidUnit(unit)) {
    services::Checkpoint(kInvalidUnitCheckpoint);
    unit = 1;
  }
  return ListRecordAt(OffsetTables().unitEntries, unit, kUnitTable);
}
// The unit's relation record; unit 1's, after "Error de datos", for a unit
// out of range.
inline Words UnitRelationRecordAt(int unit) {
  if (!IsValidUnit(unit)) {
    services::ShowErrorById(kDataErrorMessage);
    unit = 1;
  }
  return ListRecordAt(OffsetTables().unitRelations, unit, kUnitRelationTable);
}
// Word 0 of the relation record of every unit 1 .. units: the mask bits set
// where setFor[unit] is not 0, cleared elsewhere (also beyond setFor).
// Returns the number of units with the bits set. One pass for the runs that
// rewrite a flag of every unit many times a second.
int SetUnitRelationBits(int mask, const std::vector<std::uint8_t>& setFor);
Words BlockRecordAt(int block);
Words BlockSecondRecordAt(int block);
Words BlockSecondRecordAtUnchecked(int block);
// First UnitEntry of a unit (kind 6) or of a block (any other kind).
inline Words EntriesOfUnitOrBlock(int number, int kind) {
  return (kind == 6 ? UnitEntryListAt(number) : BlockRecordAt(number)) + kWordBytes;
}
Words FindUnitEntryList(int unit);

inline int IsUnitInvalid(int unit) { return WordAt(UnitEntryListAt(unit), 0) & kUnitInvalidBit; }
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
// The walk that reads the entry gives the end of its table (ListTableEnd).
inline int UnpackUnitEntry(ConstWords entry, const std::uint8_t* end, UnpackedUnitEntry* out) {
  if (BoundedWord(entry, end) == kEndWord || !CanRead(entry, end, kEntryFixedWords + 1)) return 0;
  const int w1 = WordAt(entry, 1);
  const int w2 = WordAt(entry, 2);
  out->subject = w1 & 0xFFF;
  out->firstGroup = WordAt(entry, 3);
  out->room = WordAt(entry, 0) & 0xFF;
  out->teacher = w2 & 0x1FF;
  out->flags = (w1 & 0xE000) | (w2 >> 8);
  return 1;
}
inline int UnpackUnitEntry(ConstWords entry, UnpackedUnitEntry* out) {
  return UnpackUnitEntry(entry, ListTableEnd(entry), out);
}
// Address of the entry after this one (three words and the group list).
inline ConstWords NextEntry(ConstWords entry) { return SkipEntry(entry, ListTableEnd(entry)); }
inline Words NextEntry(Words entry) { return const_cast<Words>(SkipEntry(entry, ListTableEnd(entry))); }
Words FirstEntryWithGroups(Words entry);
// 1 when the word is in the group list that applies to the entry (its own, or
// that of the next entry with groups), up to the 0xFFFF that ends it; else 0.
int ListContainsWord(int word, ConstWords entry);
// The first group of the group list that applies to the entry (its own, or
// that of the next entry with groups), -1 when none.
int FirstApplyingGroup(ConstWords entry);
Words FindFirstIncludedGroup(Words entry, Words* firstGroup);
int FindFirstOrdinaryGroup(ConstWords entry);

// Fault injection for tests: after this many more rebuilds of the unit
// index, the next one fails as when memory runs out (-1: none).
void InjectUnitIndexFault(int rebuildsBefore);
// Recomputes word 1 bit 14 of every entry of every block (4) or unit (6).
void UpdateEntryFlagBits(int kind);

}  // namespace model
