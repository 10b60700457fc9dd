/*
 * Edits unit lists, relation records and block records in place, changing their length by whole
 * words. A splice brings the offsets up to date, checks that the words lie inside the record,
 * moves the bytes behind them, writes the new words and rebuilds the index. The unit and relation
 * splices share SpliceInRecord; the functions for single relations build on SpliceRelationWords,
 * and DuplicateUnit on AppendUnit. Addresses taken before a splice must not be used after it.
 */
#include "model/lists/unit_editing.h"

#include <array>
#include <cstring>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/offset_tables.h"
#include "model/lists/unit_relations.h"
#include "model/records/model_header.h"
#include "model/records/table_registry.h"

namespace model {
namespace {

constexpr int kRelationCountMask = 0xFF;
constexpr int kRelationWordsStart = 2;
constexpr int kUnitMask = 0x7FFF;

// Replaces words at the address inside the block table, the words of the
// table in use (`used` bytes) moved around them.
bool SpliceBlockTable(int used, ConstWords at, int removeWords, std::span<const int> words) {
  std::uint8_t* table = TableData(kBlockTable);
  // Kept as an offset because GrowTable may return another address.
  const int offset = static_cast<int>(at - table);
  const int removed = removeWords * kWordBytes;
  const int added = static_cast<int>(words.size()) * kWordBytes;
  if (table == nullptr || offset < 0 || offset + removed > used) return false;
  if (added > removed) {
    table = GrowTable(kBlockTable, used + added - removed, 0);
    if (table == nullptr) return false;
  }
  // The tail moves before the new words are written, or they could overwrite it. With 100 bytes in
  // use, replacing the word at byte 40 by three moves 58 bytes from 42 to 46.
  std::memmove(table + offset + added, table + offset + removed, static_cast<std::size_t>(used - offset - removed));
  for (std::size_t i = 0; i < words.size(); ++i) SetWordAt(table + offset, static_cast<int>(i), words[i]);
  return true;
}

// The unit whose record in the table holds the byte offset; 0 when none.
int UnitHoldingOffset(int table, int offset) {
  const std::vector<std::int32_t>& offsets = table == kUnitTable ? OffsetTables().unitEntries : OffsetTables().unitRelations;
  for (int unit = 1; unit <= UnitCount(); ++unit) {
    if (offset >= OffsetOf(offsets, unit) && offset < OffsetOf(offsets, unit + 1)) return unit;
  }
  return 0;
}

// Replaces `removeWords` words at the byte offset inside the unit's record
// with `words`, the gap opened or closed by ShiftUnitStream (which keeps the
// offset tables); the caller rebuilds the unit index once the record is whole.
bool SpliceInRecord(int table, int unit, int offset, int removeWords, std::span<const int> words) {
  const int removed = removeWords * kWordBytes;
  const int added = static_cast<int>(words.size()) * kWordBytes;
  if (ShiftUnitStream(table, offset + removed, added - removed, unit) == 0) return false;
  std::uint8_t* at = TableData(table) + offset;
  for (std::size_t i = 0; i < words.size(); ++i) SetWordAt(at, static_cast<int>(i), words[i]);
  return true;
}

// Removes the relation words of the unit that name the other.
void DropWordsNaming(int unit, int other) {
  // Runs backwards so that a removal shifts only words already examined, and reads the record
  // address anew each time because the splice can move it.
  for (int i = CountUnitRelations(unit) - 1; i >= 0; --i) {
    if ((WordAt(UnitRelationRecordAt(unit), kRelationWordsStart + i) & kUnitMask) == other) SpliceRelationWords(unit, i, 1, {});
  }
}

}  // namespace

bool SpliceUnitListWords(ConstWords at, int removeWords, std::span<const int> words) {
  if (RebuildUnitIndex() == nullptr || at == nullptr) return false;
  const int offset = static_cast<int>(at - TableData(kUnitTable));
  const int unit = UnitHoldingOffset(kUnitTable, offset);
  // The words removed must stop before the record's end word: if the next record starts at byte
  // 40, byte 38 is the limit.
  if (unit == 0 || offset + removeWords * kWordBytes > OffsetOf(OffsetTables().unitEntries, unit + 1) - kWordBytes) return false;
  if (!SpliceInRecord(kUnitTable, unit, offset, removeWords, words)) return false;
  RebuildUnitIndex();
  return true;
}

bool SpliceBlockWords(ConstWords at, int removeWords, std::span<const int> words) {
  if (BuildBlockOffsets() == nullptr) return false;
  // The word after the last block's record counts as in use, so it moves with the tail.
  const int used = OffsetOf(OffsetTables().blockRecords, BlockCount() + 1) + kWordBytes;
  if (!SpliceBlockTable(used, at, removeWords, words)) return false;
  return BuildBlockOffsets() != nullptr;
}

bool SpliceRelationWords(int unit, int index, int removeWords, std::span<const int> words) {
  if (!IsValidUnit(unit) || RebuildUnitIndex() == nullptr) return false;
  const int count = CountUnitRelations(unit);
  const int newCount = count - removeWords + static_cast<int>(words.size());
  // The count lives in the low byte of word 0, hence the ceiling of 255.
  if (index < 0 || removeWords < 0 || index + removeWords > count || newCount > kRelationCountMask) return false;
  const int offset = OffsetOf(OffsetTables().unitRelations, unit) + kWordBytes * (kRelationWordsStart + index);
  if (!SpliceInRecord(kUnitRelationTable, unit, offset, removeWords, words)) return false;
  const Words record = UnitRelationRecordAt(unit);
  // The count has to be right before the index is rebuilt; the upper bits of word 0 stay as they
  // are.
  SetWordAt(record, 0, (WordAt(record, 0) & ~kRelationCountMask) | newCount);
  RebuildUnitIndex();
  return true;
}

void RemoveUnitRelation(int unit, int other) {
  if (!IsValidUnit(unit) || !IsValidUnit(other)) return;
  DropWordsNaming(unit, other);
  DropWordsNaming(other, unit);
}

bool AddUnitRelationWord(int unit, int word) {
  if (!IsValidUnit(unit)) return false;
  const int count = CountUnitRelations(unit);
  // Equal unit numbers are passed too: among words for units 3, 7 and 9, 0x8007 goes in after 7.
  // The other unit's record is left alone, so a mutual relation needs a second call.
  int at = 0;
  while (at < count && (WordAt(UnitRelationRecordAt(unit), kRelationWordsStart + at) & kUnitMask) <= (word & kUnitMask)) ++at;
  const std::array<int, 1> inserted = {word};
  return SpliceRelationWords(unit, at, 0, inserted);
}

int DuplicateUnit(int unit) {
  if (!IsValidUnit(unit) || RebuildUnitIndex() == nullptr) return 0;
  const ListOffsetTables& t = OffsetTables();
  const int first = OffsetOf(t.unitEntries, unit);
  const int length = OffsetOf(t.unitEntries, unit + 1) - first;
  std::vector<int> words;
  for (int i = 0; i < length / kWordBytes; ++i) words.push_back(WordAt(TableData(kUnitTable) + first, i));
  if (words.empty()) return 0;
  // Only the low 11 bits, the day and period, are replaced: 0x1203 becomes 0x10FE.
  words[0] = (words[0] & ~0x7FF) | kNotPlaced;
  return AppendUnit(words);
}

}  // namespace model
