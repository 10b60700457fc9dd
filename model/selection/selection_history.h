#pragma once
// The units window's selection buffer: 67 selection states that live from
// the window's opening to its closing. Records 0 to 49 are the history of
// the selections built (record 0 the latest), record 50 a spare record read
// with the buffer and never written back, records 51 to 66 the last
// selections to place. The settings file keeps the buffer between runs
// (files/ reads and writes its bytes).
#include <array>
#include <cstdint>
#include <span>

#include "model/selection/selection_records.h"

namespace model {

constexpr int kUnitHistoryRecordCount = 67;
constexpr int kHistoryLength = 50;          // records 0..49
constexpr int kSpareHistoryRecord = 50;
constexpr int kFirstSavedToPlaceRecord = 51;  // records 51..66
constexpr int kSavedToPlaceCount = 16;
constexpr int kUnitHistoryBytes = kUnitHistoryRecordCount * kSelectionStateBytes;
static_assert(kUnitHistoryBytes == 3484);
static_assert(kFirstSavedToPlaceRecord + kSavedToPlaceCount == kUnitHistoryRecordCount);

struct UnitSelectionHistory {
  std::array<std::uint8_t, kUnitHistoryBytes> records{};
  int position = 0;     // the record the active state was last recalled from
  bool loaded = false;  // while the units window holds the buffer
};
UnitSelectionHistory& UnitHistory();
std::span<std::uint8_t, kSelectionStateBytes> UnitHistoryRecord(int n);

// Brings every record of a freshly read buffer into the loaded data's
// ranges: element criteria within their kind, period criteria within the
// day, unit numbers and cursors within 1 .. units.
void ClampUnitHistory();
// Unit n was deleted or inserted: the unit-number criteria (codes 15, 16,
// 18) and the record cursors from n on follow it, then stay within 1 .. units.
void AdjustUnitHistory(int n, bool inserted);

// Pushes the active state as record 0 when its criteria differ from record
// 0's (a recalled record moves to the front first); the position becomes 0.
void PushSelectionHistory();
// The current unit (plus 1) becomes the cursor of the record at the history
// position when that record holds the active criteria.
void StoreCursorInHistory();
// The active cursor and sort order go into record 0 when it holds the
// active criteria.
void StoreListHeaderInHistory();

}  // namespace model
