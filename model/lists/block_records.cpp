#include "model/lists/block_records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/checks/list_checks.h"
#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/lists/generating_blocks.h"
#include "model/lists/offset_tables.h"
#include "model/lists/teacher_class_additions.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/selection_state.h"
#include "model/records/table_registry.h"
#include "model/selection/number_criteria.h"
#include "model/selection/selection_records.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kMaxBlocks = 32000;
constexpr int kStrTooManyBlocks = 139;  // "Demasiados bloques"

// Bytes in use: the block table keeps the list's end word after its last
// record; the second records end with the last one.
int BlockBytesUsed() { return OffsetOf(OffsetTables().blockRecords, BlockCount() + 1) + kWordBytes; }
int SecondBytesUsed() { return OffsetOf(OffsetTables().blockSeconds, BlockCount() + 1); }

// Closes the bytes [from, to) of a table whose first `used` bytes are in use.
void CloseTableGap(int slot, int from, int to, int used) {
  used = std::min(used, TableCapacity(slot));
  to = std::clamp(to, 0, used);
  from = std::clamp(from, 0, to);
  std::uint8_t* data = TableData(slot);
  std::memmove(data + from, data + to, static_cast<std::size_t>(used - to));
  std::memset(data + used - (to - from), 0, static_cast<std::size_t>(to - from));
}

// Opens `bytes` bytes at `at` of a table whose first `used` bytes are in
// use; null when it could not grow.
std::uint8_t* OpenTableGap(int slot, int at, int bytes, int used) {
  std::uint8_t* data = GrowTable(slot, used + bytes, 0);
  if (data == nullptr) return nullptr;
  std::memmove(data + at + bytes, data + at, static_cast<std::size_t>(used - at));
  return data + at;
}

// The block selections of the model's header, and the open blocks window's
// live one, follow the block; the saved one loses a deleted cursor block.
void AdjustHeaderBlockSelections(int block, bool inserted) {
  const auto saved = HeaderSelectionState(kBlockSelection2Offset);
  const int cursor = SelectionCursor(saved.data());
  if (cursor > block || (inserted && cursor == block)) SetSelectionCursor(saved.data(), cursor + (inserted ? 1 : -1));
  if (!inserted && cursor == block) SetSelectionCursor(saved.data(), 0);
  for (int offset : {kBlockSelectionOffset, kBlockSelection2Offset}) {
    AdjustNumberCriteria(HeaderSelectionState(offset).data(), block, kNumberListBlocks, inserted);
  }
  if (std::uint8_t* open = OpenListSelection(kOpenListBlocks)) AdjustNumberCriteria(open, block, kNumberListBlocks, inserted);
}

int Renumbered(int number, int block, bool inserted) {
  if (number < block) return number;
  if (inserted) return number + 1;
  return number == block ? 0 : number - 1;
}

// The block in error follows; the other number of the pair may name a unit
// and only loses a deleted block.
void AdjustErrorPair(int block, bool inserted) {
  const int other = CheckErrorOtherRecord();
  SetCheckErrorRecords(Renumbered(CheckErrorRecord(), block, inserted), !inserted && other == block ? 0 : other);
}

void RenumberEveryReference(int block, bool inserted) {
  RenumberBlockReferences(block, inserted ? 1 : -1);
  AdjustHeaderBlockSelections(block, inserted);
  AdjustErrorPair(block, inserted);
  RenumberGeneratingBlocks(block, inserted ? 1 : -1);
  RenumberTeacherClassBlocks(block, inserted ? 1 : -1);
  MarkDataModified();
}

}  // namespace

void RenumberBlockReferences(int block, int delta) {
  for (int b = 1; b <= BlockCount(); ++b) {
    if (delta != -1 && b == block) continue;
    Words record = BlockSecondRecordAtUnchecked(b);
    const std::uint8_t* end = ListTableEnd(record);
    const int n = SecondRecordCount(BoundedWord(record, end));
    for (int i = 1; i <= n && CanRead(record, end, i + 1); ++i) {
      const int word = WordAt(record, i);
      if ((word & kBlockNumberBits) >= block) {
        SetWordAt(record, i, (word & ~kBlockNumberBits) | (((word & kBlockNumberBits) + delta) & kBlockNumberBits));
      }
    }
  }
  MarkDataModified();
}

int InsertBlockRecord(int at, std::span<const int> record) {
  const int count = BlockCount();
  if (at < 1 || at > count + 1 || record.empty()) return 0;
  if (count >= kMaxBlocks) {
    services::ShowErrorById(kStrTooManyBlocks);
    return 0;
  }
  if (BuildBlockOffsets() == nullptr) return 0;
  const int recordAt = OffsetOf(OffsetTables().blockRecords, at);
  const int secondAt = OffsetOf(OffsetTables().blockSeconds, at);
  const int bytes = kWordBytes * static_cast<int>(record.size());
  // Both tables grow before either changes, so a failure leaves the list whole.
  if (GrowTable(kBlockTable, BlockBytesUsed() + bytes, 0) == nullptr ||
      GrowTable(kBlockSecondTable, SecondBytesUsed() + kWordBytes, 0) == nullptr) {
    return 0;
  }
  std::uint8_t* words = OpenTableGap(kBlockTable, recordAt, bytes, BlockBytesUsed());
  for (std::size_t i = 0; i < record.size(); ++i) services::WriteU16(words + kWordBytes * i, record[i]);
  services::WriteU16(OpenTableGap(kBlockSecondTable, secondAt, kWordBytes, SecondBytesUsed()), 0);
  SetElementCount(kCountBlocks, count + 1);
  if (BuildBlockOffsets() == nullptr) return 0;
  RenumberEveryReference(at, true);
  return 1;
}

int RemoveBlockRecord(int block) {
  if (!IsValidBlock(block)) return 1;
  if (BuildBlockOffsets() == nullptr) return 0;
  const ListOffsetTables& t = OffsetTables();
  CloseTableGap(kBlockTable, OffsetOf(t.blockRecords, block), OffsetOf(t.blockRecords, block + 1), BlockBytesUsed());
  CloseTableGap(kBlockSecondTable, OffsetOf(t.blockSeconds, block), OffsetOf(t.blockSeconds, block + 1), SecondBytesUsed());
  SetElementCount(kCountBlocks, BlockCount() - 1);
  MarkDataModified();
  if (BuildBlockOffsets() == nullptr) return 0;
  RenumberEveryReference(block, false);
  return 1;
}

}  // namespace model
