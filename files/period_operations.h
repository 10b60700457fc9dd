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

// A period after the last one of the day: the substitution records' columns
// and the session map take it first, the days without afternoon periods
// keep none (their first afternoon number moves past it), then the periods
// per day, the per-cell tables and the day tables follow. False, with
// everything as it was, when the substitution records or the session map
// cannot take it. The caller checks that the week has room for it.
bool AppendPeriod();

// The model's MovePeriod with the session map's column.
void MovePeriod(int from, int to);
// The model's SortPeriods, each move as MovePeriod above.
void SortPeriods();

// The print background of periods p and above moves one period later on
// every day (periods: the count before the insertion); period p gets the
// background of a cell with class.
void InsertPrintBackgroundPeriod(int p, int periods);

}  // namespace files
