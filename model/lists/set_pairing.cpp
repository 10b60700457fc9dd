/*
 * Pairs off the equal members of two lists and returns what is left of each; it sorts its own
 * copies, so the caller's lists keep their order.
 */
#include "model/lists/set_pairing.h"

#include <algorithm>

namespace model {

UnpairedMembers PairEqualMembers(std::vector<int> first, std::vector<int> second, const std::function<bool(int, int)>& equal) {
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
  std::vector<bool> paired(second.size(), false);
  UnpairedMembers result;
  for (int a : first) {
    std::size_t k = 0;
    while (k < second.size() && (paired[k] || !equal(a, second[k]))) ++k;
    if (k < second.size()) {
      // A used member is not offered again: 3, 3 against a single 5 equal to both leaves one 3.
      paired[k] = true;
    } else {
      result.first.push_back(a);
    }
  }
  for (std::size_t k = 0; k < second.size(); ++k) {
    if (!paired[k]) result.second.push_back(second[k]);
  }
  return result;
}

}  // namespace model
