#pragma once
// The dialogs that put teachers into the classes of the blocks: a teacher
// and a group (or a subject) chosen, the classes of that group (or subject)
// listed, and a double click on one puts the teacher in or takes the one
// it has out. They work over the open blocks window, which keeps their
// history of changes, and may close asking for the blocks of an element.
#include <cstdint>

#include "blocks/class_assignment.h"
#include "platform/types.h"

namespace blocks {

// By group ("profesor-grupo"), by subject ("profesor-asignatura"), and the
// class-teacher dialog, which gives teachers classes in their class lists
// and ties them to the classes of the blocks.
enum class AssignBy { Group, Subject, TeacherClasses };

constexpr int kAssignDialogClosed = -2;

// One run in the layout of the dialog's size value: kAssignDialogClosed, or
// after a size change the parameter to open it again with (low word the
// row of the teacher list, high word the row of the group or subject list;
// the class-teacher dialog: the display position of the teacher). The
// class-teacher dialog needs the teacher class lists built.
int RunAssignmentDialog(platform::WindowHandle owner, AssignBy by, int parameter);
// Runs it again after each size change; the blocks the user asked for on
// closing (kind -1: none).
GoToBlocks OpenAssignmentDialog(platform::WindowHandle owner, AssignBy by, int parameter = 0);
// The class-teacher dialog on the teacher, with the teacher class lists
// built before and released after.
GoToBlocks OpenClassTeacherDialog(platform::WindowHandle owner, int teacher);
// The request word of the last closing (0: none).
std::uint32_t LastGoToBlocksRequest();

}  // namespace blocks
