#pragma once
// The element list (100) of the option dialogs of the timetable outputs, with
// the caret's number (101) and description (104): filled from the marks of
// the element selection, kept to the elements that may be chosen, and drawn
// with those that may not greyed.
#include "platform/message.h"
#include "platform/types.h"

namespace print {

constexpr int kOutputElementList = 100;

// Fills the list for the kind in the row layout `listId`, the caret on the
// last chosen element.
void FillOutputElementList(platform::WindowHandle dialog, int kind, int listId);
// A notification of the list: rows of elements that may not be chosen lose
// their selection, the caret's number and description follow, and Shift
// extends the choice.
void FollowOutputElementList(platform::WindowHandle dialog, const platform::Message& m, int kind);
// The rows of the dialog's owner-drawn lists: the element list in its row
// layout, the others as text rows.
void DrawOutputListItem(const platform::DrawItemInfo& item, int kind, int listId);
void MeasureOutputListItem(platform::MeasureItemInfo& item, int listId);
// The owner-draw messages of an options dialog with the element list and
// the level-63 button: the rows measured and drawn, the button drawn.
// True when the message was one of them.
bool OnOutputOptionsOwnerDraw(const platform::Message& m, int kind, int listId);

}  // namespace print
