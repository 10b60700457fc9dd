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

constexpr int kLinkMask = 0x7FFF;
constexpr int kLeadingMark = 0x8000;
constexpr int kRelationCountMask = 0xFF;
constexpr int kRelationWordsStart = 2;
constexpr int kUnitMask = 0x7FFF;

// Bytes of a table in use: up to its last record, and the end word when
// the table has one.
bool Splice(int slot, int used, ConstWords at, int removeWords, std::span<const int> words, bool rebuild = true) {
  std::uint8_t* table = TableData(slot);
  const int offset = static_cast<int>(at - table);
  const int removed = removeWords * kWordBytes;
  const int added = static_cast<int>(words.size()) * kWordBytes;
  if (table == nullptr || offset < 0 || offset + removed > used) return false;
  if (added > removed) {
    table = GrowTable(slot, used + added - removed, 0);
    if (table == nullptr) return false;
  }
  std::memmove(table + offset + added, table + offset + removed, static_cast<std::size_t>(used - offset - removed));
  for (std::size_t i = 0; i < words.size(); ++i) SetWordAt(table + offset, static_cast<int>(i), words[i]);
  if (rebuild) RebuildUnitIndex();
  return true;
}

int UnitListUsed() { return OffsetOf(OffsetTables().unitEntries, UnitCount() + 1) + kWordBytes; }
int RelationsUsed() { return OffsetOf(OffsetTables().unitRelations, UnitCount() + 1); }

void SetLink(int unit, int link) { SetWordAt(UnitRelationRecordAt(unit), 1, link); }

// Removes the relation words of the unit that name the other.
void DropWordsNaming(int unit, int other) {
  for (int i = CountUnitRelations(unit) - 1; i >= 0; --i) {
    Words record = UnitRelationRecordAt(unit);
    if ((WordAt(record, kRelationWordsStart + i) & kUnitMask) != other) continue;
    const int word0 = WordAt(record, 0);
    if (!SpliceRelationWords(record + kWordBytes * (kRelationWordsStart + i), 1, {})) return;
    record = UnitRelationRecordAt(unit);
    SetWordAt(record, 0, (word0 & ~kRelationCountMask) | ((word0 & kRelationCountMask) - 1));
    RebuildUnitIndex();
  }
}

}  // namespace

bool SpliceUnitListWords(ConstWords at, int removeWords, std::span<const int> words) {
  if (RebuildUnitIndex() == nullptr) return false;
  return Splice(kUnitTable, UnitListUsed(), at, removeWords, words);
}

bool SpliceBlockWords(ConstWords at, int removeWords, std::span<const int> words) {
  if (BuildBlockOffsets() == nullptr) return false;
  const int used = OffsetOf(OffsetTables().blockRecords, BlockCount() + 1) + kWordBytes;
  if (!Splice(kBlockTable, used, at, removeWords, words, false)) return false;
  return BuildBlockOffsets() != nullptr;
}

bool SpliceRelationWords(ConstWords at, int removeWords, std::span<const int> words) {
  if (RebuildUnitIndex() == nullptr) return false;
  return Splice(kUnitRelationTable, RelationsUsed(), at, removeWords, words);
}

void UnchainUnit(int unit) {
  if (!IsValidUnit(unit) || CountChainUnits(unit) < 2) return;
  const int before = PreviousUnitInChain(unit);
  const int after = GetUnitChainLink(unit) & kLinkMask;
  SetLink(before, (GetUnitChainLink(before) & kLeadingMark) | after);
  SetLink(unit, (GetUnitChainLink(unit) & kLeadingMark) | unit);
}

void RemoveUnitRelation(int unit, int other) {
  if (!IsValidUnit(unit) || !IsValidUnit(other)) return;
  DropWordsNaming(unit, other);
  DropWordsNaming(other, unit);
}

bool AddUnitRelationWord(int unit, int word) {
  if (!IsValidUnit(unit)) return false;
  const int count = CountUnitRelations(unit);
  int at = 0;
  while (at < count && (WordAt(UnitRelationRecordAt(unit), kRelationWordsStart + at) & kUnitMask) <= (word & kUnitMask)) ++at;
  const int word0 = WordAt(UnitRelationRecordAt(unit), 0);
  const std::array<int, 1> inserted = {word};
  if (!SpliceRelationWords(UnitRelationRecordAt(unit) + kWordBytes * (kRelationWordsStart + at), 0, inserted)) return false;
  SetWordAt(UnitRelationRecordAt(unit), 0, (word0 & ~kRelationCountMask) | (count + 1));
  RebuildUnitIndex();
  return true;
}

int DuplicateUnit(int unit) {
  if (!IsValidUnit(unit) || RebuildUnitIndex() == nullptr) return 0;
  const ListOffsetTables& t = OffsetTables();
  const int first = OffsetOf(t.unitEntries, unit);
  const int length = OffsetOf(t.unitEntries, unit + 1) - first;
  std::vector<int> words;
  for (int i = 0; i < length / kWordBytes; ++i) words.push_back(WordAt(TableData(kUnitTable) + first, i));
  if (words.empty()) return 0;
  words[0] = (words[0] & ~0x7FF) | kNotPlaced;
  return AppendUnit(words);
}

}  // namespace model
