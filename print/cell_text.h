#pragma once
// The items of an element inside a printed timetable cell: each item as wide
// as its kind's width in the timetable print options, going on to the next
// line of the cell when it does not fit the rest of the line, drawn only
// inside the window of lines the cell row shows on this page.
#include <array>

namespace print {

// The cell row being laid out (printer pixels, lines of the cell).
struct CellTextLayout {
  int gridLeft = 0;                 // left of the grid's first column
  int columnWidth = 0;              // pixels per column
  int cellWidth = 0;                // characters per cell
  int rowTop = 0;                   // top of the row's first shown line
  int windowStart = -1;             // lines drawn: above the start ...
  int windowEnd = 0;                // ... and below the end
  int line = 0;                     // the current line of the cell
  int lines = 0;                    // the largest line count met
  std::array<int, 4> itemWidths{};  // characters of each element kind's items
};

// One item of a kind (0-3 the element kinds, 4-7 their display numbers) of
// the element at the offset (characters) of the cell in the column; with a
// number, a group item shows its level label and a subject item the
// optional-subject label and the number. Returns the offset of the next
// item.
int DrawCellElementText(CellTextLayout& cell, int column, int itemKind, int element, int offset, int number);

}  // namespace print
