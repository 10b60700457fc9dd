#pragma once
// AbrevNombreDesdobles0 ("Sustituir abreviatura y nombre desdobles por
// asignaturas") and AbrevNombreDesdobles1 ("... por subgrupos"): the two
// characters that end the new subjects of split units.
#include "platform/types.h"

namespace units {

struct SplitCharacters;

// The heading shows the split entry pairs of all units ("Pares: n"). The
// packed answer: bits 0-7 the first character, 8-15 the second (below
// 32, an empty edit too, a blank), bit 16 "También a desdobles del mismo
// grupo con sólo 1 asignatura"; -1 for "Cancelar".
int RunAbrevNombreDesdobles(platform::WindowHandle owner, bool bySubgroup);
// The same unpacked; false when cancelled.
bool AskSplitCharacters(platform::WindowHandle owner, bool bySubgroup, SplitCharacters& chars);

}  // namespace units
