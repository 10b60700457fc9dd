#include "model/lists/block_append.h"

#include <cstdint>
#include <span>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_editing.h"
#include "model/lists/unit_entry.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/subject_format.h"
#include "model/records/table_registry.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kMaxBlocks = 32000;
constexpr int kStrTooManyBlocks = 139;  // "Demasiados bloques"
constexpr int kMaxUnits = 32000;
constexpr int kStrTooManyUnits = 167;   // "Demasiadas unidades"
constexpr int kTaughtSubject = 0x2000;  // subject word: a teacher is given

// Where a list's end word lies: the offset after its last record.
int EndOffset(const std::vector<std::int32_t>& offsets, int count) {
  return static_cast<std::size_t>(count) + 1 < offsets.size() ? offsets[static_cast<std::size_t>(count) + 1] : 0;
}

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

int AppendBlockRecord(std::span<const int> record) {
  std::vector<int> words(record.begin(), record.end());
  words.push_back(kEndWord);  // the list's end
  if (BlockCount() > kMaxBlocks) {
    services::ShowErrorById(kStrTooManyBlocks);
    return 0;
  }
  if (BuildBlockOffsets() == nullptr) return 0;
  const int count = BlockCount();
  const int at = EndOffset(OffsetTables().blockRecords, count);
  const int secondAt = EndOffset(OffsetTables().blockSeconds, count);
  const int bytes = at + kWordBytes * static_cast<int>(words.size());
  std::uint8_t* blocks = GrowTable(kBlockTable, bytes, 0);
  if (blocks == nullptr) return 0;
  std::uint8_t* seconds = GrowTable(kBlockSecondTable, secondAt + kWordBytes, 0);
  if (seconds == nullptr) return 0;
  for (std::size_t i = 0; i < words.size(); ++i) services::WriteU16(blocks + at + kWordBytes * i, words[i]);
  services::WriteU16(seconds + secondAt, 0);
  SetElementCount(kCountBlocks, count + 1);
  MarkDataModified();
  BuildBlockOffsets();
  return 1;
}

int AddUnitForSubject(int subject, int teacher, int group) {
  if (UnitCount() >= kMaxUnits) {
    services::ShowErrorById(kStrTooManyUnits);
    return 0;
  }
  if (AppendUnit(OneClassRecord(kNotPlaced, subject, teacher, group)) == 0) return 0;
  MarkDataModified();
  return 1;
}

}  // namespace model
