#pragma once
// The lines of possible diversification groups as the trial placement finds
// them, read one at a time, and the multiple group made of a line: its
// diversification groups and their base groups joined in one fictitious
// group "M" and the number of its extra record, given to the units of each
// of those groups that the others do not attend.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "units/links/group_work_arrays.h"

namespace units {

// One diversification group of a line: the group, its base group (254 for
// none) and the classes it shares with the base group.
struct DiversificationTriple {
  int group = 0;
  int base = 0;
  int hours = 0;
};
struct DiversificationLine {
  int flags = 0;  // the line flags of the trial's list
  int hours = 0;  // classes common to the line's groups
  std::vector<DiversificationTriple> triples;
};

// The byte offset of the row-th line of the list; the end marker's when
// there are fewer lines.
std::size_t FindDiversificationLine(const std::vector<std::uint8_t>& lines, int row);
// The number of lines of the list.
int CountDiversificationLines(const std::vector<std::uint8_t>& lines);
// The line at the offset; no triples at the end marker.
DiversificationLine ReadDiversificationLine(const std::vector<std::uint8_t>& lines, std::size_t offset);

// Creates the multiple group of the line at the offset over the groups'
// units: 1 when created; 0 for the end marker or a line with a group
// without base group, and, with nothing changed, when the groups are at
// their maximum ("Demasiados elementos"), the group rows would reach 1,280
// or memory runs out.
int CreateDiversificationGroup(const std::vector<std::uint8_t>& lines, std::size_t offset, const GroupUnitLists& lists);

}  // namespace units
