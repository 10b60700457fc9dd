#include "model/lists/distribution_copies.h"

#include "model/lists/distribution_table.h"

namespace model {
namespace {

// The high four bits of a pair's subject word are flags of the pair.
constexpr int kCopiedSubjectBits = 0xFFF;

bool IsCopyOf(int pair, std::uint16_t owner, int subject) {
  return PairOwner(pair) == owner && (PairSubject(pair) & kCopiedSubjectBits) == subject;
}

}  // namespace

int CountDistributionPairs(std::uint16_t owner, int subject) {
  int count = 0;
  for (int i = 0; i < DistributionPairCount(); ++i) {
    if (IsCopyOf(i, owner, subject)) ++count;
  }
  return count;
}

void RemoveLastDistributionPairs(std::uint16_t owner, int subject, int n) {
  for (int i = DistributionPairCount() - 1; i >= 0 && n > 0; --i) {
    if (IsCopyOf(i, owner, subject)) {
      DeleteDistributionPair(i);
      --n;
    }
  }
}

}  // namespace model
