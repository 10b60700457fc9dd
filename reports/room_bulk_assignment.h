#pragma once
// What the two bulk room assignments share: the check that there are placed
// classes without a real room and free real rooms, the rooms associated with
// multiple rooms taken one by one, the save question before the change, and
// the giving of a room to one class of a placed unit.
#include <functional>

#include "model/lists/unit_entry.h"

namespace reports {

constexpr int kStrRoomsAssigned = 621;        // "Terminado correctamente"
constexpr int kStrAssignmentCancelled = 4235;  // "Cancelado por el usuario"
// Above any count of busy cells a choice of room can meet.
constexpr int kNoBusyCount = 256;

// Over the room rows of the working timetable: a unit in a room the test
// calls no room, and a free cell of a room a class can be given. Shows
// "No hay clases puestas (no a 0-0) sin aula" or "No hay aulas
// disponibles" and returns false when either is missing.
bool HaveClassesAndRoomsToAssign(const std::function<bool(int room)>& isNoRoom);
// With rooms associated with multiple rooms, the working timetable forgets
// the associations (each room is then tested alone) and says so.
void IgnoreAssociatedMultipleRooms();
// "¿Grabar el horario antes de la asignación de aulas?": Yes offers the
// timetable's save-as dialog (whatever it gives); false for Cancel.
bool AskSaveBeforeRoomAssignment();
// The room becomes the class's room and leaves its fixed-room mark; the
// room's row holds the unit at the cell; the data are modified.
void GiveRoomToClass(int unit, model::Words entry, int room, int cell);
// The unit's entry of the teacher (null when none) as a writable address.
model::Words EntryOfTeacher(int unit, int teacher);
// 1 when the room's row of the working timetable holds nothing at the cell
// (the non-simultaneous periods included), else 0.
int IsRoomFreeAt(int room, int cell);

}  // namespace reports
