#pragma once
// UnmetPreferenceColumns: the conditions of every kind's unmet-preference
// columns numbered one after the other (subjects first), the bits of the
// conditions the user chose to search, and the five-character header of each
// column.
#include <string>
#include <vector>

namespace reports {

// The condition index of the kind's first column.
int FirstConditionIndex(int kind);
int ConditionIndex(int kind, int column);
// The chosen conditions, kept for the run.
bool IsConditionChosen(int kind, int column);
void SetConditionChosen(int kind, int column, bool chosen);
void ClearChosenConditions();

// The header of every column of the kind (0..3, or the teachers' values),
// UTF-8, after the corner text ("Asig.", "Grup.", "Aulas", "Prof.") that
// comes first; the bands of double days carry their paired band's digit.
std::vector<std::string> ReportColumnHeaders(int kind);

}  // namespace reports
