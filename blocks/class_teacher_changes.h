#pragma once
// The teacher of one class of the blocks changed from the assignment
// dialogs: a double click puts the chosen teacher into a class without one
// or takes the teacher out of a class that has one, after the block test
// and the questions, and records the change; the history puts a class's
// previous teacher back.
#include <cstddef>

namespace blocks {

class AssignmentHistory;

enum class ClassChange { Done, Refused, NotFitting, Invalid };

// The class at the offset gets the teacher (when it has none) or loses the
// one it has.
ClassChange ToggleClassTeacher(int offset, int teacher, AssignmentHistory& history);
// The record's previous teacher back into its class; nothing when it is
// already there or the record no longer names its class.
ClassChange PutBackPreviousTeacher(AssignmentHistory& history, std::size_t index);

}  // namespace blocks
