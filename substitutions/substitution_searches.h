#pragma once
// The searches of "Posición/Orden": the next (or previous) row showing an
// element or a date, and the next row whose record shows a fault (the
// tests of record_faults.h) or is of a type; the cursor goes to the cell
// found.
namespace substitutions {

// The column (counted from 1) of the first cell after `start` (forward) or
// the last one before it (backward) showing the element of the kind: subject
// cells are kind 0, group cells 1, room cells 2, substitute cells 3, the
// absent teacher 3 and an excursion's group 1. 0 when none.
int FindElementInRecordColumns(int record, int kind, int element, int start, bool backward);
// The cells of the record's row before the first cell of the period, as the
// list lays them out.
int CountColumnsToPeriod(int record, int period);

// From the list position `row`: "Buscar elemento..." (F2), or with
// dateSearch "Buscar fecha..." (F6).
void SearchElementOrDate(int row, bool dateSearch);
// Commands 3392 to 3398 from the list position `row`.
void SearchSubstitutions(int row, int command);

}  // namespace substitutions
