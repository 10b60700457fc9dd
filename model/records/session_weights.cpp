// The weights of the subject value categories.
#include <algorithm>
#include <array>

#include "model/records/element_totals.h"
#include "model/records/session_weights.h"

namespace model {
namespace {

struct Weight {
  int numerator;
  int denominator;
};
constexpr std::array<Weight, 15> kSessionWeights = {{{0, 1}, {1, 5}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {3, 4}, {1, 1},
                                                     {6, 5}, {5, 4}, {4, 3}, {3, 2}, {5, 3}, {7, 4}, {2, 1}}};

}  // namespace

int WeightedCategoryHours(int category, int count) {
  const Weight w = kSessionWeights[static_cast<std::size_t>(std::clamp(category, 0, 14))];
  return w.numerator * 100 * count / w.denominator;
}

int WeightedSessionSum(const std::int16_t* counts) {
  int sum = 0;
  // Each category is divided on its own, in whole hundredths.
  for (int c = 1; c < static_cast<int>(kSessionWeights.size()); ++c) sum += WeightedCategoryHours(c, counts[c]);
  return sum;
}

}  // namespace model
