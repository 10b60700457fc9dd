#pragma once
// The subgroups of a group (group record bytes 156-163, group + 1 per slot,
// 0 for an empty slot) as one text: their abbreviations (at most five
// characters, without trailing blanks) in slot order, joined by "-".
#include <cstdint>
#include <string>
#include <vector>

namespace model {

// The group record's eight subgroup bytes.
std::uint8_t* SubgroupSlotBytes(int group);
// The subgroups in slot order (empty slots and numbers past the groups left
// out).
std::vector<int> SubgroupsOf(int group);
// Code page 1252; empty for a group without subgroups (or out of range).
std::string FormatSubgroupList(int group);

}  // namespace model
