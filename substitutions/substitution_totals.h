#pragma once
// The totals of the listed substitutions: for each teacher as substitute
// (the rows, teacher 0 the periods left without one) and each teacher as
// absent teacher (the columns), the periods the one covered for the other.
// The row and column orders and the two totals live in the report grid, so
// that its scrolling and searches work on them; the matrix lives here.
#include <cstdint>
#include <vector>

namespace substitutions {

// The axis bits of the order byte: the columns (absent teachers) and the
// rows (substitutes); twice the bit sorts that axis descending.
constexpr int kTotalsColumnAxis = 0x01;
constexpr int kTotalsRowAxis = 0x10;
// The colour table choice that colours nothing ("Ninguna").
constexpr int kTotalsNoColourTable = 4;
// The window's bytes of the program preferences: the colour table choice
// (0..3, kTotalsNoColourTable), the order byte (the axis bits), the colour
// association of the element kinds for its view type, the cell width and
// height in pixels (signed 16-bit).
constexpr int kPrefTotalsColours = 14;
constexpr int kPrefTotalsOrder = 15;
constexpr int kPrefTotalsAssociation = 16;  // 4 bytes
constexpr int kPrefTotalsCellWidth = 24;
constexpr int kPrefTotalsCellHeight = 26;

struct SubstitutionTotalsTable {
  int n = 0;                           // teachers, rows and columns alike
  std::vector<std::uint16_t> matrix;   // (substitute s, absent a) at s * n + a
  int At(int substitute, int absent) const {
    return matrix[static_cast<std::size_t>(substitute) * static_cast<std::size_t>(n) + static_cast<std::size_t>(absent)];
  }
};
SubstitutionTotalsTable& SubstitutionTotals();

// The table made anew over the substitutions of the list, both orders the
// identity. False after the out-of-memory message, nothing kept.
bool CountSubstitutionTotals();
void FreeSubstitutionTotals();
// Sorts the rows (kTotalsRowAxis) or the columns (kTotalsColumnAxis) by the
// order byte; teacher 0 stays first.
void SortTotalsAxis(int axis);
// The colour slot of a visible cell: (value mod 58) + 6; -1 outside the
// table or without a colour table.
int TotalsCellColour(int column, int row);

}  // namespace substitutions
