// The weights of the subject value categories.
#include <array>

#include "model/records/element_totals.h"

namespace model {
namespace {

struct Weight {
  int numerator;
  int denominator;
};
constexpr std::array<Weight, 15> kSessionWeights = {{{0, 1}, {1, 5}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {3, 4}, {1, 1},
                                                     {6, 5}, {5, 4}, {4, 3}, {3, 2}, {5, 3}, {7, 4}, {2, 1}}};

}  // namespace

int WeightedSessionSum(const std::int16_t* counts) {
  int sum = 0;
  // Each category is divided on its own, in whole hundredths.
  for (std::size_t c = 1; c < kSessionWeights.size(); ++c) {
    sum += kSessionWeights[c].numerator * 100 * counts[c] / kSessionWeights[c].denominator;
  }
  return sum;
}

}  // namespace model
