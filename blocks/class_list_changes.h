#pragma once
// Changes of the teacher class lists made from the dialogs that give
// teachers classes: the subject's count kept with the lists, the warnings
// after a class was given, the entry of a block that holds a teacher's
// class, and a teacher taken out of a block entry with its class kept as
// one of no block.
#include "model/lists/unit_entry.h"

namespace blocks {

// The subject's number of pairs in the lists follows a class given (+1) or
// deleted (-1).
void ChangeSubjectClassCount(int subject, int delta);
// After the teacher got a class of the subject: more classes than blocks
// hold the subject, and (when it was the last pending one) more entries of
// the subject in one block than teachers teach it.
void WarnAfterGivingClass(int teacher, int subject, int pendingBefore);
// The first entry of the block with the subject and the teacher; null when
// the block is not valid or has none.
model::Words FindBlockEntry(int block, int subject, int teacher);
// The entry's teacher leaves it, after the questions about a fixed or tutor
// teacher, the tutorship offer and (when asked for) the removal question:
// its marks and teacher bits cleared, the teacher's class of the subject
// tied to the block kept as a class of no block, the index and the entry
// flags brought up to date. False when a question was refused.
bool UntieEntryTeacher(model::Words entry, int block, bool confirmRemoval);

}  // namespace blocks
