#pragma once
// SELECCIONUNIDADES1 "Desdobles que tienen la misma asignatura": split
// units whose halves teach the same subject, listed as a warning after the
// generation of units (the user may silence it until a new timetable) or as
// plain information from the units window.
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace units {

// One byte per unit (units + 1): the valid units from `firstUnit` on with a
// split partner that teaches one of their subjects (the same level and
// abbreviation), and those partners.
std::vector<std::uint8_t> SameSubjectSplitMap(int firstUnit);
// The list of the units marked in the map. Parameter 0: the warning form,
// whose "Aceptar" stores the check box as the warning switch; else the
// information form without the check box and "Cancelar". 1 "Aceptar", -1
// "Cancelar".
int OpenSameSubjectSplits(platform::WindowHandle owner, const std::vector<std::uint8_t>& unitMap, int parameter);
// After units were generated (the new ones from `firstNewUnit` on): the
// warning when some split pair of them shares a subject and it is not
// silenced.
void WarnSameSubjectSplits(platform::WindowHandle owner, int firstNewUnit);

}  // namespace units
