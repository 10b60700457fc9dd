#pragma once
// What the timetable outputs (prints, exports, the timetable view) write:
// elements of the fictitious level only for the kinds the user enabled,
// subjects only when taught in the chosen term, and a unit counts for an
// element only through entries whose subject and teacher are output.
#include "model/lists/unit_entry.h"

namespace model {

// The two choices behind the filter, kept with the timetable's print
// options (above the model): the caller copies them in before an output.
struct OutputOptions {
  int level63Kinds = 0;  // bits 1-4: kinds 0-3 whose level-63 elements are output
  int termFilter = 0;    // low 4 bits: 0 "Anual", 1-10 a term, 11-15 no filter
};
OutputOptions& Output();

int PassesLevel63Filter(int kind, int element);
int SubjectPassesTermFilter(int subject);
int IsElementPrintable(int kind, int element);
// The entry's subject and teacher are both printable.
int EntryIsPrintable(ConstWords entry);
int UnitHasElementForOutput(int kind, int element, int unit);
// A valid unit placed at (day, period) has the printable element for output.
int IsElementBusyAtCell(int kind, int element, int day, int period);

}  // namespace model
