#pragma once
// Dialogs that choose element types or elements: a type of a kind, the
// subject, room and teacher whose classes are deleted, the elements to
// delete with the default fictitious level, the difficult groups, rooms and
// teachers, and whether an operation takes the blocks or the units.
#include <array>
#include <cstdint>

#include "platform/types.h"

namespace ui {

// ElijaTipo: the chosen type 0..15 of the kind, or -1.
int RunElijaTipoDialog(platform::WindowHandle owner, int kind);

// ElijaAPABorrar: 1 with the chosen subject, room and teacher in
// ChosenForDeletion() (indexed by kind; groups take no part; the kind's
// element count stands for "any"), or -1.
std::array<int, 4>& ChosenForDeletion();
int RunElijaAPABorrar(platform::WindowHandle owner);

// ElijaFicticios: the number of chosen elements, each marked in the model's
// element mark array with bit 0 (subjects), 1 (groups), 2 (rooms) or 3
// (teachers); -1 when cancelled.
int RunElijaFicticios(platform::WindowHandle owner);

// ElijaGrAuPrDificiles: 1 when the difficult groups, rooms and teachers
// were stored, -1 when cancelled.
int RunElijaGrAuPrDificiles(platform::WindowHandle owner);
// Clears the difficult bit of every group, room and teacher.
void ClearDifficultFlags();

// TomarDatosBloUni: 4 blocks, 6 units, -1 cancelled; asks only when there
// are both blocks and units.
int RunTomarDatosBloUni(platform::WindowHandle owner);

}  // namespace ui
