// Units inserted and deleted inside the unit stream: the entry lists of
// table 6 (ending in one extra end word), the relation records of table 7,
// the generating-block map, and every reference to a unit by number.
#include <cstring>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/offset_tables.h"
#include "model/lists/recess_units.h"
#include "model/lists/unit_chain_edits.h"
#include "model/lists/unit_editing.h"
#include "model/lists/unit_relations.h"
#include "model/notifications.h"
#include "model/records/element_deletion.h"
#include "model/records/list_cursors.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/table_registry.h"
#include "model/selection/number_criteria.h"
#include "model/selection/unit_criteria.h"
#include "model/selection/unit_marks.h"
#include "model/undo/undo.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kStrUnitTooLong = 189;  // "Unidad demasiado larga"
constexpr int kStreamEndWord = 0xFFFF;
constexpr int kEmptyRelationWords = 2;

std::vector<std::int32_t>& StreamOffsets(int table) {
  return table == kUnitTable ? Model().offsets.unitEntries : Model().offsets.unitRelations;
}

// Bytes of the table in use: up to the last record, with table 6's end word.
int StreamUsedBytes(int table) {
  return OffsetOf(StreamOffsets(table), UnitCount() + 1) + (table == kUnitTable ? kWordBytes : 0);
}

// A header word, entries of three words and a group list ending in the end
// word, then the end word as the last word.
bool IsUnitList(std::span<const int> words) {
  std::size_t at = 1;
  while (at < words.size() && words[at] != kStreamEndWord) {
    at += kEntryFixedWords;
    while (at < words.size() && words[at] != kStreamEndWord) ++at;
    ++at;
  }
  return !words.empty() && at + 1 == words.size();
}

void WriteStreamWords(std::uint8_t* at, std::span<const int> words) {
  for (std::size_t i = 0; i < words.size(); ++i) SetWordAt(at, static_cast<int>(i), words[i]);
}

// Opens a gap of `bytes` at the offset of a table already grown for it.
void OpenGap(int table, int offset, int bytes) {
  std::uint8_t* data = TableData(table);
  std::memmove(data + offset + bytes, data + offset, static_cast<std::size_t>(StreamUsedBytes(table) - offset));
}

// Closes the bytes of unit's record in the table.
void CloseRecord(int table, int unit) {
  const int from = OffsetOf(StreamOffsets(table), unit);
  const int to = OffsetOf(StreamOffsets(table), unit + 1);
  std::uint8_t* data = TableData(table);
  std::memmove(data + from, data + to, static_cast<std::size_t>(StreamUsedBytes(table) - to));
}

// The generating-block map gains (inserted) or loses the word of unit n.
void ShiftGeneratingBlocks(int n, bool inserted) {
  std::vector<std::uint8_t>& map = Model().generatingBlockMap;
  const std::size_t at = 2 * static_cast<std::size_t>(n);
  if (inserted) {
    if (map.size() < at) map.resize(at, 0);
    map.insert(map.begin() + static_cast<std::ptrdiff_t>(at), 2, 0);
  } else if (map.size() >= at + 2) {
    map.erase(map.begin() + static_cast<std::ptrdiff_t>(at), map.begin() + static_cast<std::ptrdiff_t>(at + 2));
  }
}

// Unit numbers kept outside the unit stream: the saved selections, the units
// list's current unit, the two units of the last link check, the classes of
// the room assignment window and the editor's last unit.
void AdjustUnitReferences(int n, bool inserted) {
  AdjustSavedSelections(n, inserted);
  if (const auto& renumberRooms = Notifications().renumberRoomWindowUnits) renumberRooms(n, inserted ? 1 : -1);
  if (const auto& renumberLast = DeletionHooks().renumberEditorLastUnit) renumberLast(n, inserted ? 1 : -1);
  const int current = ListCursorOf(kCountUnits);
  if (inserted && current >= n) SetListCursorOf(kCountUnits, current + 1);
  if (!inserted && current > n) SetListCursorOf(kCountUnits, current - 1);
  UnitCheckReport& report = LastUnitCheckReport();
  for (int* unit : {&report.faulty, &report.partner}) {
    if (inserted && *unit >= n) ++*unit;
    if (!inserted && *unit == n) *unit = 0;
    if (!inserted && *unit > n) --*unit;
  }
}

