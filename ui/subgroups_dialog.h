#pragma once
// Subgroups of the groups ("HazSelGruposSubPC"): up to eight subgroups per
// group, kept in a work copy of group record bytes 156-163 (group number + 1
// per slot, 0 = empty, slots sorted by display position, empty ones last),
// and the choice of the groups to evaluate together with their subgroups.
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace ui {

constexpr int kSubgroupSlots = 8;

// The table: kSubgroupSlots bytes per group, by group number.
using SubgroupTable = std::vector<std::uint8_t>;

// Sorts the slots of one group, or of every group, by display position.
void SortSubgroupSlots(SubgroupTable& table, int group);
void SortAllSubgroupSlots(SubgroupTable& table);
// 1 when some group has the group among its subgroups.
int IsSubgroup(const SubgroupTable& table, int group);

// Runs the dialog over the table (sized for the groups) with the groups of
// the previous choice chosen. On "Aceptar" bit 1 of the element mark array
// is set for each chosen group (and cleared for the others) and the result is
// their number; -1 when cancelled.
int DefineSubgroups(platform::WindowHandle owner, SubgroupTable& table, const std::vector<int>& preselected);

}  // namespace ui
