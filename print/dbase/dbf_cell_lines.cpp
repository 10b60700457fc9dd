/*
 * Gathers the texts and items of one cell as separate strings in a vector the caller owns, which
 * has to outlive the object.
 */
#include "print/dbase/dbf_cell_lines.h"

namespace print {

DbfCellLines::DbfCellLines(std::vector<std::string>& lines, const std::array<int, 4>& itemWidths)
    : lines_(lines), itemWidths_(itemWidths) {}

void DbfCellLines::PlainText(const std::string& text) { lines_.push_back(text); }

int DbfCellLines::ElementText(int itemKind, int element, int offset, int number) {
  // The mask keeps the index within the four widths.
  const int kind = itemKind & 3;
  const int width = itemWidths_[static_cast<std::size_t>(kind)];
  if (width >= 1) lines_.push_back(CellElementText(kind, element, width, number));
  return offset;
}

}  // namespace print
