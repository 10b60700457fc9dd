#pragma once
// The order of the elements of a kind by its sort keys (up to eight field
// codes of the model header, each ascending or descending), the comparison
// of two elements under them, the runs of equal elements, and the
// case-insensitive comparison of texts that sorting and the duplicate
// checks share.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/records/element_totals.h"

namespace model {

constexpr int kMaxSortKeys = 8;
constexpr int kNoSortKey = 255;
constexpr int kNotSortedBit = 0x80;  // option byte of the kind: order kept by hand

// The kind's sort settings in the model header.
int SortOptionByte(int kind);
int SortKey(int kind, int k);
void SetSortKeys(int kind, std::initializer_list<int> keys, int descendingBits = 0);

// Sorts the kind's ElementOrder by its keys (binary insertion: equal
// elements keep the order of their numbers; element 0 of rooms and teachers
// stays first). 1 when a position changed; 0 also when the kind is not
// sorted or no memory was available.
int BuildSortedElementOrder(int kind);
// The kind's elements in the order of the first keyCount keys, by binary
// insertion (count + 4 entries); false without memory.
bool SortElementsByKeys(int kind, int keyCount, std::vector<int>& entries);
// < 0 when a sorts before b, > 0 after, 0 equal under the first keyCount keys.
int CompareElementsByKeys(int kind, int a, int b, int keyCount);
// The display position of the last element from the current one, in the
// step's direction, equal to it under all keys.
int FindEqualOrderRunEnd(int step);

// Case-insensitive dictionary comparison of the first `length` characters
// (at most 269) of two cp1252 texts.
int CompareTextNoCase(const char* a, const char* b, int length);
// 1 when two five-character abbreviations match after upper-casing; not
// strict, positions where both hold blanks or digits count as equal.
int SameAbbreviation(const char* a, const char* b, int strict);
// Cells of the week whose mark is `mark`, over the cell set (0 all, bit 0
// "Búsq1", else bit 1 "Búsq2").
int CountCellsWithMark(const std::uint8_t* grid, int mark, int cellSet);

// The totals the sort keys compare (see the key colours for the sort
// totals); false when none can be had (no units, no blocks).
bool SortKeyTotals(int kind, int element, ElementTotals* totals);
// Fills the sort totals of the kind (count + 2 records).
void BuildSortTotals(int kind);

}  // namespace model
