#pragma once
// The order of a list of blocks (kind 4) or units (kind 6) under the sort
// order of a selection state: eight keys, each with its priority and
// direction, the element that stands for a block or unit in the element
// keys, and where the units marked invalid go.
#include <cstdint>
#include <span>

namespace model {

constexpr int kSortBlockList = 4;
constexpr int kSortUnitList = 6;

// Negative when item a sorts before b, positive after, 0 when a == b or
// either is not a number of its kind.
int CompareBySortSpec(int a, int b, int kind, const std::uint8_t* state);

// The first position of the sorted list whose item does not sort before
// the item (0 for an empty list), compared under the state.
int FindInSelectionList(int kind, int item, std::span<const std::uint16_t> list, const std::uint8_t* state);

// The key kind of the given priority among kinds 0-6; 7 when none has it.
int KeyAtPriority(const std::uint8_t* keys, int priority);

// While a list is rebuilt: what each item brings to its comparisons is
// read once and kept until the end, for the kind and the state given (the
// state must not change meanwhile).
void BeginSortKeyCache(int kind, const std::uint8_t* state);
void EndSortKeyCache();

// Display positions of the elements of the four kinds, so that the element
// keys compare without a search per comparison; freed by the selection's
// buffers. Without them the positions are searched.
void BuildElementPositionTables();
void FreeElementPositionTables();

}  // namespace model
