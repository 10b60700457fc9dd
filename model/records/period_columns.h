#pragma once
// A period of the day is a column of many tables: the mark and count grids
// of the elements, the per-period rows of the parameter block, the per-day
// times, the incompatible periods, and every reference to a period (the
// placements of the units, the timetable notes, the afternoon start and the
// limits of first and last free periods). Inserting, deleting and moving a
// period moves that column everywhere at once.
#include <array>

namespace model {

// What uses a period (InsertOrDeletePeriod with kCheckPeriod).
constexpr int kPeriodUsedByUnits = 1;
constexpr int kPeriodUsedBySubstitutions = 2;
constexpr int kPeriodUsedByNotes = 4;

constexpr int kCheckPeriod = 0;
constexpr int kDeletePeriod = -1;
constexpr int kInsertPeriod = 1;
// Kinds of an inserted period.
constexpr int kNewPeriodPlain = 0;
constexpr int kNewPeriodRecess = 1;
constexpr int kNewPeriodNoClass = 3;

// mode kCheckPeriod: the uses of period p, 0 when it is free to delete.
// kDeletePeriod: deletes period p; a unit placed at p is taken out of the
// timetable. kInsertPeriod: inserts a period of the kind at position p (p may
// equal the number of periods). Both return kPeriodUsedBySubstitutions when
// a substitution record has an entry at p (the substitutions are the
// caller's), else 0. The four per-cell tables are the caller's too
// (ResizeCellTables).
int InsertOrDeletePeriod(int p, int mode, int kind);
// Moves period `from` to position `to`, with its cells in the per-cell tables.
void MovePeriod(int from, int to);

// Two periods with time ranges, the later one first by start, end and type.
bool PeriodsUnsorted();
// "Ordenar": the periods with time ranges in order of start, end and type;
// the others keep their places. Each step is a call of `move`.
void SortPeriods(void (*move)(int from, int to) = MovePeriod);

// The first fault of the order of the periods: a period whose end is not
// after its start, else the first pair out of order (0-based periods).
struct PeriodOrderFault {
  bool endNotAfterStart = false;
  bool unordered = false;
  int first = -1;
  int second = -1;
};
PeriodOrderFault FindPeriodOrderFault();

}  // namespace model
