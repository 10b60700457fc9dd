#pragma once
// A room chosen for a class passed on to the same class of the linked
// units (the chain, or every unit linked to it), and the jump to the next
// linked unit whose class still has no room.
#include <functional>
#include <vector>

#include "platform/types.h"

namespace units {

constexpr int kLinkedScopeChain = 1;    // "Seguidas"
constexpr int kLinkedScopeSubject = 2;  // "Asignatura"

// The class of a unit the room goes to: the entry with the subject and
// teacher, the occurrence-th of those (0 or less: the first).
struct LinkedClass {
  int subject = 0;
  int teacher = 0;
  int room = 0;
  int occurrence = 0;
};

// Whether a unit is listed where the command works: by default, in the
// units window's selection.
using ListedUnitTest = std::function<bool(int unit)>;
// Visits the unit itself when `includeUnit` is 1 (only it) or 2, then the
// other members of its chain (scope 1) or every unit linked to it; each one
// listed and valid, in the chain or of the same split status, whose class
// counts as without room, takes the room unless the room is marked, busy
// or already used where it stands. True when some unit was given the room.
bool AssignRoomToLinkedUnits(int unit, const LinkedClass& linked, int includeUnit, int scope, const ListedUnitTest& listed = {});
// The other units linked to the unit (through its relations) that the
// units window lists, are valid and share its split status: those a room
// taken from its class is also taken from.
std::vector<int> ListedLinkedUnits(int unit);
// After a room edit: the search for classes without room starts just
// before the class of the nearest linked unit still without room; with
// none, at the class of the nearest linked unit below the cursor; with
// none either, at the cursor.
void GoToNextLinkedUnitWithoutRoom(int unit, const LinkedClass& linked);

}  // namespace units
