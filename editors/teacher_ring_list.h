#pragma once
// What the two dialogs of teacher rings share: the list of every teacher in
// which the members are chosen, and the forming of the ring they choose.
//
// ElementMarkArray carries the membership, one byte per teacher: the opener
// writes 1 for each member of the current teacher's ring, the dialog adds 2
// for each chosen teacher. 1 leaves the ring, 2 joins it, 3 stays.
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"

namespace editors {

struct TeacherRingList {
  int teacher = 0;  // the current teacher, always chosen
  int layout = 0;   // the list layout
};

// Fills list 200, selects the marked teachers' rows with the last one as
// anchor and caret, and shows the count (102) and the caret (100, 103).
void FillTeacherRingList(platform::WindowHandle dialog, const TeacherRingList& ring);
// A selection change: the current teacher stays chosen and the no-teacher
// row unchosen; Shift extends the caret row's state from the anchor.
void OnTeacherRingSelection(platform::WindowHandle dialog, const TeacherRingList& ring);
// The row: the teacher (the no-teacher row greyed, the current teacher
// highlighted) and its not complementary and complementary units.
void DrawTeacherRingRow(const platform::DrawItemInfo& item, const TeacherRingList& ring);
// The search (999, F2), the notes editor (F12) and the layout commands of
// the list; false for another command.
bool TeacherRingListCommand(platform::WindowHandle dialog, const platform::Message& m, const TeacherRingList& ring);
// The two unit counts of a teacher, not complementary and complementary.
int TeacherUnitSum(int teacher);
// Rows selected in list 200, and the teachers they show in display order.
int SelectedRingRows(platform::WindowHandle dialog);
// Adds 2 to the mark of every chosen teacher; true when one leaves or
// joins (mark 1 or 2).
bool AddChosenMarks(platform::WindowHandle dialog);
// Marks the members of the teacher's ring (next: the ring's link) with 1.
void MarkTeacherRing(int teacher, int (*next)(int));
// Every marked teacher leaves its ring; the chosen ones (mark bit 1) are
// given their values and linked in increasing number, the last back to the
// first; one alone stays unlinked.
void FormTeacherRing(void (*unlink)(int), void (*link)(int teacher, int next), void (*give)(int teacher));

}  // namespace editors
