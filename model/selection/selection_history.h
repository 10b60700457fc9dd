#pragma once
// The selection buffers of the two list windows: selection states that live
// from the window's opening to its closing. Records 0 to 49 are the history
// of the selections built (record 0 the latest), record 50 a spare record
// read with the buffer and never written back; the units' buffer goes on
// with records 51 to 66, the last selections to place. The settings file
// keeps both buffers between runs (files/ reads and writes their bytes).
// Only one list window is open at a time: the open buffer is the one whose
// window loaded it.
#include <cstdint>
#include <span>
#include <vector>

#include "model/selection/selection_records.h"

namespace model {

constexpr int kBlockHistoryRecordCount = 51;
constexpr int kUnitHistoryRecordCount = 67;
constexpr int kHistoryLength = 50;          // records 0..49
constexpr int kSpareHistoryRecord = 50;
constexpr int kFirstSavedToPlaceRecord = 51;  // records 51..66
constexpr int kSavedToPlaceCount = 16;
constexpr int kBlockHistoryBytes = kBlockHistoryRecordCount * kSelectionStateBytes;
constexpr int kUnitHistoryBytes = kUnitHistoryRecordCount * kSelectionStateBytes;
static_assert(kBlockHistoryBytes == 2652);
static_assert(kUnitHistoryBytes == 3484);
static_assert(kFirstSavedToPlaceRecord + kSavedToPlaceCount == kUnitHistoryRecordCount);

// "Disyunción con la anterior" and "Conjunción con la anterior".
constexpr int kCombineWithOrCommand = 1976;
constexpr int kCombineWithAndCommand = 1977;
// ModifiedFlags bits 1 and 2: the criteria changed.
constexpr int kSelectionChangedFlags = 6;

struct SelectionHistoryBuffer {
  explicit SelectionHistoryBuffer(int recordCount, int listKind)
      : records(static_cast<std::size_t>(recordCount) * kSelectionStateBytes), kind(listKind) {}
  std::vector<std::uint8_t> records;
  int kind;             // 4 blocks, 6 units
  int position = 0;     // the record the active state was last recalled from
  bool loaded = false;  // while its window holds the buffer
  int RecordCount() const { return static_cast<int>(records.size()) / kSelectionStateBytes; }
};
SelectionHistoryBuffer& UnitHistory();
SelectionHistoryBuffer& BlockHistory();
// The buffer of the open list window: the units' while it is loaded, else
// the blocks'.
SelectionHistoryBuffer& OpenHistory();
std::span<std::uint8_t, kSelectionStateBytes> HistoryRecord(SelectionHistoryBuffer& history, int n);
std::span<std::uint8_t, kSelectionStateBytes> UnitHistoryRecord(int n);

// Brings every record of a freshly read units buffer into the loaded data's
// ranges (CheckStoredUnitSelection, then the cursors within 1 .. units).
void ClampUnitHistory();
// The same for a freshly read blocks buffer (CheckStoredBlockSelection).
void CheckBlockHistory();
// Unit n was deleted or inserted: the unit-number criteria (codes 15, 16,
// 18) and the record cursors from n on follow it, then stay within 1 .. units.
void AdjustUnitHistory(int n, bool inserted);

// "Y tarde" (afternoon) and "Y mañana": criterion 11 "Tarde: " with value
// 1 or 0, joined by "y" and not negated, takes the place of a last criterion
// 11 or the next free place; the criteria-changed bits are set. 0, with
// nothing changed, when the five places are taken.
int AddShiftCriterion(std::uint8_t* state, bool afternoon);
// Pushes the active state as record 0 of the open buffer when its criteria
// differ from record 0's (a recalled record moves to the front first); the
// position becomes 0.
void PushSelectionHistory();
// The cursor (the current block or unit, counted from 1) becomes the cursor
// of the record at the open buffer's position when that record holds the
// active criteria.
void StoreCursorInHistory(int cursor);
// The same with the units window's current unit.
void StoreCursorInHistory();
// The active cursor and sort order go into record 0 of the open buffer when
// it holds the active criteria.
void StoreListHeaderInHistory();
// "Disyunción/Conjunción con la anterior" (the command id): record 1 of the
// open buffer becomes the active state with the criteria of record 0
// appended (the first joined by "o" or "y", the rest with their own
// joiners, as many as fit in five slots). The cursor goes into the current
// record first. False, with nothing changed, when record 1 is empty. The
// caller rebuilds its list and pushes.
bool CombineWithPreviousSelection(int commandId, int cursor);
// The same four over a given buffer and state (the second lists' own).
void PushSelectionHistory(SelectionHistoryBuffer& history, const std::uint8_t* state);
void StoreCursorInHistory(SelectionHistoryBuffer& history, const std::uint8_t* state, int cursor);
void StoreListHeaderInHistory(SelectionHistoryBuffer& history, const std::uint8_t* state);
bool CombineWithPreviousSelection(SelectionHistoryBuffer& history, std::uint8_t* state, int commandId, int cursor);

// The records first .. first + count - 1 of a buffer as a list the user
// edits: the record at `row` removed (the later ones move up, the last takes
// the spare record 50) and returned; or a removed record put back at `row`
// (the later ones move down, the last falls out).
SelectionStateBytes RemoveHistoryRow(SelectionHistoryBuffer& history, int first, int count, int row);
void InsertHistoryRow(SelectionHistoryBuffer& history, int first, int count, int row, const std::uint8_t* state);
// The old selection to place goes first among the saved selections to
// place of the units buffer (the last falls out).
void KeepSavedSelectionToPlace(const std::uint8_t* state);

}  // namespace model
