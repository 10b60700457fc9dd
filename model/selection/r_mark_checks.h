#pragma once
// Whether a block's incompatibility group (the block, the blocks it is
// incompatible with, theirs, and so on) can carry the R mark, by which
// alternation, staggering and distance are counted per subject; and the
// class of the block that decides whether the mark is proposed.

#include <functional>
#include <vector>

namespace model {

constexpr int kStrFormatOutsideCommonDays = 281;
constexpr int kStrCommonDaysNotAllIncompatible = 5340;
constexpr int kStrEntryWithSOrW = 5341;

// The block's incompatibility group, breadth first: a block listed by a
// member joins when every member already in the group lists it and the
// group stays within the days of the week. `visit` sees each member before
// the blocks it lists join. Empty when the group is unfit or visit returned
// false.
std::vector<int> IncompatibilityGroupOf(int block, const std::function<bool(int)>& visit = {});
// 0 when the group is fit; 1 when not, with the error box of the first
// fault when `report` is set (a group that is not mutually incompatible or
// is larger than the week fails without a box).
int CheckIncompatibleGroupForRMark(int block, int report);
// 0 an unfit group; 4 every entry has the block's full format; 1 some do;
// 2 no entry does but one with its entries of the same teacher and subject
// makes it up; 3 otherwise, or when a block incompatible with it has other
// subjects or teachers (where 1 or 4 would be).
int ClassifyBlockForRMark(int block);

}  // namespace model
