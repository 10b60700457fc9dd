#pragma once
// The room and group conditions whose dialogs store their own result:
// equivalent rooms, the larger multiple room, the multiple room with its
// associated rooms, the separation of classes in a room or a group, the
// linked group, the disjoint groups, the complementary groups, the
// subgroups and the multiple group. Each runs the opener's refusals, the
// dialog and the store, and returns the dialog's result (below 0: refused or
// cancelled, nothing stored).
#include <string>

#include "platform/types.h"

namespace editors {

int ChooseEquivalentRooms(platform::WindowHandle owner, int room);
int ChooseLargerRoom(platform::WindowHandle owner, int room);
int ChooseMultipleRoom(platform::WindowHandle owner, int room);
// kind 2 rooms (field 61), 1 groups (field 68): the separation word.
int ChooseSeparation(platform::WindowHandle owner, int kind, int element);
int ChooseLinkedGroup(platform::WindowHandle owner, int group);
int ChooseDisjointGroups(platform::WindowHandle owner, int group);
int RunElijaGruposComp(platform::WindowHandle owner, int group);
// At most eight subgroups of the group (field 36); 1 changed, 0 unchanged,
// -2 cancelled.
int ChooseSubgroups(platform::WindowHandle owner, int group);
// Whether the group is multiple, its classes at a time and maximum cells
// (field 43, with 44); 1 stored, -1 refused or cancelled.
int ChooseMultipleGroup(platform::WindowHandle owner, int group);
// A group value with three decimals and no digit before the point below 1
// (".333", "1.000").
std::string FormatGroupValue(float value);

// The minimum distance between classes of different subjects that the
// teacher gives to one group (field 112): the byte-196 value, -1 on Cancel.
int RunElijaDisGruSes(platform::WindowHandle owner, int teacher, int value);
// Group byte 145 bit 7: the class-distance condition leaves the group out.
int IsGroupConditionBit7(int group);
// One row (code and level) per group with bit 7, in display order; their
// number.
int FillIgnoredGroupsList(platform::WindowHandle list);

// Notice 448 when the room is equivalent to another and separated.
void WarnEquivalentAndSeparated(int room);

}  // namespace editors
