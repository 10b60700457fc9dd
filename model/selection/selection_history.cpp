/*
 * Keeps the selection histories of the units and blocks windows as flat byte buffers of fixed-size
 * records, newest first. Pushing a state shifts records 0 to 48 down and writes record 0, while
 * the position remembers which record was recalled. Storing a cursor or header changes a record
 * only if its criteria still equal those of the given state. The overloads without a buffer work
 * on the open window's buffer and the active state, so the loaded flag of the units buffer decides
 * where they write.
 */
#include "model/selection/selection_history.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "model/records/list_cursors.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/selection/number_criteria.h"
#include "model/selection/stored_selection_check.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kHistoryHeaderBytes = kSelectionCriteriaOffset;  // cursor and sort order

// The upper bound is at least 1 because std::clamp needs ordered bounds; with no units the result
// is 1.
int ClampToUnits(int value) { return std::clamp(value, 1, std::max(UnitCount(), 1)); }

std::uint8_t* RecordAt(SelectionHistoryBuffer& history, int n) { return HistoryRecord(history, n).data(); }

// Records first .. last - 1 move down by one, record `last` is overwritten.
void ShiftDown(SelectionHistoryBuffer& history, int first, int last) {
  // Source and target overlap, so this must be memmove. With first equal to last nothing moves.
  std::memmove(RecordAt(history, first + 1), RecordAt(history, first),
               static_cast<std::size_t>(last - first) * kSelectionStateBytes);
}

void MoveRecordToFront(SelectionHistoryBuffer& history, int n) {
  // The record is copied out first because the shift overwrites position n.
  const SelectionStateBytes held = [&] {
    SelectionStateBytes copy{};
    std::copy_n(RecordAt(history, n), kSelectionStateBytes, copy.data());
    return copy;
  }();
  ShiftDown(history, 0, n);
  std::copy(held.begin(), held.end(), RecordAt(history, 0));
}

// Appends the used criteria of `from` after the used slots of `to`, the
// first one with `joiner`; what does not fit is dropped.
void AppendCriteria(std::uint8_t* to, const std::uint8_t* from, std::uint8_t joiner) {
  int slot = CountCriteria(to);
  std::uint32_t mask = NegationMask(to);
  // With three slots used in `to` and four in `from`, the first two go to slots 3 and 4 and the
  // other two are dropped. Each negation bit moves with its criterion to the new slot number.
  for (int s = 0; s < CountCriteria(from) && slot < kCriterionSlots; ++s, ++slot) {
    to[kCriterionCodesOffset + slot] = static_cast<std::uint8_t>(CriterionCode(from, s));
    SetCriterionValue(to, slot, CriterionValue(from, s));
    to[kCriterionJoinersOffset + slot] = s == 0 ? joiner : static_cast<std::uint8_t>(CriterionJoiner(from, s));
    if (IsCriterionNegated(from, s)) mask |= 1u << slot;
  }
  services::WriteU32(to + kNegationMaskOffset, mask);
}

}  // namespace

SelectionHistoryBuffer& UnitHistory() {
  static SelectionHistoryBuffer history(kUnitHistoryRecordCount, kCountUnits);
  return history;
}

SelectionHistoryBuffer& BlockHistory() {
  static SelectionHistoryBuffer history(kBlockHistoryRecordCount, kCountBlocks);
  return history;
}

SelectionHistoryBuffer& OpenHistory() { return UnitHistory().loaded ? UnitHistory() : BlockHistory(); }

std::span<std::uint8_t, kSelectionStateBytes> HistoryRecord(SelectionHistoryBuffer& history, int n) {
  assert(n >= 0 && n < history.RecordCount());
  return std::span<std::uint8_t, kSelectionStateBytes>(
      history.records.data() + static_cast<std::size_t>(n) * kSelectionStateBytes, kSelectionStateBytes);
}

std::span<std::uint8_t, kSelectionStateBytes> UnitHistoryRecord(int n) { return HistoryRecord(UnitHistory(), n); }

void ClampUnitHistory() {
  for (int n = 0; n < kUnitHistoryRecordCount; ++n) {
    std::uint8_t* record = UnitHistoryRecord(n).data();
    CheckStoredUnitSelection(record);
    SetSelectionCursor(record, ClampToUnits(SelectionCursor(record)));
  }
}

void CheckBlockHistory() {
  for (int n = 0; n < kBlockHistoryRecordCount; ++n) CheckStoredBlockSelection(HistoryRecord(BlockHistory(), n).data());
}

void AdjustUnitHistory(int n, bool inserted) {
  for (int r = 0; r < kUnitHistoryRecordCount; ++r) {
    std::uint8_t* record = UnitHistoryRecord(r).data();
    AdjustNumberCriteria(record, n, kNumberListUnits, inserted);
    const int cursor = SelectionCursor(record);
    // After unit 7 is deleted, a cursor of 9 becomes 8 and a cursor of 7 becomes 6; after an
    // insertion at 7, a cursor of 7 becomes 8. Deleting unit 1 can leave 0, which the clamp below
    // raises to 1.
    if (cursor >= n) SetSelectionCursor(record, cursor + (inserted ? 1 : -1));
    SetSelectionCursor(record, ClampToUnits(SelectionCursor(record)));
  }
}

