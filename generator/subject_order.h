#pragma once
// The order of two subjects in a group's week: a subject linked to another
// ("anterior/posterior", subject word 158) comes before it, day by day or,
// with the strict order, all week.
namespace generator {

// CheckSubjectOrderForGroup: 1 when the group's week breaks the order of the
// two subjects (the first one's link word naming the second).
int CheckSubjectOrderForGroup(int group, int first, int second);
// CheckSubjectOrderForUnit: 1 when a group of the unit's chain breaks the
// order of one of its linked subjects; with `record` the walk goes on and
// sets bit 41 with both subjects recorded for each break.
int CheckSubjectOrderForUnit(int unit, bool record);

}  // namespace generator
