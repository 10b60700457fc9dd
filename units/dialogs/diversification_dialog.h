#pragma once
// The possible diversification groups ("Grupos de diversificación..."):
// the sets of groups taught partly together, each group with the base group
// it shares most other classes with, shown in LisGruDiv, which turns a line
// into a multiple group ("Poner grupo múltiple") and prints the lines as
// "Impresión de grupos comunes".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"
#include "units/links/group_work_arrays.h"

namespace units {

// The printed lines of the list (code page 1252): per line its common
// classes, then per group the group, its base group ("No" for none) and the
// classes they share, continued 4 characters in when the next column would
// pass the characters of a line.
std::vector<std::string> DiversificationPrintLines(const std::vector<std::uint8_t>& lines, int charsPerLine);

// The dialog over the lines and the groups' units (which the multiple
// groups are given to); true when it created a group.
bool ShowDiversificationGroups(platform::WindowHandle owner, const std::vector<std::uint8_t>& lines, const GroupUnitLists& lists);

// The command over the valid units.
bool ListDiversificationGroups(platform::WindowHandle owner);

}  // namespace units
