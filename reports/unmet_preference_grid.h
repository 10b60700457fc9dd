#pragma once
// The grid of unmet preferences of one element kind over the working
// timetable: per element and column of the kind's column list, how often or
// by how much the element's condition is broken, with a last row of column
// totals and the totals column. Fills the report grid (report_grid.h).
namespace reports {

// Fills the grid for the kind (0..3): rows in element order, every column
// of the kind shown. Rooms and teachers have no values on element 0.
void BuildPreferencesNotRespectedReport(int kind);
void FreeUnmetPreferenceGrid();

}  // namespace reports
