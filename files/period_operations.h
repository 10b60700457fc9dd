#pragma once
// Inserting and deleting a period of the day in everything the period is a
// column of: the model's tables and, in the timetable file, the print
// background of the no-class cells (one byte per day and period).

#include <functional>

namespace files {

// The model's InsertOrDeletePeriod (check, insert or delete period p) with
// the print background following an insertion or a deletion.
int InsertOrDeletePeriod(int p, int mode, int kind);

// Visits the periods from the last to the first and deletes each one that
// `wanted` accepts, that nothing uses (no placed unit, substitution or
// timetable note) and that is not the last period of the day: from the
// substitution records' columns, the session map and the model, the per-cell
// tables and the day tables following. Stops at the first period the
// substitutions or the session map cannot give up. Returns how many periods
// went.
int DeleteUnusedPeriods(const std::function<bool(int period)>& wanted);

// The model's MovePeriod with the session map's column.
void MovePeriod(int from, int to);
// The model's SortPeriods, each move as MovePeriod above.
void SortPeriods();

// The print background of periods p and above moves one period later on
// every day (periods: the count before the insertion); period p gets the
// background of a cell with class.
void InsertPrintBackgroundPeriod(int p, int periods);

}  // namespace files
