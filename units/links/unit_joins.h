#pragma once
// Two units joined into one: the entries of the second unit appended to the
// first, for the two units alone, for their consecutive chains or for their
// whole classes, with the second unit (or its chain or class) deleted after
// the user agrees. The silent form joins two units and deletes the second.
#include <vector>

namespace units {

// Joins b into a. Interactive: refuses with error 7 when a shares an
// ordinary room or a teacher with b, asks how far the join reaches (434,
// 435), takes undo snapshot 118, takes the changed chains out of place and
// asks 436 before deleting the joined units; `a` follows its unit when
// units below it are deleted. Silent: the two units alone, b deleted. 1
// joined, 0 refused or cancelled.
int JoinUnits(int& a, int b, bool interactive);
// The size of the unit's chain when every member has the unit's entries,
// else 0.
int ChainMembersIdentical(int unit);
// Whether b's entry list has a's shape (the same number of groups in each
// entry) up to the byte offset, and the offset falls on an entry start.
int SameEntryShapeUpTo(int a, int b, int offset);
// The units of the unit's chain in chain order, the unit first.
std::vector<int> ChainMembers(int unit);

}  // namespace units
