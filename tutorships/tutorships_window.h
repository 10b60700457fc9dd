#pragma once
// The tutorships window ("Tutorías"): the teachers that are or could be
// tutors by the groups that have, need or receive a tutorship, each cell
// telling whether the teacher can be the group's principal tutor and
// whether he is; tutors assigned automatically or by hand, cleared, sorted,
// printed and put into the data.
#include <string>

#include "platform/types.h"

namespace tutorships {

// Main-window commands that open the window.
constexpr int kAssignTutorshipsCommand = 1121;  // "Asignar tutorías...": with the automatic assignment
constexpr int kEditTutorshipsCommand = 1122;    // "Editar tutorías...", Ctrl+T

// Opens the window (with the automatic assignment of tutors when asked),
// or says why not and leaves nothing allocated; kNoWindow then.
platform::WindowHandle OpenTutorshipsWindow(bool assignAutomatically);

// The marks of a cell however the window shows it: its letter ("x", "X",
// "?", "s", "S"), "L" when the teacher gives the group a tutorship class,
// and the co-tutor's letter: "U" with classes of his own, "u" with shared
// classes only, "!" without classes.
std::string TutorshipCellLetters(int teacher, int group);

// A command of the tutorships window's own; false for any other.
bool OnTutorshipsCommand(platform::WindowHandle window, int command);
bool TutorshipsCommandBuilt(int command);

// "Poner en Datos" after its question: the listed teachers' tutor groups as
// the window assigns them, with an undo snapshot; false when not confirmed.
bool PutTutorshipsIntoData();

}  // namespace tutorships
