#pragma once
// Linked groups ("grupos ligados"): a pair of groups that keep their classes
// together, a class of one where the other is free counting against the
// pair's limit.
namespace generator {

// PickUnitToFreeLinkedGroups: when `need` more classes of the group at the
// cell would take the pair past its limit, a unit that may be moved (never
// a kept one) to bring the pair back within it: the group's or its
// partner's unit at the cell, or a unit at a cell where one of the two has
// a class without the other; 0 when nothing needs to move, there is no
// partner or no such unit.
int PickUnitToFreeLinkedGroups(int group, int cell, int need);

}  // namespace generator
