#pragma once
// The tutor dialogs: the tutorships of a teacher (ElijaTutorPr) and the
// tutors of a group (ElijaTutorGr), and the preparation of the group's.
#include "platform/types.h"

namespace editors {

// The teacher's dialog, initial value its principal group (254 none, 255
// tutor without a group). Stores the co-tutor groups itself; returns -1 on
// Cancel, 254 for "No", the chosen group, or 255 for "Sí" with none.
int RunElijaTutorPr(platform::WindowHandle owner, int teacher, int initial);
// The group's dialog, initial value the state PrepareGroupTutorChoice gave.
// Stores the co-tutors itself; returns -1 on Cancel, else bit 0 "Sí" and
// bit 1 when the principal tutors changed (TutorMarks bit 1 on them).
int RunElijaTutorGr(platform::WindowHandle owner, int group, int initial);

// Sizes the TutorMarks (bit 0 on the teachers whose principal group this
// is) and returns the group's state: its has-tutor bit (0 or 1), 2 when a
// teacher tutors it, -1 for a group out of range.
int PrepareGroupTutorChoice(int group);
// While the element dialog is open, a list dialog opened from it keeps its
// list layout: the layout controls are disabled.
void DisableElementNavigation(platform::WindowHandle dialog);

}  // namespace editors
