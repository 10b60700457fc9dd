#pragma once
// Where the elements of a kind are used: one bit per table that names them.
#include <vector>

namespace model {

constexpr int kUsedInBlocks = 1;
constexpr int kUsedInClassLists = 2;
constexpr int kUsedInUnits = 4;
constexpr int kUsedInSubstitutions = 8;
constexpr int kUsedInTimetableNotes = 16;
constexpr int kUsedInDistribution = 32;

// The use bits of every element of the kind (groups: ordinary groups only),
// indexed by element number.
std::vector<int> ElementUseBitsOfKind(int kind);

// The number of distribution pairs (teacher, subject) that name the subject.
int DistributionPairsOfSubject(int subject);

}  // namespace model
