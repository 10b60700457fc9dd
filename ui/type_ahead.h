#pragma once
// Type-ahead over the elements of a kind: the next element in display order
// whose abbreviation begins with the typed character (upper-cased in code
// page 1252), from the one after the current position, wrapping.

#include <functional>
#include <vector>

namespace ui {

// The position found, -1 when no other element begins with the character.
int NextElementByInitial(int kind, int currentPosition, int codePoint);

// Whether the element's abbreviation begins with the character (both
// upper-cased in code page 1252).
bool ElementStartsWith(int kind, int element, int codePoint);

// Type-ahead over the rows of a list of blocks or units, each row a line of
// cells. A cell of an element kind (0 to 3) holds its element; a cell of
// the day column (kind 4) holds its day digit as a character.
struct ListCellItem {
  int kind = -1;
  int value = 0;
};
struct ListCellPosition {
  int row = -1;
  int column = -1;
};
using ListRowCells = std::function<std::vector<ListCellItem>(int row)>;
// From the cursor's cell, wrapping round the rows (at most count + 1 of
// them): forwards the first later cell of the kind that begins with the
// character (the day column: whose digit is the character), backwards the
// last earlier one. Row -1 when none does.
// From the cell (row, column), the first matching column after it in that
// row or any matching column of a later row, up to the last of the count
// rows (backwards: the last one before it, or of an earlier row). Each row's
// matching columns come ascending. Row -1 when none.
ListCellPosition SearchListRows(int row, int column, bool backwards, int rowCount,
                                const std::function<std::vector<int>(int row)>& columnsOfRow);
ListCellPosition TypeAheadInList(int codePoint, int kind, bool backwards, int rowCount, ListCellPosition cursor,
                                 const ListRowCells& cellsOfRow);

}  // namespace ui
