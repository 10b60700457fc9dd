#pragma once
// What the report of conditions not respected remembers in the program's
// preferences for each element kind: the columns chosen to be seen (one bit
// per column of the kind's list, the totals column always seen), whether it
// shows exactly the columns whose total is not 0 ("Columnas no blanco"),
// and the order its rows were left in.
#include <cstdint>
#include <vector>

namespace reports {

bool IsReportColumnChosen(int kind, int column);
void SetReportColumnChosen(int kind, int column, bool chosen);
bool NonBlankColumnsOnly(int kind);
void SetNonBlankColumnsOnly(int kind, bool on);
std::uint8_t SavedReportOrder(int kind);
void SetSavedReportOrder(int kind, std::uint8_t order);

// The columns of the kind's list the grid shows: with "Columnas no blanco"
// those whose total in the grid is not 0, else the chosen ones; the totals
// column last.
std::vector<std::int16_t> ShownReportColumns(int kind);

}  // namespace reports
