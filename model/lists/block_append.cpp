#include "model/lists/block_append.h"

#include <new>
#include <span>
#include <vector>

#include "model/lists/block_records.h"
#include "model/lists/entry_lists.h"
#include "model/lists/offset_tables.h"
#include "model/lists/unit_editing.h"
#include "model/lists/unit_entry.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/subject_format.h"
#include "model/records/table_registry.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kMaxUnits = 32000;
constexpr int kStrTooManyUnits = 167;   // "Demasiadas unidades"
constexpr int kTaughtSubject = 0x2000;  // subject word: a teacher is given
constexpr int kStreamSpareBytes = 18;    // room kept past a unit appended
constexpr int kMapSpareBytes = 64;       // the generating-block map's spare words

// The record of one class: the header word, one entry (no room, the
// subject, the teacher and the group when it is a valid group) and the end
// words of the entry and of the record.
std::vector<int> OneClassRecord(int header, int subject, int teacher, int group) {
  std::vector<int> words = {header, 0, subject | (teacher != 0 ? kTaughtSubject : 0), teacher};
  if (group >= 0 && group < ElementCountOfKind(kGroups)) words.push_back(group);
  words.insert(words.end(), {kEndWord, kEndWord});
  return words;
}

}  // namespace

int AddBlockForSubject(int subject, int teacher, int group) {
  return AppendBlockRecord(OneClassRecord(CountFormatSessions(subject), subject, teacher, group));
}

int AppendBlockRecord(std::span<const int> record) { return InsertBlockRecord(BlockCount() + 1, record); }

int AddUnitForSubject(int subject, int teacher, int group) {
  if (UnitCount() >= kMaxUnits) {
    services::ShowErrorById(kStrTooManyUnits);
    return 0;
  }
  if (AppendUnit(OneClassRecord(kNotPlaced, subject, teacher, group)) == 0) return 0;
  MarkDataModified();
  return 1;
}

int AppendGeneratedUnit(std::span<const int> entries, std::span<const int> relationRecord, int block) {
  const int units = UnitCount();
  if (units >= kMaxUnits) {
    services::ShowErrorById(kStrTooManyUnits);
    return 0;
  }
  // The new unit's offsets are appended to the index: it must hold every
  // unit (it does not after a failed rebuild).
  if (OffsetTables().unitEntries.size() != static_cast<std::size_t>(units) + 2) return 0;
  ListOffsetTables& offsets = Model().offsets;
  const int listAt = offsets.unitEntries[units + 1];  // the end word of the list
  const int recordAt = offsets.unitRelations[units + 1];
  const int listBytes = kWordBytes * static_cast<int>(entries.size());
  const int recordBytes = kWordBytes * static_cast<int>(relationRecord.size());
  if (GrowTable(kUnitTable, listAt + listBytes + kWordBytes + kStreamSpareBytes, 0) == nullptr ||
      GrowTable(kUnitRelationTable, recordAt + recordBytes + kStreamSpareBytes, 0) == nullptr) {
    return 0;
  }
  std::vector<std::uint8_t>& map = Model().generatingBlockMap;
  const std::size_t mapBytes = kWordBytes * (static_cast<std::size_t>(units) + 1) + kMapSpareBytes;
  try {
    if (map.size() < mapBytes) map.resize(mapBytes, 0);
  } catch (const std::bad_alloc&) {
    services::ShowErrorById(services::kStrNoMemory);
    return 0;
  }
  const Words list = TableData(kUnitTable) + listAt;
  for (std::size_t i = 0; i < entries.size(); ++i) SetWordAt(list, static_cast<int>(i), entries[i]);
  SetWordAt(list, static_cast<int>(entries.size()), kEndWord);
  const Words record = TableData(kUnitRelationTable) + recordAt;
  for (std::size_t i = 0; i < relationRecord.size(); ++i) SetWordAt(record, static_cast<int>(i), relationRecord[i]);
  SetWordAt(map.data(), units + 1, block);
  SetElementCount(kCountUnits, units + 1);
  offsets.unitEntries.push_back(listAt + listBytes);
  offsets.unitRelations.push_back(recordAt + recordBytes);
  return units + 1;
}

GeneratedUnitsMark MarkGeneratedUnits() { return {UnitCount(), Model().generatingBlockMap}; }

void DropGeneratedUnits(const GeneratedUnitsMark& mark) {
  if (UnitCount() > mark.units) {
    const int end = OffsetOf(OffsetTables().unitEntries, mark.units + 1);
    SetWordAt(TableData(kUnitTable) + end, 0, kEndWord);
    SetElementCount(kCountUnits, mark.units);
    RebuildUnitIndex();
  }
  Model().generatingBlockMap = mark.generatingBlocks;
}

}  // namespace model
