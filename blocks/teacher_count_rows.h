#pragma once
// The teacher rows of the dialogs that weigh the teachers of one subject:
// each teacher in display order with two counts at the right, its classes
// of the subject in the blocks and in the teacher class lists.
#include "platform/message.h"

namespace blocks {

constexpr int kTeacherCountsLayout = 120;  // list layout of the rows

// The extra width the two counts take in a row.
int TeacherCountsWidth();
// The teacher shown at a row of the list, -1 for none.
int TeacherAtRow(int row);
// Paints one row; a count is highlighted when it is not 0 or the teacher's
// level is the subject's department; the name greyed when not choosable.
void DrawTeacherCountsRow(const platform::DrawItemInfo& item, int subject, int inBlocks, int inLists, bool choosable);

}  // namespace blocks
