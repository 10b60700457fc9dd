#pragma once
// The room modes of the timetable editor: a room chosen in the rooms list is
// given to the cursor unit's class ("Asignar aula unidad..."), to the other
// sessions of its subject ("Asignar aula asignatura...") or to every unit of
// the current group or teacher ("Asignar aula grupo o profesor..."), cell by
// cell where the room is free.

namespace views {

constexpr int kNoTeacher = 0xFFFF;

// Commands 1687, 1690 and 1692: the room mode starts.
void StartRoomAssignment(int command);
// Ends the room mode; with confirmed != 0 the room is assigned first.
void AssignRoomInMode(int confirmed);
// "Intercambiar aulas unidad" (1688) and "... asignatura" (1691): with the
// timetable pinned on another room, the classes of the two rooms at the
// cursor cell (and, for 1691, at the cells of the units linked to the
// cursor unit) exchange their rooms.
bool MayExchangeRooms();
void ExchangeRooms(int command);
// A teacher of the unit's classes without a room (mode 255: with a room),
// from the unit pane item given on: the first (mode 1: the one with most
// cells of units linked to the unit); kNoTeacher when none.
int ChooseRoomAssignTeacher(int unit, int firstItem, int mode);

}  // namespace views
