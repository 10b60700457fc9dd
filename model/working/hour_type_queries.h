#pragma once
// The questions the timetable outputs ask of the working timetable beyond
// the output filter: whether an element has a class of the hour types
// chosen for the output (Output().hourTypeFilter), how many classes of a
// multiple group or room stand in a cell, which period holds a group's n-th
// class of a day, and whether a group list holds every group of a level.
// Nothing is cached: each answer reads the tables the command built.
#include "model/lists/unit_entry.h"

namespace model {

// As IsElementBusyAtCell, counting only classes of the chosen hour types.
int IsElementBusyAtCellOfHourTypes(int kind, int element, int day, int period);
// The placed, valid unit stands in a period of a chosen hour type and names
// the printable element through an entry of its run whose hour types meet
// the filter.
int UnitHasElementInHourTypes(int kind, int element, int unit);
// The run that starts at runStart (a unit's entries up to the entry with the
// first group that is not fictitious) meets the hour-type filter for the
// element named by the entry `item`: for groups, through any output entry of
// the run; for the other kinds, through `item` with one of the run's real
// groups (or no group when the run has none; a teacher under
// kTeachersThroughRealGroups needs a real group).
int RunMatchesHourTypes(ConstWords runStart, ConstWords item, int kind, int element);
// The listings' form: 1 without a filter; for groups only `item` is tested;
// teachers need no real group.
int ListingRunMatchesHourTypes(ConstWords runStart, ConstWords item, int kind, int element);

// The classes in the extra rows of a multiple group or room at a cell that
// name it for output (a room's rows run over its larger-room chain); 0 for
// an ordinary group or room.
int CountGroupClassesInExtraRows(int group, int day, int period);
int CountRoomClassesInExtraRows(int room, int day, int period);

// The period of the group's class number n (0-based) of the day; past the
// day's last class, the latest period without a class, so that the printed
// row stays empty (0 when every earlier one has a class). n for a group out
// of range.
int GroupPeriodOfNthClass(int group, int day, int n);
// The most classes the group has on any one day.
int MaxGroupClassesPerDay(int group);
// 1 when the group list (ended by 0xFFFF) holds every group of the stored
// level and the level has at least two groups.
int AllGroupsOfLevelInList(ConstWords groups, int level);

}  // namespace model
