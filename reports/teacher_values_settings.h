#pragma once
// What "Valores en horario de los Profesores" keeps in the program's
// preferences: the columns chosen to be seen (two 32-bit masks, both 0 for
// all), the option that shows exactly the columns whose condition some
// teacher has set ("Columnas con valores no defecto en profesores"), and the
// order its rows were left in; and which columns those are.
#include <cstdint>
#include <vector>

namespace reports {

bool IsValueColumnChosen(int column);
void SetValueColumnChosen(int column, bool chosen);
// Both masks 0: every column counts as chosen.
bool NoValueColumnChosen();
bool NonDefaultValueColumnsOnly();
void SetNonDefaultValueColumnsOnly(bool on);
std::uint8_t SavedValuesOrder();
void SetSavedValuesOrder(std::uint8_t order);

// Whether some teacher (1 ..) has the condition of the values column away
// from its default; never for "SeOcu" and the search-cell columns.
bool AnyTeacherHasConditionSet(int column);

// The columns the grid shows, ascending: both masks 0 make every column
// chosen; with the option those whose condition some teacher has set, else
// the chosen ones; "MxCoS" alone when none results.
std::vector<std::int16_t> ShownValueColumns();

}  // namespace reports
