#pragma once
// ELIJASEPSELUNI: the units where a teacher gives classes to a group, to be
// made incompatible with one another and marked R, or given a new
// separated group "GSP n" (ElijaSeparacionGrupo asks its separation).
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace units {

// The group in the low 16 bits and the teacher in the high 16 bits of the
// parameter; a negative parameter names no pair ("Siguiente" disabled).
// The units listed are those marked in unitMarkMap (one byte per unit).
// 1 for "Siguiente", -1 for "Salir".
int OpenElijaSepSelUni(platform::WindowHandle owner, int param, const std::vector<std::uint8_t>& unitMarkMap);

}  // namespace units
