#pragma once
// Inserting and deleting a period of the day in everything the period is a
// column of: the model's tables and, in the timetable file, the print
// background of the no-class cells (one byte per day and period).

namespace files {

// The model's InsertOrDeletePeriod (check, insert or delete period p) with
// the print background following an insertion or a deletion.
int InsertOrDeletePeriod(int p, int mode, int kind);

// The model's MovePeriod with the session map's column.
void MovePeriod(int from, int to);
// The model's SortPeriods, each move as MovePeriod above.
void SortPeriods();

// The print background of periods p and above moves one period later on
// every day (periods: the count before the insertion); period p gets the
// background of a cell with class.
void InsertPrintBackgroundPeriod(int p, int periods);

}  // namespace files
