#include "model/lists/distribution_copies.h"

#include "model/lists/distribution_table.h"

namespace model {

int CountDistributionPairs(std::uint16_t owner, int subject) {
  int count = 0;
  for (int i = 0; i < DistributionPairCount(); ++i) {
    if (PairOwner(i) == owner && PairSubject(i) == subject) ++count;
  }
  return count;
}

void RemoveLastDistributionPairs(std::uint16_t owner, int subject, int n) {
  for (int i = DistributionPairCount() - 1; i >= 0 && n > 0; --i) {
    if (PairOwner(i) == owner && PairSubject(i) == subject) {
      DeleteDistributionPair(i);
      --n;
    }
  }
}

}  // namespace model
