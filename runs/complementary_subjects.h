#pragma once
// Subjects whose meeting flag does not fit the units they are taught in:
// meeting (complementary) subjects taught to a real group, or other
// subjects taught without one.
#include <vector>

namespace runs {

// mode 0: meeting subjects of units with a real group; mode 1: the other
// subjects of units without one. Marks the subjects found in the element
// marks and puts in units, in subject order, the first unit each was found
// in; returns how many.
int FindComplementarySubjectMismatches(int mode, std::vector<int>& units);

// Whether one of the unit's entries is of a subject that is not
// complementary.
bool HasNonComplementarySubject(int unit);

}  // namespace runs
