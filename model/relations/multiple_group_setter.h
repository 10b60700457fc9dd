#pragma once
// Making a group multiple or ordinary, with the extra group record that holds
// a multiple group's cell counts behind the groups' records.

namespace model {

// Value 0 makes the group ordinary: its extra record goes and the later ones
// move down one place, their groups renumbered. Values 1..255 set the
// group's multiplicity: an ordinary group gets a new, cleared extra record;
// a multiple group keeps its record with the counts capped at the value
// (at most 15). 1 done; 0 for a group or value out of range, or when the
// group table cannot grow (the group is then left ordinary).
int SetMultipleGroup(int group, int value);

}  // namespace model
