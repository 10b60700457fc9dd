#pragma once
// The dialogs that edit the colour model: the colour sets and tables
// ("Colores..."), in which views a colour pair is used, the choices of a
// colour table and of the elements' colouring, and the colours of the room
// choice and of the possibilities.
#include "platform/types.h"

namespace ui {

// Command 1009: ColoresPon over the main window; the colours are stored when
// accepted, or when cancelled after changes that the user does not abandon.
void EditColourTables(platform::WindowHandle owner);

// PonerColorEn for colour pair 0..4: 1 Aceptar, -1 Cancelar.
int RunPonerColorEn(platform::WindowHandle owner, int pair);

// ElijaTablaFondo with the current table 0..4: the table chosen (4 none), or -1.
int RunElijaTablaFondo(platform::WindowHandle owner, int table);
// Chooses the cursor text colour of colour table 0..3, saved when it
// changed. Nonzero when it changed.
int EditCursorTextColour(int table, platform::WindowHandle owner);

// ElijaTablaFondo1 over the bits of a timetable view's colouring: 0-2 the
// table (4 none), 3 teachers by hour types, 4-5 the association of group and
// room timetables, 6 the marks of incompatible hours, 7 the cursor's
// background; input bit 8 hides the cursor box, whose text speaks of the
// background as foreground when foregroundCursor. The new bits, or -1.
int RunElijaTablaFondo1(platform::WindowHandle owner, int bits, bool foregroundCursor);

// ElijaColorDatos for an element kind over its association bits: 0-1 the
// colouring mode, 2-3 the table, 7 the highlighted cursor (its box shown only
// with input bit 8). The new bits, or -1.
int RunElijaColorDatos(platform::WindowHandle owner, int kind, int bits);

// ColoresAulas: the six colours of the room choice lists, written back to the
// settings file when accepted (or cancelled after changes not abandoned).
void EditRoomChoiceColours(platform::WindowHandle owner);
// ColoresPosibilidades: the five colours of the cells' possibilities and the
// "Utilizar" bits of each, kept the same way.
void EditPossibilityColours(platform::WindowHandle owner);

}  // namespace ui
