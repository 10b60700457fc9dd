#pragma once
// Whether a class placed in a cell would leave a linked group too few
// classes to stand beside its partner's, as placing refuses it.
namespace generator {

// For a group with a linked group (the pair of the working timetable, the
// one with fewer units first): above 0 when `count` classes of the group
// placed at the cell (1 for an ordinary group) would not cover a class of
// the partner there and the classes the group, or its partner, has left to
// place would then fall short of the partner cells still to cover; 0 when
// the cell is fine or the group has no link.
int LinkedGroupMinimumExcess(int group, int cell, int count);

}  // namespace generator
