#pragma once
// Two questions the group trials ask of the units of each group: which free
// group could partner a group to pair, and whether the groups of recorded
// triples keep to the classes that lead them.
#include <cstdint>
#include <span>
#include <vector>

#include "units/links/group_work_arrays.h"

namespace units {

// The group states of ChoosePartnerGroups: bytes 0-255 one per group, 255 a
// free group, 254 a group to pair (then its partner); bytes 256-511 one
// count per group.
constexpr std::uint8_t kFreeGroup = 255;
constexpr std::uint8_t kGroupToPair = 254;
constexpr std::size_t kGroupCountsOffset = 256;
constexpr std::size_t kGroupStateBytes = 512;
constexpr int kNoPartnerBit = 0x8000;

// For each group to pair, in group order: the units of the group that have
// exactly `count` groups not free add 1 to the result (for the first such
// group only); a unit with fewer gives a vote to each of its free ordinary
// groups attended by as many units as the group. The group with most votes
// becomes the group's state byte and its votes the group's count (the first
// group voted for when it has the most, else the lowest with the most); a
// group without votes gets count 0 and sets kNoPartnerBit in the result.
int ChoosePartnerGroups(const GroupUnitLists& lists, int count, std::span<std::uint8_t, kGroupStateBytes> groupState);

// A unit that leads its class and has the second group of a triple but not
// its first: the unit, the first group of the triple whose units it is
// among, and the group it lacks.
struct GroupTripleFault {
  int unit = 0;
  int group = -1;
  int missingGroup = -1;
};
// `triples`: a value a, then triples of bytes (group x, group y, count c),
// ended by 255. 0 for an empty list, or as soon as a + c differs from the
// number of units of the first triple's x; 4 for a group past the groups;
// 3 with the fault when a leading unit of some x has a triple's y without
// its x; else 1.
int CheckGroupTriples(const GroupUnitLists& lists, std::span<const std::uint8_t> triples, const std::vector<int>& leaders,
                      GroupTripleFault& fault);

}  // namespace units
