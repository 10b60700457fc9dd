#pragma once
// The listing of the working values as one dBASE table: a field for the
// element and one per column of a table (period, day, or cell of the week);
// each table of the listing a heading record and the rows of its elements,
// a blank record between two tables.
#include <cstdint>
#include <vector>

namespace print {

// Appends the table; the listing's values, the chosen elements and the
// chosen days, periods and cells are set as for printing.
void WriteDbfListings(std::vector<std::uint8_t>& out);

}  // namespace print