// Takes every link of the unit away, so that no other record names it.
void UnlinkEverything(int unit) {
  for (int guard = CountUnitRelations(unit); guard > 0 && CountUnitRelations(unit) > 0; --guard) {
    UnlinkUnitPair(unit, WordAt(GetUnitRelationWords(unit), 1) & 0x7FFF);
  }
  RemoveUnitRelation(unit, unit);
}

}  // namespace

bool CheckUnitGrowth(int unit, int addedBytes) {
  if ((unit == 0 ? 0 : UnitRecordBytes(unit)) + addedBytes <= kMaxUnitRecordBytes) return true;
  services::ShowErrorById(kStrUnitTooLong);
  return false;
}

int ShiftUnitStream(int table, int offset, int delta, int unit) {
  if (delta == 0) return 1;
  if (delta > 0) {
    if (!CheckUnitGrowth(unit, delta)) return 0;
    if (GrowTable(table, StreamUsedBytes(table) + delta, 0) == nullptr) return 0;
  }
  std::uint8_t* data = TableData(table);
  const int used = StreamUsedBytes(table);
  std::memmove(data + offset + delta, data + offset, static_cast<std::size_t>(used - offset));
  std::vector<std::int32_t>& offsets = StreamOffsets(table);
  for (int i = unit + 1; i <= UnitCount() + 1 && i < static_cast<int>(offsets.size()); ++i) offsets[i] += delta;
  MarkUnitChanged(unit);
  return 1;
}

int InsertUnit(std::span<const int> words, int n) {
  if (n < 1 || n > UnitCount() + 1 || !IsUnitList(words) || RebuildUnitIndex() == nullptr) return 0;
  const int listBytes = static_cast<int>(words.size()) * kWordBytes;
  const int recordBytes = kEmptyRelationWords * kWordBytes;
  if (!CheckUnitGrowth(0, listBytes + recordBytes)) return 0;
  if (GrowTable(kUnitTable, StreamUsedBytes(kUnitTable) + listBytes, 0) == nullptr ||
      GrowTable(kUnitRelationTable, StreamUsedBytes(kUnitRelationTable) + recordBytes, 0) == nullptr) {
    return 0;
  }
  const int listAt = OffsetOf(OffsetTables().unitEntries, n);
  const int recordAt = OffsetOf(OffsetTables().unitRelations, n);
  OpenGap(kUnitTable, listAt, listBytes);
  OpenGap(kUnitRelationTable, recordAt, recordBytes);
  WriteStreamWords(TableData(kUnitTable) + listAt, words);
  const std::vector<int> record = {0, n};
  WriteStreamWords(TableData(kUnitRelationTable) + recordAt, record);
  ShiftGeneratingBlocks(n, true);
  SetElementCount(kCountUnits, UnitCount() + 1);
  RebuildUnitIndex();
  RenumberRelationWords(n, 1);
  RenumberNoteUnits(n, 1);
  AdjustUnitReferences(n, true);
  MarkUnitChanged(n);
  return n;
}

int AppendUnit(std::span<const int> words) { return InsertUnit(words, UnitCount() + 1); }

bool DeleteUnit(int unit) {
  if (!IsValidUnit(unit) || RebuildUnitIndex() == nullptr) return false;
  DetachUnitFromChain(unit);
  UnlinkEverything(unit);
  if (RebuildUnitIndex() == nullptr) return false;
  CloseRecord(kUnitTable, unit);
  CloseRecord(kUnitRelationTable, unit);
  ShiftGeneratingBlocks(unit, false);
  SetElementCount(kCountUnits, UnitCount() - 1);
  Model().modifiedFlags |= kDataEditFlags;
  if (RebuildUnitIndex() == nullptr) return false;
  RenumberRelationWords(unit, -1);
  AdjustUnitReferences(unit, false);
  RenumberNoteUnits(unit, -1);
  if (DeletionHooks().closeUnitListDialog) DeletionHooks().closeUnitListDialog();
  return true;
}

}  // namespace model
