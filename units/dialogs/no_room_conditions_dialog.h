#pragma once
// "Condiciones búsqueda sin aula..." (CondicionesBusquedaAula): the groups
// whose classes the search for classes without room visits, the rooms that
// count as "Sin aula", a minimum of hours and the two options.
#include "platform/types.h"

namespace units {

// 0 when the conditions were stored, -1 when cancelled.
int AskNoRoomConditions(platform::WindowHandle owner);

}  // namespace units
