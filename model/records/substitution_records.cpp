/*
 * Keeps the substitution records contiguous while they are inserted and deleted, and keeps record
 * numbers stored elsewhere pointing at the same records. A record's size follows from the period
 * count in the substitution header, so addresses are worked out anew on each access. Insertion and
 * deletion shift the table, then store the new count, then renumber the parked selection states
 * and the open list's state, which are clamped against that count. The list of substitute subjects
 * lives in a second table with its own word count in the same header.
 */
#include "model/records/substitution_records.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/selection_state.h"
#include "model/records/table_registry.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr int kStrTooManySubstitutions = 4601;
// The growth unit of this slot is 0, so GrowTable adds no spare room itself; the room for 20
// further records is asked for here.
constexpr int kSpareRecords = 20;
constexpr int kSortKeysUsed = 5;
constexpr int kPriorityBits = 0x07;
constexpr int kExclusiveOrder = 6;
constexpr int kFirstSelectionCode = 32;
constexpr int kLastSelectionCode = 37;
constexpr int kLastFaultCode = 18;

// The 64-bit result makes products of record number and size 64-bit as well, so they cannot
// overflow an int.
std::int64_t RecordBytes() { return SubstitutionRecordSize(SubstitutionPeriods()); }

void SetCount(int count) { services::WriteI32(SubstitutionHeaderBytes() + kSubstitutionRecordCountOffset, count); }

std::uint8_t* ParkedState(std::uint8_t* header, int offset) { return header + offset; }

// The record-number values of the criteria of codes 9 and 10 in one state
// follow record `from`'s insertion (delta 1) or deletion (delta -1), then are
// clamped to 1..count.
void AdjustRecordCriteria(std::uint8_t* state, int from, int delta, int count) {
  for (int i = 0; i < kCriterionSlots; ++i) {
    const int code = state[kCriterionCodesOffset + i];
    // Criteria fill the slots from the front, so the first empty one ends the scan.
    if (code == kNoCriterion) break;
    if (code != kCriterionFromRecord && code != kCriterionUpToRecord) continue;
    std::uint8_t* value = state + kCriterionValuesOffset + 4 * i;
    const NumberComparison comparison = code == kCriterionFromRecord ? NumberComparison::AtLeast : NumberComparison::AtMost;
    const int v = RenumberedCriterionValue(services::ReadI32(value), comparison, from, delta > 0);
    // The upper bound is at least 1, so a table that has just become empty leaves the value 1
    // rather than an inverted clamp range.
    services::WriteI32(value, std::clamp(v, 1, std::max(count, 1)));
  }
}

// Call this after the new count is stored, because the criteria are clamped to the count read
// here. With from 4, an insertion turns a parked cursor of 4 into 5 and leaves 3 alone; a deletion
// turns 4 into 0, meaning its record is gone, and 5 into 4.
void AdjustRecordReferences(int from, int delta) {
  std::uint8_t* header = SubstitutionHeaderBytes();
  std::uint8_t* saved = ParkedState(header, kSubstitutionSavedStateOffset);
  const int parked = services::ReadI32(saved + kSelectionCursorOffset);
  if (delta > 0 && parked >= from) services::WriteI32(saved + kSelectionCursorOffset, parked + delta);
  if (delta < 0 && parked == from) services::WriteI32(saved + kSelectionCursorOffset, 0);
  if (delta < 0 && parked > from) services::WriteI32(saved + kSelectionCursorOffset, parked + delta);
  const int count = SubstitutionCount();
  for (int offset : {kSubstitutionActiveStateOffset, kSubstitutionSavedStateOffset}) {
    AdjustRecordCriteria(ParkedState(header, offset), from, delta, count);
  }
  // The selection of a list that is open is separate from the two parked states and needs the same
  // renumbering.
  if (std::uint8_t* open = OpenListSelection(kOpenListSubstitutions)) AdjustRecordCriteria(open, from, delta, count);
}

bool IsKnownCriterionCode(int code) {
  return (code >= 0 && code <= kLastFaultCode && code != 6) || (code >= kFirstSelectionCode && code <= kLastSelectionCode);
}

void RepairParkedState(std::uint8_t* state) {
  std::uint8_t* keys = state + kSelectionSortKeysOffset;
  // Each of the five keys sets the bit of its priority, so only a permutation of 0..4 gives 0x1F.
  // Priorities 0, 1, 2, 2, 4 give 0x17, and then all the keys are reset, not just the repeated
  // one.
  unsigned seen = 0;
  for (int k = 0; k < kSortKeysUsed; ++k) seen |= 1u << (keys[k] & kPriorityBits);
  if (seen != (1u << kSortKeysUsed) - 1) {
    for (int k = 0; k < kSelectionSortKeyCount; ++k) keys[k] = static_cast<std::uint8_t>(k);
  }
  for (int i = 0; i < kCriterionSlots; ++i) {
    std::uint8_t& code = state[kCriterionCodesOffset + i];
    if (code != kNoCriterion && !IsKnownCriterionCode(code)) code = kNoCriterion;
  }
}

}  // namespace

std::uint8_t* SubstitutionHeaderBytes() { return Model().substitutionHeader.data(); }
int SubstitutionPeriods() { return services::ReadI32(SubstitutionHeaderBytes() + kSubstitutionPeriodsOffset); }
int SubstitutionCount() {
  // A negative stored count reads as 0, so loops and range checks see an empty table.
  return std::max(0, services::ReadI32(SubstitutionHeaderBytes() + kSubstitutionRecordCountOffset));
}

