#pragma once
// Subjects whose teachers may have been given the wrong classes: a subject
// taught by more than one teacher whose classes (without fix marks) go to
// groups of different levels or courses, or that mixes classes without a
// group of a real level in ways the blocks do not explain.
#include <vector>

namespace model {

// Per subject number, whether it looks wrongly assigned; the subject-teacher
// index must be built. With recheck, a subject whose groups have a real level
// is cleared again when, in every block, every two of its entries share a
// group level.
std::vector<bool> FindPossiblyWrongSubjects(bool recheck);

}  // namespace model
