#pragma once
// Classes added to the teachers' class lists by hand or from an import:
// each (teacher, subject) pair becomes a class of no block; and classes
// taken out of the lists or following the deletion of a block.
#include <functional>
#include <utility>
#include <vector>

namespace model {

// Appends each pair's subject, with block 0, to its teacher's class list;
// first, with dropUnassigned, every class no block assigns (block number 0)
// leaves every list. Pairs naming a teacher or subject out of range are
// skipped. False, with the lists unchanged, when memory ran out.
bool AddTeacherClasses(const std::vector<std::pair<int, int>>& pairs, bool dropUnassigned);
// Keeps in each teacher's list the (subject, block word) pairs that `keep`
// accepts for that teacher; the others leave and the lists close up. False,
// with the lists unchanged, when memory ran out.
bool KeepTeacherClasses(const std::function<bool(int teacher, int subject, int blockWord)>& keep);
// Block `block` was deleted (direction below 1): the classes of that block
// become classes of no block, and those of later blocks follow it down; a
// block was inserted there (1 or more): the classes of that block and later
// ones move up.
void RenumberTeacherClassBlocks(int block, int direction);
// The department distribution's pairs, from which classes are imported:
// each as its teacher (without the level bits) and its subject, in the
// table's order.
std::vector<std::pair<int, int>> DistributionPairs();

}  // namespace model
