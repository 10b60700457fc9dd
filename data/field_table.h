#pragma once
// The fields the data window shows per element kind: the rows they stand
// in, the kind of control of each field code and its width.
#include <algorithm>
#include <iterator>
#include <span>

namespace data {

// Whether the list of field codes holds the code.
template <typename Range>
bool Holds(const Range& range, int code) {
  return std::find(std::begin(range), std::end(range), code) != std::end(range);
}

enum class FieldControlKind { None, Grid, Text, Code, Format, List, Number, ValueButton };

// How many fields each field row of the kind holds (the grid, last, in none).
std::span<const int> FieldRowSizes(int kind);
FieldControlKind ControlKindOf(int code);
// Width of the control in average characters of the fixed font, and whether
// it is three lines high (the lists).
int ControlWidthOf(int code);
bool ControlIsThreeLines(int code);
// The companion text control beside a value button, 0 none.
int CompanionTextOf(int code);
// Digits of a numeric field, 0 when the field is not numeric.
int NumericFieldDigits(int code);
// The value a numeric field has when nothing is set.
int NumericFieldDefault(int code);

}  // namespace data