void PushSelectionHistory(SelectionHistoryBuffer& h, const std::uint8_t* state) {
  // Equal criteria leave both the records and the position as they are, even if the cursor or sort
  // order differs.
  if (SameCriteria(state, RecordAt(h, 0))) return;
  // With position 3, record 3 goes to the front and records 0 to 2 move to 1 to 3. The push then
  // puts the recalled selection in record 1, where CombineWithPreviousSelection looks for the
  // previous one.
  if (h.position >= 1 && h.position < kHistoryLength) MoveRecordToFront(h, h.position);
  ShiftDown(h, 0, kHistoryLength - 1);
  std::copy_n(state, kSelectionStateBytes, RecordAt(h, 0));
  h.position = 0;
}

void PushSelectionHistory() { PushSelectionHistory(OpenHistory(), ActiveSelectionState().data()); }

void StoreCursorInHistory(SelectionHistoryBuffer& h, const std::uint8_t* state, int cursor) {
  // The clamp keeps the index within the history, away from the spare and the saved selections to
  // place.
  std::uint8_t* record = RecordAt(h, std::clamp(h.position, 0, kHistoryLength - 1));
  if (SameCriteria(state, record)) SetSelectionCursor(record, cursor);
}

void StoreCursorInHistory(int cursor) { StoreCursorInHistory(OpenHistory(), ActiveSelectionState().data(), cursor); }

void StoreCursorInHistory() { StoreCursorInHistory(ListCursorOf(kCountUnits) + 1); }

void StoreListHeaderInHistory(SelectionHistoryBuffer& h, const std::uint8_t* state) {
  std::uint8_t* record = RecordAt(h, 0);
  if (SameCriteria(state, record)) std::copy_n(state, kHistoryHeaderBytes, record);
}

void StoreListHeaderInHistory() { StoreListHeaderInHistory(OpenHistory(), ActiveSelectionState().data()); }

bool CombineWithPreviousSelection(SelectionHistoryBuffer& h, std::uint8_t* state, int commandId, int cursor) {
  if (!HasCriteria(RecordAt(h, 1))) return false;
  Model().modifiedFlags |= kSelectionChangedFlags;
  // This must come before the copy below: it compares `state` with the record at the position, and
  // the copy replaces those criteria.
  StoreCursorInHistory(h, state, cursor);
  std::copy_n(RecordAt(h, 1), kSelectionStateBytes, state);
  AppendCriteria(state, RecordAt(h, 0), commandId == kCombineWithOrCommand ? kJoinOr : kJoinAnd);
  return true;
}

bool CombineWithPreviousSelection(int commandId, int cursor) {
  return CombineWithPreviousSelection(OpenHistory(), ActiveSelectionState().data(), commandId, cursor);
}

SelectionStateBytes RemoveHistoryRow(SelectionHistoryBuffer& history, int first, int count, int row) {
  assert(row >= 0 && row < count);
  SelectionStateBytes removed{};
  std::copy_n(RecordAt(history, first + row), kSelectionStateBytes, removed.data());
  // For first 51, count 16 and row 3, records 55 to 66 move to 54 to 65 and record 66 takes the
  // spare. Removing the last row moves zero bytes.
  std::memmove(RecordAt(history, first + row), RecordAt(history, first + row + 1),
               static_cast<std::size_t>(count - row - 1) * kSelectionStateBytes);
  std::copy_n(RecordAt(history, kSpareHistoryRecord), kSelectionStateBytes, RecordAt(history, first + count - 1));
  return removed;
}

void InsertHistoryRow(SelectionHistoryBuffer& history, int first, int count, int row, const std::uint8_t* state) {
  assert(row >= 0 && row < count);
  // Record first + count - 1 is overwritten, so the shift never reaches beyond the list. At the
  // last row nothing shifts and that record is simply replaced.
  ShiftDown(history, first + row, first + count - 1);
  std::copy_n(state, kSelectionStateBytes, RecordAt(history, first + row));
}

void KeepSavedSelectionToPlace(const std::uint8_t* state) {
  InsertHistoryRow(UnitHistory(), kFirstSavedToPlaceRecord, kSavedToPlaceCount, 0, state);
}

int AddShiftCriterion(std::uint8_t* state, bool afternoon) {
  constexpr int kShiftCriterionCode = 11;
  const int used = CountCriteria(state);
  int slot = used;
  // This test precedes the full check so that a shift criterion in the fifth slot can still be
  // replaced when all slots are used.
  if (used > 0 && CriterionCode(state, used - 1) == kShiftCriterionCode) {
    slot = used - 1;
  } else if (used >= kCriterionSlots) {
    return 0;
  }
  state[kCriterionCodesOffset + slot] = kShiftCriterionCode;
  SetCriterionValue(state, slot, afternoon ? 1 : 0);
  state[kCriterionJoinersOffset + slot] = kJoinAnd;
  // The slot's bit is cleared because a negation set for the criterion it held before would
  // otherwise apply to the new one.
  services::WriteU32(state + kNegationMaskOffset, NegationMask(state) & ~(1u << slot));
  Model().modifiedFlags |= kSelectionChangedFlags;
  return 1;
}

}  // namespace model
