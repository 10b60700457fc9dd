#pragma once
// "Orden y grupos diferenciados...": the placing priority of the groups
// (group byte 170, 0 none and lowest, 255 first), given to the rows chosen
// in a list of the ordinary groups. The same dialog gives grouping values:
// elements with the same non-zero value are taken as one set by the caller,
// 0 leaves an element out.
#include "platform/types.h"

namespace setup {

// The group bytes that can hold a grouping value.
constexpr int kGroupingByteFirst = 174;
constexpr int kGroupingByteSecond = 175;

// OrdenGruposPoner over the groups: in its priority mode (groupingByte 0),
// or giving grouping values into group byte 174 or 175, with a last row
// "Sin grupo" whose value the model header keeps. The number of chosen rows
// after "Aceptar" (groups that keep a priority, or elements with a value);
// -1 after "Cancelar".
int RunOrdenGruposPonerGroups(platform::WindowHandle owner, int groupingByte = 0);
// OrdenGruposPoner giving every teacher a grouping value (teacher byte 219).
// The number of teachers with a value after "Aceptar"; -1 after "Cancelar".
int RunOrdenGruposPonerTeachers(platform::WindowHandle owner);

}  // namespace setup
