#pragma once
// Tutorships of groups and teachers, and the meetings of teachers.
#include "platform/types.h"

namespace tutorships {

// Prints the tutorships of the groups (variant 1: each group with its tutor)
// or of the teachers (variant 3: each teacher with the group they tutor).
void PrintTutorshipsCommand(platform::WindowHandle owner, int listKind, int variant);

// The meeting finder over the blocks (list kind 4) or the units (6) for the
// cell (day << 8 | period, 254 none) and the block or unit that holds the
// meeting (0 none). 1 when units were put in the cell and kept.
int RunMeetingFinder(platform::WindowHandle owner, int listKind, int cell, int item);
// The commands of the blocks and units windows that start it: the block at
// the cursor; the unit at the cursor at its own placement ("La unidad es no
// válida" for an invalid unit); a cell chosen on the week grid.
int RunMeetingFinderForBlock(platform::WindowHandle owner, int block);
int RunMeetingFinderForUnit(platform::WindowHandle owner, int unit);
int RunMeetingFinderAtChosenCell(platform::WindowHandle owner);

// "Borrar asignaturas ficticias de reunión...": the fictitious meeting
// subjects of the units of the units list (every unit when the list is
// empty) lose their marks or their entries, as the user chooses; with all,
// every unit's lose their marks without a question. 1 when some unit was
// treated, 0 when cancelled, -1 when no unit has one.
int RunPideBorrarAsiProbar(platform::WindowHandle owner, bool all);

}  // namespace tutorships
