#pragma once
// Sets of diversification groups: ordinary groups with the same free cells,
// a class in each of them, and some classes together; each takes its
// pupils from a base group, the outside group of as many classes that
// shares most of its other classes. The set is kept as a byte list: the
// number of classes common to all its groups, then per group a record
// (group, base group, classes shared with the base group), 255 at the end.
#include <cstdint>
#include <vector>

#include "units/links/group_work_arrays.h"

namespace units {

// Whether the group's availability mark at the cell is blank.
bool GroupCellFree(int group, int cell);
// Over the availability marks: -1 when at some cell one group is free and
// the other is not, else the number of cells where both are free.
int CompareGroupFreeCells(int a, int b);

// The end of a list of sets.
constexpr std::uint8_t kSetListEnd = 255;

// The groups of the unit that may form a set with it: its ordinary groups
// of 1 to 252 units with as many units as the first of them, the same free
// cells and a class in each, each once, in the unit's order.
std::vector<int> DiversificationSetOf(int unit, const GroupUnitLists& lists);
// A set's list: its groups' records with the base group still 255.
std::vector<std::uint8_t> SetListOf(const std::vector<int>& groups);

// Per group, the count of the unit's entries naming it (at most 255).
std::vector<std::uint8_t> ListUnitGroups(int unit);

// Per unit from 1: for a unit with at least two ordinary groups of 1 to 252
// units, the first unit with the same such groups; -1 for other units.
struct DiversificationUnitMap {
  std::vector<int> first;
  int sets = 0;       // distinct sets of groups
  int mostGroups = 0;  // the most groups in one set
};
DiversificationUnitMap BuildDiversificationUnitMap(const GroupUnitLists& lists);

// Bit 15 of FindBaseGroups: a group of the set has no base group.
constexpr int kGroupWithoutBase = 0x8000;
// For each group of the list's records (the base group still 255), the
// base group and the classes shared with it; returns the classes common to
// all the groups of the set, with kGroupWithoutBase when a group has none.
int FindBaseGroups(std::vector<std::uint8_t>& list, const GroupUnitLists& lists);

// The check of a set whose groups all have a base group: bit 0 the set is
// kept for the comparison of sets; 3 also a unit that names the base group
// of a group of the set, not that group, but another group of the set,
// while the group has no class away from both: (unit, base, group) in
// *values.
constexpr int kKeepSet = 0x01;
constexpr int kSetFinding = 0x03;
int CheckDiversificationSet(const std::vector<std::uint8_t>& list, const GroupUnitLists& lists, int values[3]);

// 1 when the unit has group g and lacks one of the n groups list[0],
// list[3], ..., list[3(n-1)].
int UnitSplitsGroupSet(int unit, int g, const std::uint8_t* list, int n);

// The records of a list laid out as the group trials keep them (from
// `first`, three bytes each) before the first whose first byte is 255.
int CountListTriples(const std::vector<std::uint8_t>& list, std::size_t first = 1);

// The possible diversification groups of the units in the lists, as lines
// of bytes: the line's flags, the classes common to its groups, per group a
// record (group, base group or kNoBaseGroup, classes shared with the base
// group) and 255; a 255 where a further line would start ends them. Each
// set of groups stands once, in the order of the units that lead them.
constexpr std::uint8_t kNoBaseGroup = 254;
constexpr std::uint8_t kLineHighlighted = 0x01;  // every group has a base group of its own
constexpr std::uint8_t kLineDoubtful = 0x02;     // a unit of a base group joins another group of the set
constexpr std::uint8_t kLineWithoutBase = 0x04;  // some group has no base group
std::vector<std::uint8_t> ListDiversificationLines(const GroupUnitLists& lists);

}  // namespace units
