#pragma once
// Copies of one subject under one owner in the distribution table, counted
// and taken away.
#include <cstdint>

namespace model {

// The number of pairs (owner, subject), the subject read from the low 12
// bits of the pair's subject word.
int CountDistributionPairs(std::uint16_t owner, int subject);
// Removes up to n pairs (owner, subject), the last ones first, keeping the
// order of the others.
void RemoveLastDistributionPairs(std::uint16_t owner, int subject, int n);

}  // namespace model
