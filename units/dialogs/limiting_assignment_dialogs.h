#pragma once
// The assignment of groups and of rooms to the limiting groups G0 to G9: a
// click on an element gives it the G chosen (a second click takes it back),
// with the count of each G and, for rooms, the check that each G holds as
// many rooms as its multiple group has rows more than the next G's.
#include <vector>

#include "platform/types.h"

namespace units {

constexpr int kNoLimitingGroup = -1;

// Groups to G0-G9 (groupG per group, kNoLimitingGroup for none); the table
// is changed only when accepted. 1 accepted, -1 cancelled.
int RunLimitingGroupAssignment(platform::WindowHandle owner, std::vector<int>& groupG);
// Rooms to G1-G9, the rows of each G taken from the groups given it.
int RunLimitingRoomAssignment(platform::WindowHandle owner, const std::vector<int>& groupG, std::vector<int>& roomG);
// The rows of the multiple groups assigned to G.
int RowsOfLimitingGroup(const std::vector<int>& groupG, int g);

}  // namespace units
