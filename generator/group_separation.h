#pragma once
// A group's classes that must stand apart within a shift: the classes of
// "SG" subjects (separated in the group) and the classes of subjects with a
// separation value (difficult classes, some periods apart).
namespace generator {

// FindAdjacentSeparatedClass: the "SG" subject of the group's class at the
// cell when the group's nearest class before or after it (marked periods
// passed over, recess ones not) is of another chain, follows without a
// pause and is of an "SG" subject too; -1 when none. afterOnly looks only
// at the later periods.
int FindAdjacentSeparatedClass(int group, int cell, bool afterOnly);
// CheckGroupSeparationAtSlot: the distance the group's class at the cell
// needs (its separation value less 2, 1 for classes side by side) when a
// class of the group with a separation value stands closer; 0 otherwise.
int CheckGroupSeparationAtSlot(int group, int cell, bool afterOnly);

}  // namespace generator
