#pragma once
// Element totals of a whole kind at once: the totals buffer that the data
// window keeps for the kind it shows, filled from the units in one pass or
// from the blocks through the occurrence index; the per-teacher type table;
// the totals of one element for whoever reads them (the buffer when it
// holds the kind, else a count of that element alone).
#include <vector>

#include "model/records/element_totals.h"

namespace model {

// Units exist and the current kind's totals are not taken from the blocks.
bool AreUnitTotalsFromUnits();
// The same for a given kind.
bool AreSortTotalsFromUnits(int kind);
// Toggles bit `kind` of the totals-source byte ("Ver TU tomadas de bloques").
void ToggleTotalsFromBlocks(int kind);

// The data window's buffer: count + 10 records for the current kind, and
// the per-teacher type table for teachers; false when no memory.
bool AllocateTotalsBuffer();
void FreeTotalsBuffer();
bool HasTotalsBuffer(int kind);
// Fills the buffer of the current kind from the units (nothing without one).
void FillTotalsFromUnits();
// The totals of every element of the kind from the units, in one pass.
void FillKindTotalsFromUnits(int kind, std::vector<ElementTotals>& totals);
// Fills it from the blocks (nothing without one; frees it when the blocks
// cannot be walked).
void BuildElementTotals();

// The totals of one element: from the buffer when it holds the kind, else
// counted now from the units (simple units with them) or from the blocks.
ElementTotals ElementTotalsOf(int kind, int element);
// Entry of a teacher in the per-teacher type table (8 bytes), null when the
// table is absent or the teacher beyond it.
std::uint8_t* TeacherTypeEntry(int teacher);

// Days of the teacher with a blank cell or a placed valid unit; with one
// timetable type at most the days minus the free mornings (condition 89).
int CountTeacherDaysWithFreeCells(int teacher);
// 1 when a valid placed unit on that day has the teacher in an entry.
int TeacherHasUnitOnDay(int teacher, int day);

}  // namespace model
