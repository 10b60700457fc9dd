#pragma once
// The units that combinations of a few groups have in common ("Unidades
// comunes de grupos..."): for each combination of the chosen groups, the
// valid units that name every group of it, shown in LisUniComunGru and
// printed as "Listado de unidades comunes".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"
#include "units/links/group_work_arrays.h"

namespace units {

constexpr int kMostCommonUnitGroups = 8;

// The groups in their order and one row per combination of them (2^N - 1
// rows): the row's mask (bit j, the j-th group) and the units common to its
// groups, at most 255. Rows of fewer groups come first, then by mask.
struct CommonUnits {
  std::vector<int> groups;
  std::vector<std::uint8_t> masks;
  std::vector<std::uint8_t> counts;
};
CommonUnits CountCommonUnits(const std::vector<int>& groups, const GroupUnitLists& lists);

// The row as the dialog and the print show it (code page 1252): a column of
// 6 characters per group, its abbreviation where the row has it, then ": "
// and the count.
std::string CommonUnitsRowText(const CommonUnits& data, std::size_t row);

// The dialog over the rows given; 0 when it closes.
int ShowCommonUnits(platform::WindowHandle owner, const CommonUnits& data);

// The command: the groups are chosen (1 to 8), then counted over the valid
// units and shown.
void ListCommonUnitsOfGroups(platform::WindowHandle owner);

}  // namespace units
