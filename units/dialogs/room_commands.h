#pragma once
// The two commands of the units window that give one chosen room to the
// classes of the selected units: "Asignar aula..." (F6) by the element of
// the selection's first element criterion, and "Asignar aula selección
// asig., aulas o prof." (Ctrl+F12) by its subject, room and teacher
// criteria. Each returns 1 when some class got the room.
namespace units {

int AssignRoomToSelection();
int AssignRoomByElementCriteria();

}  // namespace units
