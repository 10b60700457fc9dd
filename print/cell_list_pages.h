#pragma once
// The printed lists of blocks and units as cells of 6 characters that flow
// left to right and wrap to the second cell of the next line: the cells of
// a unit and the filling of a page from a list of records.
#include <cstddef>
#include <string>
#include <vector>

#include "print/print.h"

namespace print {

// One cell of the list: its text in the colour and font of an element kind
// (-1 plain), and a second text some characters further.
struct ListCell {
  std::string text;  // code page 1252
  int kind = -1;
  std::string second;
  int secondOffset = 0;
};

// The cells of a block: number, common days, incompatible blocks, classes.
std::vector<ListCell> BlockCells(int block, const BlockUnitListOptions& options);
// The cells of a unit: number, cell, chain link and relations, classes.
std::vector<ListCell> UnitCells(int unit, const BlockUnitListOptions& options);

// Where a list stands on its pages.
struct CellListCursor {
  std::size_t position = 0;  // in the list
  std::size_t cell = 0;      // the next cell of the record at the position
};
using CellsOf = std::vector<ListCell> (*)(int, const BlockUnitListOptions&);

// Fills the page from the cursor at the line position: true when the list
// is done; otherwise the cursor stands where the next page goes on.
bool DrawCellListPage(CellListCursor& cursor, const std::vector<int>& records, CellsOf cellsOf,
                      const BlockUnitListOptions& options);

}  // namespace print
