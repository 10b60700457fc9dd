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
  // HourTypeFilter ("Imprimir horarios de tipo"): bits 0-7 the hour types
  // 1-8 whose classes are output, 0 for no hour-type output; with
  // kTeachersThroughRealGroups a teacher counts only through classes with a
  // real group.
  int hourTypeFilter = 0;
};
constexpr int kHourTypeBits = 0xFF;
constexpr int kTeachersThroughRealGroups = 0x100;
OutputOptions& Output();

int PassesLevel63Filter(int kind, int element);
int SubjectPassesTermFilter(int subject);
int IsElementPrintable(int kind, int element);
// The entry's subject and teacher are both printable.
int EntryIsPrintable(ConstWords entry);
int UnitHasElementForOutput(int kind, int element, int unit);
// The entry names the room for output: the room itself (room 0 only when
// the entry is placeable), the multiple room its room is associated with,
// or, when that room is a multiple room, any room of its smaller-room chain.
bool EntryNamesRoomForOutput(ConstWords entry, int room);
// A valid unit placed at (day, period) has the printable element for output.
int IsElementBusyAtCell(int kind, int element, int day, int period);

}  // namespace model
