#pragma once
// Where the columns of the printed field table go on the lines of a page:
// each column's box (its field width, at least 5 characters) follows the
// last one after two blanks; a box starts a new line when fewer than 5
// characters are left, or when it does not fit the rest of the line but
// fits a whole one; a box wider than the rest of the line is cut there and
// goes on at the start of the next.
#include <vector>

namespace print {

constexpr int kFieldTableNarrowestBox = 5;

// One piece of a column's box on one line: the characters [offset, offset +
// length) of the box at character x of the line (0 is the first line).
struct FieldTablePiece {
  int column = 0;
  int line = 0;
  int x = 0;
  int offset = 0;
  int length = 0;
};
std::vector<FieldTablePiece> LayOutFieldTable(const std::vector<int>& widths, int charsPerLine);

}  // namespace print
