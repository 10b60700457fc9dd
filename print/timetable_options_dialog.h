#pragma once
// The option sheet of every timetable print ("DatosImpreHor"): the elements,
// the days and periods, the widths of the cell texts, the layout options,
// the hour types, the level-63 elements, the term, the fills of the periods
// and where the output goes. Its choices go into the print state and, for
// the timetables of subjects, groups, rooms and teachers, into the print
// options kept in the timetable.
#include "platform/types.h"
#include "print/timetable_option_choices.h"

namespace print {

// Runs the sheet for the kind and free flag of the print state. The title
// code is a string id, or two (low and high 16 bits) joined. A first opening
// takes the choices kept for the kind (the view's widths when it keeps none);
// opened again (the print state's re-entry flag) it shows `choices` as they
// were. The number of elements chosen (at least 1), or -1 when cancelled;
// `choices` then holds what the print runs with.
int RunTimetableOptionsSheet(platform::WindowHandle owner, int titleCode, TimetableOptionChoices& choices);

// The period buttons of the output sheets ("Mañana", "Tarde", "1" to "8"):
// each period the button covers is selected with "Sí" ticked, cleared with
// "No"; by the rows' mode (output_lists.h) a selected period takes the fill
// chosen in "Fondo:" on the ticked days, or is marked for the listings by
// day and hour on the ticked days and unmarked on the others.
void SelectPeriodsByButton(platform::WindowHandle dialog, int controlId, int rowMode);
// The fill chosen in "Fondo:" on the ticked days of the period (a selected
// row): a changed fill marks the data modified and rewrites the row.
void ApplyFillToPeriodRow(platform::WindowHandle dialog, int period);

}  // namespace print
