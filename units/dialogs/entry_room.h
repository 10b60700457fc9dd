#pragma once
// A class of a unit given a room, as every room command gives it: never
// leaving a multiple room over its maximum of classes at the unit's cell.
#include "model/lists/unit_entry.h"

namespace units {

// "No se ha asignado el aula cuando se sobrepasaban máximas clases a la hora
// para el aula": shown once after a command that had to keep old rooms.
constexpr int kStrRoomOverMaximum = 4944;

// What giving a room does when a multiple room would go over its maximum
// of classes at the unit's cell: keep the old room without a word, or say
// so and ask "¿Continuar?" (No keeps the old room, Sí gives the room).
enum class OverMaximum { kKeepOldRoom, kAsk };

// Gives the entry of the unit the room, keeping the entry's other bits.
// When a multiple room is then over its maximum at the unit's cell the old
// room returns and the result is false (unless `over` asks and the answer
// is Sí); otherwise the unit is marked changed.
bool GiveEntryRoom(int unit, model::Words entry, int room, OverMaximum over = OverMaximum::kKeepOldRoom);
// A room that takes one class at a time (not 0, not a multiple room).
bool IsOrdinaryRoom(int room);
// Sets or clears the fixed-room mark of the entry.
void SetEntryRoomFixed(model::Words entry, bool fixed);
// Whether the class's room (`room`) may give way to `newRoom`: the same
// room, a room not fixed, the fixed-room question off (in the data or by
// "No preguntar al quitar aula fija(L)"), a room of the selected code list,
// or "¿Quitar aula fija? " with the room answered Yes.
bool MayReplaceFixedRoom(model::ConstWords entry, int room, int newRoom);

}  // namespace units
