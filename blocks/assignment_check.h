#pragma once
// The checks that come before teachers are assigned to the blocks' entries
// by the program: the subjects whose teachers' classes cannot fit the
// blocks, the subjects whose assignment may be wrong, the teachers not
// fixed, and the blocks whose entries cannot all take a teacher. Each
// problem is shown in the assignment error dialog and its blocks are left
// as the blocks window's selection for when it opens.
#include "platform/types.h"

namespace blocks {

// The parked block selection becomes the blocks of the subject.
void ParkSubjectBlockSelection(int subject);
// Marks the possibly wrong subjects in a selection of subjects: mode 0 in
// selection 0 without asking (and with the shared-level recheck), mode 2
// in the selection the user chooses; "No hay asignaturas posiblemente
// erróneas" in mode 2 when there is none. The number of subjects marked
// (mode 2: the selection's number + 1), 0 when none or cancelled. Needs the
// subject-teacher index.
int MarkPossiblyWrongSubjects(platform::WindowHandle owner, int mode);
// The whole check, over the class lists and the index (teacher-number
// order) the caller built: 0 when the assignment may go ahead, 1 when the
// user stopped it.
int CheckAssignmentsBeforeAutoAssign(platform::WindowHandle owner);

}  // namespace blocks
