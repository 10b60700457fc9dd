#include "model/selection/selection_history.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "model/records/element_kind.h"
#include "model/records/list_cursors.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/selection/number_criteria.h"
#include "model/selection/unit_criteria.h"

namespace model {
namespace {

constexpr int kHistoryLastKindCode = 3;
constexpr int kHistoryPeriodCode = 25;
constexpr int kHistoryCodeAtLeast = 15;
constexpr int kHistoryCodeAtMost = 16;
constexpr int kHistoryCodeLinked = 18;
constexpr int kHistoryHeaderBytes = kSelectionCriteriaOffset;  // cursor and sort order

bool NamesUnit(int code) { return code == kHistoryCodeAtLeast || code == kHistoryCodeAtMost || code == kHistoryCodeLinked; }

int ClampToUnits(int value) { return std::clamp(value, 1, std::max(UnitCount(), 1)); }

void ClampRecord(std::uint8_t* record) {
  for (int slot = 0; slot < UsedCriterionSlots(record); ++slot) {
    const int code = CriterionCode(record, slot);
    const std::int32_t value = CriterionValue(record, slot);
    if (code <= kHistoryLastKindCode) {
      SetCriterionValue(record, slot,
                        static_cast<std::int32_t>(ClampElementCriterionValue(code, static_cast<std::uint32_t>(value))));
    } else if (code == kHistoryPeriodCode) {
      SetCriterionValue(record, slot, std::min(value, PeriodsPerDay()));
    } else if (NamesUnit(code)) {
      SetCriterionValue(record, slot, ClampToUnits(value));
    }
  }
  SetSelectionCursor(record, ClampToUnits(SelectionCursor(record)));
}

void MoveRecordToFront(int n) {
  std::array<std::uint8_t, kSelectionStateBytes> held{};
  std::copy_n(UnitHistoryRecord(n).data(), kSelectionStateBytes, held.data());
  std::uint8_t* base = UnitHistory().records.data();
  std::memmove(base + kSelectionStateBytes, base, static_cast<std::size_t>(n) * kSelectionStateBytes);
  std::copy(held.begin(), held.end(), base);
}

}  // namespace

UnitSelectionHistory& UnitHistory() {
  static UnitSelectionHistory history;
  return history;
}

std::span<std::uint8_t, kSelectionStateBytes> UnitHistoryRecord(int n) {
  assert(n >= 0 && n < kUnitHistoryRecordCount);
  return std::span<std::uint8_t, kSelectionStateBytes>(
      UnitHistory().records.data() + static_cast<std::size_t>(n) * kSelectionStateBytes, kSelectionStateBytes);
}

void ClampUnitHistory() {
  for (int n = 0; n < kUnitHistoryRecordCount; ++n) ClampRecord(UnitHistoryRecord(n).data());
}

void AdjustUnitHistory(int n, bool inserted) {
  for (int r = 0; r < kUnitHistoryRecordCount; ++r) {
    std::uint8_t* record = UnitHistoryRecord(r).data();
    AdjustNumberCriteria(record, n, kNumberListUnits, inserted);
    const int cursor = SelectionCursor(record);
    if (cursor >= n) SetSelectionCursor(record, cursor + (inserted ? 1 : -1));
    SetSelectionCursor(record, ClampToUnits(SelectionCursor(record)));
  }
}

void PushSelectionHistory() {
  UnitSelectionHistory& h = UnitHistory();
  const std::uint8_t* active = ActiveSelectionState().data();
  if (SameCriteria(active, UnitHistoryRecord(0).data())) return;
  if (h.position >= 1 && h.position < kHistoryLength) MoveRecordToFront(h.position);
  std::uint8_t* base = h.records.data();
  std::memmove(base + kSelectionStateBytes, base, static_cast<std::size_t>(kHistoryLength - 1) * kSelectionStateBytes);
  std::copy_n(active, kSelectionStateBytes, base);
  h.position = 0;
}

void StoreCursorInHistory() {
  const int position = std::clamp(UnitHistory().position, 0, kHistoryLength - 1);
  std::uint8_t* record = UnitHistoryRecord(position).data();
  if (SameCriteria(ActiveSelectionState().data(), record)) SetSelectionCursor(record, ListCursorOf(kCountUnits) + 1);
}

void StoreListHeaderInHistory() {
  std::uint8_t* record = UnitHistoryRecord(0).data();
  const std::uint8_t* active = ActiveSelectionState().data();
  if (SameCriteria(active, record)) std::copy_n(active, kHistoryHeaderBytes, record);
}

}  // namespace model
