#pragma once
// Where the selection states live and how their fields are read: the active
// state (whichever of the blocks or units windows is open works on it), the
// second state of the older pair of list windows, the states parked in the
// model's header, the invalid-units view, the list of selected numbers and
// the totals gathered while it is built. The 52-byte layout itself is in
// model/records/selection_state.h.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/records/selection_state.h"

namespace model {

constexpr int kSelectionStateBytes = 52;
constexpr int kSortSpecOffset = kSelectionSortOffset;  // options, then 8 key bytes
constexpr int kSortSpecSize = 12;
constexpr int kSortSpecKeysOffset = kSortSpecOffset + 4;
constexpr int kSortKeyCount = 8;
constexpr int kSortKeyPriorityBits = 0x07;
constexpr int kSortKeyDescending = 0x80;
constexpr int kSortMixedValueOption = 0x100;  // options bit 8: "Valor de mixta"
static_assert(kSortSpecOffset + kSortSpecSize == kSelectionCriteriaOffset);
static_assert(kSelectionCriteriaOffset + kSelectionCriteriaSize == kSelectionStateBytes);
static_assert(kNegationMaskOffset == kSelectionCriteriaOffset);
static_assert(kCriterionValuesOffset == kNegationMaskOffset + 4);
static_assert(kCriterionCodesOffset == kCriterionValuesOffset + 4 * kCriterionSlots);
static_assert(kCriterionJoinersOffset == kCriterionCodesOffset + kCriterionSlots + 1);
static_assert(kCriterionJoinersOffset + kCriterionSlots + 1 == kSelectionStateBytes);

using SelectionStateBytes = std::array<std::uint8_t, kSelectionStateBytes>;

// The empty state: cursor 0, natural ascending keys, five empty slots.
SelectionStateBytes EmptySelectionState();

// The program's active state and the second state (not saved with the
// timetable; a new program starts them empty).
std::span<std::uint8_t, kSelectionStateBytes> ActiveSelectionState();
std::span<std::uint8_t, kSelectionStateBytes> SecondSelectionState();
// A state parked in the model's header at one of kSelectionStateOffsets.
std::span<std::uint8_t, kSelectionStateBytes> HeaderSelectionState(int headerOffset);

// Field readers of a 52-byte state.
int SelectionCursor(const std::uint8_t* state);
void SetSelectionCursor(std::uint8_t* state, int cursor);
std::uint32_t SortOptions(const std::uint8_t* state);
int SortKeyByte(const std::uint8_t* state, int key);
std::uint32_t NegationMask(const std::uint8_t* state);
int CriterionCode(const std::uint8_t* state, int slot);
std::int32_t CriterionValue(const std::uint8_t* state, int slot);
void SetCriterionValue(std::uint8_t* state, int slot, std::int32_t value);
int CriterionJoiner(const std::uint8_t* state, int slot);
bool IsCriterionNegated(const std::uint8_t* state, int slot);
// The slots in use: those before the first empty code (at most five).
int CountCriteria(const std::uint8_t* state);
// "Quitar condición": the last slot in use becomes empty; false when the
// state has no criterion.
bool DropLastCriterion(std::uint8_t* state);
// "Negar condición": the whole-negation bit flips; false (nothing changed)
// when the state has no criterion.
bool ToggleWholeNegation(std::uint8_t* state);

// The invalid-units view of the units window (ProgramPreferences byte 153):
// 0 left out, 1 sorted with the rest, 2 first, 3 last.
constexpr int kInvalidUnitsViewPreference = 153;
enum InvalidUnitsView : int { kInvalidUnitsHidden = 0, kInvalidUnitsSorted = 1, kInvalidUnitsFirst = 2, kInvalidUnitsLast = 3 };
int InvalidUnitsViewSetting();

// The units list's view state in the header: first visible column and row,
// cursor row and column relative to them.
struct ListViewState {
  int firstColumn = 0;
  int firstRow = 0;
  int cursorRow = 0;
  int cursorColumn = 0;
};
ListViewState UnitsListViewState();
void SetUnitsListViewState(const ListViewState& view);
// The same four values parked at a header offset (kBlocksListStateOffset
// for the blocks list, kUnitsListStateOffset for the units list).
ListViewState ParkedListViewState(int headerOffset);
void SetParkedListViewState(int headerOffset, const ListViewState& view);

// Copies the active criteria into the parked units state; the units list's
// view state is kept in the header already.
void ParkUnitSelectionState();
// Puts the selection to place's cursor and sort order into the active state
// (what a run's choice of units compares its ">=" and "<=" criteria under).
void AdoptPlacingSortState();

// The numbers that met the criteria, in sort order.
struct SelectionList {
  std::vector<std::uint16_t> items;
  int count = 0;
};

// The totals of the last rebuild of the units list, or of the blocks list.
struct SelectionTotals {
  std::int32_t entries = 0;   // units: the entries of the valid units
  std::int32_t valid = 0;
  std::int32_t invalid = 0;
  std::int32_t weighted = 0;
  std::int32_t units = 0;
  // Blocks: the class hours of every entry (ClassHours), the hours the
  // blocks take in the week (BlockHours), and those that made each block
  // meet the criteria (MatchedClassHours, MatchedBlockHours).
  std::int32_t classHours = 0;
  std::int32_t blockHours = 0;
  std::int32_t matchedClassHours = 0;
  std::int32_t matchedBlockHours = 0;
  std::array<std::int32_t, 8> hourTypes{};  // per hour type 1-8
  std::array<std::int32_t, 8> chains{};     // units: chain sizes; blocks: sessions of length 1-6, 7 or more
  std::array<std::int16_t, 3> shiftClasses{};  // morning, afternoon, both or neither
  std::int32_t listWidth = 0;               // the longest record's bytes, at most kListWidthCap
};
constexpr int kListWidthCap = 2048;

}  // namespace model
