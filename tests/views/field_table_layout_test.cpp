// Where the columns of the printed field table go on a line of 60
// characters: a box that does not fit the rest of the line but fits a whole
// one starts the next line; a box wider than the line is cut at its end.
#include <gtest/gtest.h>

#include <vector>

#include "print/field_table_layout.h"

namespace {

using print::FieldTablePiece;

struct LayoutCase {
  const char* what;
  std::vector<int> widths;
  std::vector<FieldTablePiece> pieces;  // column, line, x, offset, length
};

bool operator==(const FieldTablePiece& a, const FieldTablePiece& b) {
  return a.column == b.column && a.line == b.line && a.x == b.x && a.offset == b.offset && a.length == b.length;
}

TEST(FieldTableLayoutTest, BoxesFollowOrWrapOnALineOfSixtyCharacters) {
  const std::vector<LayoutCase> cases = {
      {"a narrow field takes a box of 5", {3, 3}, {{0, 0, 0, 0, 5}, {1, 0, 7, 0, 5}}},
      {"a 40-character field moves to a new line", {30, 40}, {{0, 0, 0, 0, 30}, {1, 1, 0, 0, 40}}},
      {"a field wider than the line is split", {10, 70}, {{0, 0, 0, 0, 10}, {1, 0, 12, 0, 48}, {1, 1, 0, 48, 22}}},
      {"fewer than 5 characters left start a new line", {56, 5}, {{0, 0, 0, 0, 56}, {1, 1, 0, 0, 5}}},
      {"a field of the whole line", {60, 5}, {{0, 0, 0, 0, 60}, {1, 1, 0, 0, 5}}},
  };
  for (const LayoutCase& c : cases) {
    const std::vector<FieldTablePiece> pieces = print::LayOutFieldTable(c.widths, 60);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
    for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_TRUE(pieces[i] == c.pieces[i]) << c.what << " piece " << i;
  }
}

}  // namespace