int IsValidSubstitutionNumber(int n) { return n >= 1 && n <= SubstitutionCount() ? 1 : 0; }

Words GetSubstitutionRecord(int n) {
  if (IsValidSubstitutionNumber(n) == 0) return nullptr;
  assert(static_cast<std::int64_t>(n) * RecordBytes() <= TableCapacity(kSubstitutionRecordTable));
  // Numbers start at 1, so record 1 lies at byte 0. The address holds only until the table next
  // grows or the records are shifted.
  return TableData(kSubstitutionRecordTable) + (n - 1) * RecordBytes();
}

int IsTeacherAbsence(int n) {
  const ConstWords r = GetSubstitutionRecord(n);
  return r != nullptr && IsAbsenceRecord(r) ? 1 : 0;
}

int InsertSubstitutionRecord(int position) {
  const int count = SubstitutionCount();
  if (count >= kMaxSubstitutionRecords) {
    services::ShowErrorById(kStrTooManySubstitutions);
    return 0;
  }
  const std::int64_t size = RecordBytes();
  // The table grows only when the records, the new one included, and four more bytes do not fit. A
  // failure returns before anything has been shifted or counted.
  if (TableCapacity(kSubstitutionRecordTable) < (count + 1) * size + 4 &&
      GrowTable(kSubstitutionRecordTable, static_cast<int>((count + 1 + kSpareRecords) * size + 4), 0) == nullptr) {
    return 0;
  }
  if (position < 0 || position > count) position = count;
  // The address is taken after the growth, which may have moved the block.
  std::uint8_t* at = TableData(kSubstitutionRecordTable) + position * size;
  // Source and target overlap, hence memmove. With 5 records and position 2, records 3 to 5 move
  // up one place and the new record is number 3.
  std::memmove(at + size, at, static_cast<std::size_t>((count - position) * size));
  SetCount(count + 1);
  MarkDataModified();
  // position counts the records in front of the new one, so the new number is position + 1.
  AdjustRecordReferences(position + 1, 1);
  return 1;
}

void DeleteSubstitutionRecord(int n) {
  if (IsValidSubstitutionNumber(n) == 0) return;
  const int count = SubstitutionCount();
  const std::int64_t size = RecordBytes();
  std::uint8_t* at = GetSubstitutionRecord(n);
  // With 5 records and n = 2, records 3 to 5 move down one place; deleting the last record moves 0
  // bytes.
  std::memmove(at, at + size, static_cast<std::size_t>((count - n) * size));
  SetCount(count - 1);
  MarkDataModified();
  AdjustRecordReferences(n, -1);
}

void ClearNonFixedSubstitutes(int n) {
  const Words r = GetSubstitutionRecord(n);
  if (r == nullptr || !IsAbsenceRecord(r)) return;
  const int absent = RecordElement(r);
  for (int p = 0; p < SubstitutionPeriods(); ++p) {
    // A word naming the absent teacher is kept even without the fixed flag, since it means that he
    // gives the class himself.
    const int word = PeriodWord(r, p);
    if (!IsFixedSubstitute(word) && SubstituteOf(word) != absent) SetPeriodWord(r, p, 0);
  }
  MarkDataModified();
}

int SubstituteSubjectPairCount() {
  const int words = services::ReadI32(SubstitutionHeaderBytes() + kSubstitutionWordCountOffset);
  // The stored word count is limited to what the table can hold, and an odd last word is dropped:
  // 7 words make 3 pairs.
  return std::clamp(words, 0, TableCapacity(kSubstitutionWordTable) / kWordBytes) / 2;
}

int SubstituteSubjectAt(int pair) { return WordAt(TableData(kSubstitutionWordTable), 2 * pair) & 0xFFF; }
int SubstituteOrderAt(int pair) { return WordAt(TableData(kSubstitutionWordTable), 2 * pair + 1); }

bool SetSubstituteSubjectPairs(const std::uint16_t* words, int pairs) {
  // A pair takes two words, thus four bytes. words must not point into this table, because growing
  // may move the block before the copy.
  std::uint8_t* table = GrowTable(kSubstitutionWordTable, 4 * pairs + 4, 0);
  if (table == nullptr) return false;
  for (int i = 0; i < 2 * pairs; ++i) SetWordAt(table, i, words[i]);
  // The table does not shrink for a shorter list; old words stay behind the new count, where the
  // pair count no longer reaches them.
  services::WriteI32(SubstitutionHeaderBytes() + kSubstitutionWordCountOffset, 2 * pairs);
  MarkDataModified();
  return true;
}

int SubstituteSubjectOrder(int subject) {
  const int pairs = SubstituteSubjectPairCount();
  for (int i = 0; i < pairs; ++i) {
    if (SubstituteSubjectAt(i) == subject) return SubstituteOrderAt(i);
  }
  return -1;
}

void RepairSubstitutionHeader(std::uint8_t* header) {
  RepairParkedState(header + kSubstitutionActiveStateOffset);
  RepairParkedState(header + kSubstitutionSavedStateOffset);
  // The loop starts at 1, so the first option byte keeps its value.
  for (int c = 1; c < kSubstitutionOptionsSize; ++c) {
    std::uint8_t& order = header[kSubstitutionOptionsOffset + c];
    order = static_cast<std::uint8_t>(std::min<int>(order, kExclusiveOrder));
  }
}

void ResetSubstitutionStates(std::uint8_t* header) {
  ResetSelectionState(header + kSubstitutionActiveStateOffset);
  ResetSelectionState(header + kSubstitutionSavedStateOffset);
}

}  // namespace model
