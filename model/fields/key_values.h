#pragma once
// The values the sort keys compare, by field code, for the comparisons that
// go beyond sorting (equal field values).

namespace model {

// The integer the key of the code compares; false for the keys compared
// otherwise (texts, grids, formats, name parts, totals).
bool IntegerKeyValue(int kind, int element, int code, long long& value);
// < 0, 0 or > 0 as the key of the code orders a and b; -1 for a code with no key.
int CompareKeyValues(int kind, int a, int b, int code);

}  // namespace model
