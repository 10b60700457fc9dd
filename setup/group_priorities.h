#pragma once
// "Orden y grupos diferenciados...": the placing priority of the groups
// (group byte 170, 0 none and lowest, 255 first), given to the rows chosen
// in a list of the ordinary groups.
#include "platform/types.h"

namespace setup {

// OrdenGruposPoner in its priority mode. The number of groups that keep a
// priority after "Aceptar"; -1 after "Cancelar".
int RunOrdenGruposPonerGroups(platform::WindowHandle owner);

}  // namespace setup
